# The executable, run headless in a temporary data folder (tests/cmake/app_check.sh).
if(TARGET hearthline-diner)
  foreach(case frames pref-survives corrupt-prefs dump-format script-error no-window bad-usage version content-search verbose
      second-copy kill-ledger)
    add_test(NAME app.${case}
      COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/app_check.sh $<TARGET_FILE:hearthline-diner> ${case})
    set_tests_properties(app.${case} PROPERTIES TIMEOUT 120 LABELS app)
  endforeach()
endif()
