#!/usr/bin/env bash
# Serves five customers in a row through a real X window (Xvfb) with real
# mouse clicks and key presses (xdotool), leaving the counter between each two:
# by Esc, by clicking LEAVE, and once with a stated order. The walk to the
# counter is scripted (tests/cmake/x_session_walk.txt). Passes when five orders
# were paid: the stock saved on disk is down by five.
set -u
exe=$1
walk=$2
work=$(mktemp -d)
gpid=""
xpid=""
trap 'kill $gpid $xpid 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xpid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")
XDG_CONFIG_HOME="$work/config" SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11 "$exe" --data-dir "$work/data" --offline --scene 2 --seed 20 \
    --set-pref TutorialPlayed=1 --set-pref firstTimeUpdate=1 --set-pref Coins=500 \
    --set-pref Equipment0=1 --set-pref Item0=4 --set-pref ItemCrntPrice0=12 \
    --set-pref Equipment1=1 --set-pref Item1=4 --set-pref ItemCrntPrice1=12 \
    --script "$walk" >"$work/game.log" 2>&1 &
gpid=$!
for _ in $(seq 360); do [ -s walked.json ] && break; kill -0 $gpid 2>/dev/null || break; sleep 0.5; done
if [ ! -s walked.json ]; then
    echo "the player never reached the counter"; tail -5 "$work/game.log"; exit 1
fi
win=$(xdotool search --sync --onlyvisible --pid $gpid | head -1)
xdotool windowfocus --sync "$win" 2>/dev/null || true
click() { xdotool mousemove --window "$win" "$1" "$2" click 1; sleep "${3:-0.4}"; }
key() { xdotool key --window "$win" "$@"; sleep 0.25; }
# Window pixels of the buttons in the 1280x720 window (the canvas is 1920x1080).
serve=(1157 590) checkout=(691 645) leave=(1137 648)
for n in 1 2 3 4 5; do
    click "${serve[@]}" 3.5                 # SERVE; the order is stated
    if [ $n = 2 ]; then                     # leave with the stated order and come back to it
        key Escape; sleep 1
        click "${serve[@]}" 2
    fi
    click "${checkout[@]}" 1.5              # CHECK OUT; the card is held out
    click "${checkout[@]}" 1.6              # TAKE CARD; the keypad shows
    key 1; key 2
    key Return; sleep 1.6                   # paid 12; LEAVE shows
    if [ $((n % 2)) = 1 ]; then key Escape; else click "${leave[@]}"; fi
    sleep 1
done
kill $gpid; wait $gpid 2>/dev/null
python3 - "$work/data/prefs.sqlite3" <<'PY'
import sqlite3, sys
prefs = dict(sqlite3.connect(sys.argv[1]).execute("select key, value from prefs"))
left = int(prefs.get("Item0", 0)) + int(prefs.get("Item1", 0))
if left != 3:
    sys.exit(f"{8 - left} orders paid of 5 (stock left {left} of 8)")
PY
