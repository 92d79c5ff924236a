# The serving loop as a player plays it: a script serves five customers in a
# row in a busy shop, leaving the counter between them (tests/cmake/serve_five.txt).
if(TARGET hearthline-diner)
  add_test(NAME app.serve-five
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/serve_five.sh $<TARGET_FILE:hearthline-diner>
      ${CMAKE_CURRENT_LIST_DIR}/serve_five.txt)
  set_tests_properties(app.serve-five PROPERTIES TIMEOUT 300 LABELS app)
endif()
