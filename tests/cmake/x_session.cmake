# Five customers served through a real X window with real input events
# (tests/cmake/x_session.sh). It plays in real time (about 80 s), so it is
# not part of the everyday suite: configure with -DHEARTH_X_SESSION=ON (needs
# Xvfb and xdotool, both in scripts/deps) and run ctest -R x-session.
option(HEARTH_X_SESSION "Add the real-window serving session to the tests" OFF)
find_program(HEARTH_XVFB Xvfb)
find_program(HEARTH_XDOTOOL xdotool)
if(HEARTH_X_SESSION AND TARGET hearthline-diner AND HEARTH_XVFB AND HEARTH_XDOTOOL)
  add_test(NAME app.x-session-serve-five
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/x_session.sh $<TARGET_FILE:hearthline-diner>
      ${CMAKE_CURRENT_LIST_DIR}/x_session_walk.txt)
  # Real time in a real window: it needs the machine's attention, not a share of a busy run.
  set_tests_properties(app.x-session-serve-five PROPERTIES TIMEOUT 300 LABELS app RUN_SERIAL TRUE)
endif()
