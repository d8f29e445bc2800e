# Plays the offline loop on the real binary, headless: intro, welcome, a type-1 game
# with the menu opened once, Save, then a second run that reads the saved game back.
cmake_policy(SET CMP0053 NEW)
set(at "@")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(READ ${SCRIPTS}/offline-loop-1.txt first)
string(REPLACE "${at}WORK${at}" "${WORK}" first "${first}")
file(WRITE ${WORK}/first.txt "${first}")

function(play script out)
  execute_process(COMMAND ${ZUBREL} --headless --script ${script} --data-dir ${WORK}/data --seed 3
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
foreach(line "room=room_Wellcome" "GameType=1" "MenuExtY=120" "NumberEnters=13" "room=room_GameSave"
             "SavedNumberRusults1=1" "SavedGameCurrentID=1")
  expect("${out1}" "${line}")
endforeach()
# the entry tapped while the menu was open did nothing
expect("${out1}" "MenuExt=0\nNumberEnters=0")
string(REGEX MATCH "Result=([0-9]+)\nNumberEnters=13" m "${out1}")
set(result ${CMAKE_MATCH_1})

play(${SCRIPTS}/offline-loop-2.txt out2)
expect("${out2}" "SavedNumberRusults1=1")
expect("${out2}" "SavedResult1=${result},")
expect("${out2}" "SavedName1=NR,")
file(READ ${WORK}/data/Zubrel.sav sav)
expect("${sav}" "[R10]\nID=\"1\"\nGameType=\"1\"\nPlayerZPN=\"-1\"\nName=\"NR\"\nResult=\"${result}\"")
foreach(png welcome game-menu game-save)
  file(SIZE ${WORK}/${png}.png size)
  if(size LESS 10000)
    message(FATAL_ERROR "screenshot ${png} too small: ${size} bytes")
  endif()
endforeach()
