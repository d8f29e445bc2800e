# The game started with no --data-dir and neither XDG_DATA_HOME nor HOME, as on a phone: on
# this desktop SDL knows no folder for it either, so it keeps its files in ./zubrel-data.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/script.txt "wait 12\nquit\n")
execute_process(COMMAND env -u HOME -u XDG_DATA_HOME ${ZUBREL} --headless --offline
                        --script ${WORK}/script.txt
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "zubrel exited with ${rc}: ${err}")
endif()
if(NOT EXISTS ${WORK}/zubrel-data/Zubrel.sav)
  message(FATAL_ERROR "no Zubrel.sav in ${WORK}/zubrel-data: ${err}")
endif()
