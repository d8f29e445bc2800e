# Runs the game headless on a fresh data folder with a short script and checks its output.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/script.txt
"dump room
tap IntroIcon
dump room GameStart PlayerName PlayerZPN
wait 2
screenshot ${WORK}/after-intro.png
quit
")
execute_process(COMMAND ${ZUBREL} --headless --script ${WORK}/script.txt --data-dir ${WORK}/data --seed 1
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "zubrel exited with ${rc}: ${err}")
endif()
string(REGEX MATCHALL "room=[A-Za-z_]+" rooms "${out}")
list(LENGTH rooms n)
if(NOT n EQUAL 2)
  message(FATAL_ERROR "expected two room lines, got: ${out}")
endif()
list(GET rooms 0 first)
list(GET rooms 1 second)
if(NOT first STREQUAL "room=room__Intro" OR second STREQUAL "room=room__Intro")
  message(FATAL_ERROR "the tap did not leave the intro: ${out}")
endif()
foreach(line "GameStart=1" "PlayerName=NR" "PlayerZPN=-1")
  string(FIND "${out}" "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "missing ${line} in: ${out}")
  endif()
endforeach()
file(SIZE ${WORK}/after-intro.png size)
if(size LESS 1000)
  message(FATAL_ERROR "screenshot too small: ${size} bytes")
endif()
