# Plays the offline loop on the real binary, headless: intro, welcome, a type-1 game
# with the menu opened once, Save, then a second run that reads the saved game back.
set(SEED 3)
include(${CMAKE_CURRENT_LIST_DIR}/Headless.cmake)
prepare(offline-loop-1.txt ${WORK}/first.txt)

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
