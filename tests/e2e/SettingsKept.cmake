# Changes the settings from the welcome screen on the real binary, headless, plays, and
# starts again: everything chosen comes back from the file except the table theme.
set(SEED 5)
include(${CMAKE_CURRENT_LIST_DIR}/Headless.cmake)
prepare(settings-kept-1.txt ${WORK}/first.txt)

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
