# The executable started as a player starts it (no --scene), headless: the
# splash hands over to the menu, the daily reward is claimed, the wall clock
# moved a day on with clock-advance, and the next day's reward claimed too.
if(TARGET hearthline-diner)
  set(_fe_dir ${CMAKE_CURRENT_BINARY_DIR}/frontend_app)
  set(_fe_script ${_fe_dir}/calendar.txt)
  file(WRITE ${_fe_script} "wait-for DailyRewardBtn 5
tap DailyRewardBtn
tap ClaimBtn
wait-for RewardBoxOkBtn 5
tap RewardBoxOkBtn
wait-for-text TimeRemainingText \" H \" 2
clock-advance 24.01
wait-for ClaimBtn 2
tap ClaimBtn
wait-for RewardBoxOkBtn 5
wait-for-text CoinsText 300 2
")
  add_test(NAME frontend_app.calendar
    COMMAND ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=${_fe_dir}/config XDG_CACHE_HOME=${_fe_dir}/cache
            $<TARGET_FILE:hearthline-diner> --headless --offline --data-dir ${_fe_dir}/data --script ${_fe_script})
  set_tests_properties(frontend_app.calendar PROPERTIES TIMEOUT 120 LABELS app
    FIXTURES_REQUIRED frontend_app_clean)
  add_test(NAME frontend_app.clean COMMAND ${CMAKE_COMMAND} -E rm -rf ${_fe_dir}/data)
  set_tests_properties(frontend_app.clean PROPERTIES FIXTURES_SETUP frontend_app_clean)
endif()
