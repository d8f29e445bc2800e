# Changes the settings from the welcome screen on the real binary, headless, plays, and
# starts again: everything chosen comes back from the file except the table theme.
cmake_policy(SET CMP0053 NEW)
set(at "@")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(READ ${SCRIPTS}/settings-kept-1.txt first)
string(REPLACE "${at}WORK${at}" "${WORK}" first "${first}")
file(WRITE ${WORK}/first.txt "${first}")

function(play script out)
  execute_process(COMMAND ${ZUBREL} --headless --script ${script} --data-dir ${WORK}/data --seed 5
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

play(${WORK}/first.txt out1)
expect("${out1}" "room=room_Settings\nroom=room_Wellcome\nroom=room_Game")
expect("${out1}" "SettingsLayoutTheme=2\nSettingsLayoutLeftRight=2")

play(${SCRIPTS}/settings-kept-2.txt out2)
foreach(line "SettingsLanguage=SL" "SettingsLayoutLeftRight=2" "SettingsLayoutTheme=0"
             "DiceColorSystem=2" "DiceColorDot=1,9,3,4,5,6" "DiceColor=1,9,3,4,5,6")
  expect("${out2}" "${line}\n")
endforeach()
foreach(png settings game)
  file(SIZE ${WORK}/${png}.png size)
  if(size LESS 10000)
    message(FATAL_ERROR "screenshot ${png} too small: ${size} bytes")
  endif()
endforeach()
