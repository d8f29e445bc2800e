# Shared by the headless end-to-end runs: a fresh work folder, scripts with @WORK@ filled
# in, a run of the game that must succeed, and a check for a line of its output.
cmake_policy(SET CMP0053 NEW)
set(at "@")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# Copies the script SOURCE from the scripts folder to DEST with @WORK@ replaced.
function(prepare source dest)
  file(READ ${SCRIPTS}/${source} text)
  string(REPLACE "${at}WORK${at}" "${WORK}" text "${text}")
  file(WRITE ${dest} "${text}")
endfunction()

# Plays a script on the data folder of the work folder with the run's seed.
function(play script out)
  execute_process(COMMAND ${ZUBREL} --headless --script ${script} --data-dir ${WORK}/data --seed ${SEED}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE o ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "zubrel exited with ${rc}: ${err}")
  endif()
  set(${out} "${o}" PARENT_SCOPE)
endfunction()

function(expect text line)
  string(FIND "${text}" "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "missing ${line} in:\n${text}")
  endif()
endfunction()
