# A customer served with pad buttons only, headless, in a fresh data folder
# (tests/cmake/pad_session.txt); the script itself waits for the coins.
if(TARGET hearthline-diner)
  add_test(NAME app.pad-session
    COMMAND bash -c [=[
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
cd "$work" && SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config" "$0" --headless --data-dir "$work/data" \
  --offline --scene 2 --seed 20 --set-pref TutorialPlayed=1 --set-pref firstTimeUpdate=1 --set-pref Coins=500 \
  --set-pref Equipment0=1 --set-pref Item0=4 --set-pref ItemCrntPrice0=12 \
  --set-pref Equipment1=1 --set-pref Item1=4 --set-pref ItemCrntPrice1=12 \
  --frames 20000 --script "$1"]=] $<TARGET_FILE:hearthline-diner> ${CMAKE_CURRENT_LIST_DIR}/pad_session.txt)
  set_tests_properties(app.pad-session PROPERTIES TIMEOUT 300 LABELS app)
endif()
