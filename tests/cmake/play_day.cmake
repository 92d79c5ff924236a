# A new game's first day and the next, from the main menu's NEW GAME to the
# third morning, with the pad only (tests/cmake/pad_day.txt) and with the
# keyboard only (tests/cmake/keyboard_day.txt); each changes the volumes and
# the UI size on the settings panel on the way.
if(TARGET hearthline-diner)
  add_test(NAME app.pad-day
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/play_day.sh $<TARGET_FILE:hearthline-diner>
      ${CMAKE_CURRENT_LIST_DIR}/pad_day.txt "music = 0.9" "effects = 0.95" "scale = 1.02")
  set_tests_properties(app.pad-day PROPERTIES TIMEOUT 300 LABELS app)
endif()
if(TARGET hearthline-diner)
  add_test(NAME app.keyboard-day
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/play_day.sh $<TARGET_FILE:hearthline-diner>
      ${CMAKE_CURRENT_LIST_DIR}/keyboard_day.txt "music = 0.9" "effects = 0.95" "scale = 1.02")
  set_tests_properties(app.keyboard-day PROPERTIES TIMEOUT 300 LABELS app)
endif()
