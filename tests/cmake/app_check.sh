#!/usr/bin/env bash
# Runs the real executable headless in a throw-away data and config folder and
# checks one behaviour of it: app_check.sh EXE CASE.
set -uo pipefail
exe=$1
case_name=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
data=$work/saves

fail() {
    echo "FAIL: $*" >&2
    [ -f "$work/err" ] && { echo "--- stderr of the last run:" >&2; tail -n 30 "$work/err" >&2; }
    exit 1
}

# run EXPECTED_EXIT ARGS...: runs the game headless on the data dir.
# Runs the sandbox unless a scene is named: the shop's new-game start would wipe
# the store these checks arrange.
run() {
    local want=$1
    shift
    local scene=(--scene 99)
    [[ " $* " == *" --scene "* ]] && scene=()
    "$exe" --headless --data-dir "$data" "${scene[@]}" "$@" >"$work/out" 2>"$work/err"
    local got=$?
    [ "$got" = "$want" ] || fail "exit $got, wanted $want: $*"
}

# dump_with FILE: a script run whose dump goes to FILE.
dump_with() {
    printf 'frames 2\ndump %s\n' "$1" >"$work/dump.txt"
    run 0 --script "$work/dump.txt"
}

json() { python3 -c "import json,sys; d=json.load(open(sys.argv[1])); $2" "$1" || fail "json check: $2"; }

case $case_name in
frames)
    run 0 --frames 120
    ;;
pref-survives)
    run 0 --frames 1 --set-pref Coins=250 --set-pref-str Name="Lou's = \"best\"" --set-pref Day=-3
    dump_with "$work/d.json"
    json "$work/d.json" 'p=d["prefs"]; assert p["Coins"]==250 and p["Day"]==-3 and p["Name"]=="Lou'"'"'s = \"best\"", p'
    ;;
corrupt-prefs)
    mkdir -p "$data"
    head -c 4096 /dev/urandom >"$data/prefs.sqlite3"
    printf 'not a database at all' >>"$data/prefs.sqlite3"
    run 0 --frames 10 --set-pref Coins=7
    grep -q "could not be read" "$work/err" || fail "no log line about the unreadable store"
    compgen -G "$data/prefs.sqlite3.corrupt-*" >/dev/null || fail "nothing moved aside: $(ls "$data")"
    dump_with "$work/d.json"
    json "$work/d.json" 'assert d["prefs"]["Coins"]==7, d["prefs"]'
    ;;
dump-format)
    run 0 --frames 1 --set-pref Coins=5
    dump_with "$work/d.json"
    json "$work/d.json" 'assert list(d)==["prefs","widgets","state","log"], list(d)
assert isinstance(d["prefs"],dict) and isinstance(d["widgets"],list) and isinstance(d["state"],dict)
assert all(isinstance(l,str) for l in d["log"]) and d["log"], d["log"]'
    ;;
script-error)
    printf 'wait 0.1\n# a comment\ntap NoSuchBtn\nquit\n' >"$work/script.txt"
    run 3 --script "$work/script.txt"
    grep -qF "script.txt:3: tap NoSuchBtn: " "$work/err" || fail "the failing line is not named"
    printf 'wait 1\nwalk-too Door\n' >"$work/typo.txt"
    run 3 --script "$work/typo.txt" --frames 5
    grep -qF "typo.txt:2: walk-too Door: unknown command 'walk-too'" "$work/err" || fail "a bad line is not named"
    printf 'wait 100\nwalk-to Door soon\n' >"$work/walk.txt"
    run 3 --script "$work/walk.txt" --frames 5
    grep -qF "walk.txt:2: walk-to Door soon: timeout 'soon' is not a number of seconds" "$work/err" ||
        fail "walk-to's timeout is not checked when the script loads"
    printf 'wait 10\n' >"$work/long.txt"
    run 3 --script "$work/long.txt" --frames 30
    grep -qF "long.txt:1: wait 10: still running" "$work/err" || fail "an unfinished script is not reported"
    ;;
no-window)
    # A game that cannot open its window says so and stops instead of going on unseen.
    SDL_VIDEODRIVER=no-such-driver "$exe" --data-dir "$data" --frames 5 >"$work/out" 2>"$work/err"
    [ $? = 1 ] || fail "no exit 1 without a video driver"
    grep -qF "No window could be opened" "$work/err" || fail "no message about the missing window"
    ;;
bad-usage)
    run 2 --scene 42 --frames 1
    grep -qF "There is no scene 42" "$work/err" || fail "--scene 42 is not explained"
    for bad in "--set-pref Coins" "--set-pref =3" "--set-pref Coins=lots" "--set-pref Coins=99999999999" \
        "--set-pref-str NoEquals" "--frames 0" "--no-such-flag"; do
        # shellcheck disable=SC2086
        run 2 $bad
        [ -s "$work/err" ] || fail "no message for $bad"
    done
    # Every numeric flag says what it takes; none overflows, wraps or takes NaN.
    mkfifo "$work/fifo"
    head -c 1100000 /dev/zero | tr '\0' '#' >"$work/huge.txt"
    while IFS='|' read -r bad says; do
        # shellcheck disable=SC2086
        run 2 $bad
        grep -qF -- "$says" "$work/err" || fail "$bad: no '$says' in: $(cat "$work/err")"
    done <<EOF
--frames abc|--frames: expected a whole number from 1 to
--frames 99999999999999999999999|--frames: expected a whole number
--frames 1.5|--frames: expected a whole number
--fixed-step nan|--fixed-step: expected a number from 1 to 10000, got 'nan'
--fixed-step inf|--fixed-step: expected a number
--fixed-step 1e400|--fixed-step: expected a number
--scene 99999999999|--scene: expected a whole number from 0 to
--seed -1|--seed: expected a whole number from 0 to 4294967295
--script /dev/zero|is not a regular file
--script $work/fifo|is not a regular file
--script $work/huge.txt|larger than the 1024 KiB
EOF
    ;;
second-copy)
    # The first copy holds the data folder; a second one on it must not start.
    printf 'wait 100000\n' >"$work/idle.txt"
    timeout 60 "$exe" --headless --data-dir "$data" --scene 99 --script "$work/idle.txt" \
        >"$work/first.out" 2>"$work/first.err" &
    first=$!
    for _ in $(seq 100); do grep -q "starting headless" "$work/first.err" && break; sleep 0.1; done
    run 4 --frames 5
    kill "$first"
    wait "$first"
    grep -qF "Another copy of Hearthline Diner is already running on the data folder $data" "$work/err" ||
        fail "the second copy does not name the folder"
    run 0 --frames 5 # the lock went with the first copy
    ;;
kill-ledger)
    # A game killed just after a change that matters restarts with exactly
    # what it showed: the coins are the start's plus 12 a unit of fries sold
    # plus what the moment itself adds. A new moment is one entry below.
    # The shop checks the connection before it opens: answer it on loopback.
    python3 -c '
import http.server, sys
class H(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        self.send_response(204); self.end_headers()
    def log_message(self, *a): pass
s = http.server.HTTPServer(("127.0.0.1", 0), H)
print(s.server_port, flush=True)
s.serve_forever()' >"$work/port" &
    probe=$!
    trap 'kill $probe 2>/dev/null; rm -rf "$work"' EXIT
    for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
    start=(--probe-url "http://127.0.0.1:$(cat "$work/port")/generate_204" --scene 2 --seed 20 --set-pref TutorialPlayed=1 --set-pref firstTimeUpdate=1 --set-pref Coins=500
        --set-pref Equipment0=1 --set-pref Item0=4 --set-pref ItemCrntPrice0=12)
    serve='walk-to OfficeDoors
tap ToogleOfficeBtn
walk-to CashCounter
tap StartChatCusBtn
wait-for CheckOutBtn 40
tap CheckOutBtn
wait-for TakeCCBtn 5
tap TakeCCBtn
wait-for Keypad 3
tap Key1
tap Key2
tap KeypadOkBtn'
    # Each moment: the script up to it, and the coins it adds besides the sales.
    # The ad network answers on its own thread in wall time while headless
    # frames take microseconds: its waits are long in game time for that.
    declare -A steps=(
        [payment]=$serve
        [kitchen-speed-up]=$serve$'\nwait 1.5\ntap LeaveCheckOutBtn\nwait 1\ntap SpeedUpWithCoinBtn'
        [free-coins]=$'wait-real 600\ntap FreeCoinsBtn\nwait-for-text RewardedBreakCountdown "Reward earned!" 600\ntap RewardedBreakClose\nwait-for-text CoinsText 1500 600'
    )
    declare -A delta=([payment]=0 [kitchen-speed-up]=-100 [free-coins]=1000)
    mkdir -p "$XDG_CONFIG_HOME/hearthline-diner"
    printf '[ads]\nbreakSeconds = 2\nlatencySeconds = 0\nfillRate = 1\n' >"$XDG_CONFIG_HOME/hearthline-diner/settings.toml"
    for moment in "${!steps[@]}"; do
        rm -rf "$data"
        dump=$work/$moment.json
        # Dies at the start of the frame after the moment's: that frame's end is the last chance to save.
        printf '%s\nframes 1\ndump %s\ncrash\n' "${steps[$moment]}" "$dump" >"$work/$moment.txt"
        "$exe" --headless --data-dir "$data" "${start[@]}" --script "$work/$moment.txt" >"$work/out" 2>"$work/err"
        got=$?
        [ "$got" = 137 ] || fail "$moment: exit $got, wanted death by SIGKILL (137)"
        [ -s "$dump" ] || fail "$moment: the game never reached the moment"
        dump_with "$work/restart-$moment.json"
        python3 - "$dump" "$work/restart-$moment.json" "${delta[$moment]}" <<'PY' || fail "$moment: ledger"
import json, sys
shown = json.load(open(sys.argv[1]))["prefs"]
back = json.load(open(sys.argv[2]))["prefs"]
delta = int(sys.argv[3])
sold = 4 - back["Item0"]
assert (back["Coins"], sold) != (500, 0), ("the moment changed nothing", back)
assert back["Coins"] == 500 + 12 * sold + delta, ("coins and stock disagree", back)
for key in ("Coins", "Item0"):
    assert back[key] == shown[key], (key, "shown", shown[key], "after restart", back[key])
PY
    done
    ;;
version)
    "$exe" --version >"$work/out" 2>"$work/err" || fail "--version did not exit 0"
    grep -qE '^hearthline-diner [0-9]+\.[0-9]+\.[0-9]+' "$work/out" || fail "no version printed: $(cat "$work/out")"
    ;;
verbose)
    # The game's diagnostics (here the coin counter's bare balance) only with --verbose or --dev.
    run 0 --frames 5 --scene 2 --set-pref Coins=4321
    grep -q "4321" "$work/err" && fail "a debug line is shown without --verbose"
    for flag in --verbose --dev; do
        run 0 --frames 5 --scene 2 --set-pref Coins=4321 "$flag"
        grep -q "debug 4321" "$work/err" || fail "no debug line with $flag"
    done
    ;;
content-search)
    # A copy of the executable away from the build tree finds no content and says where it looked.
    mkdir -p "$work/copy/bin"
    cp "$exe" "$work/copy/bin/"
    content=$(readlink -f "$(dirname "$exe")/content")
    exe=$work/copy/bin/$(basename "$exe")
    run 1 --frames 1
    grep -qF "was not found; looked in $work/copy/bin/content (next to the executable)" "$work/err" ||
        fail "the places looked at are not listed"
    HEARTHLINE_CONTENT_DIR=$content run 0 --frames 1 --scene 2
    HEARTHLINE_CONTENT_DIR=$work/copy run 1 --frames 1
    grep -qF "$work/copy (HEARTHLINE_CONTENT_DIR)" "$work/err" || fail "a wrong variable is not named"
    # Laid out as installed, share/hearthline-diner beside bin.
    mkdir -p "$work/copy/share"
    cp -r "$content" "$work/copy/share/hearthline-diner"
    run 0 --frames 1 --scene 2
    ;;
*)
    fail "unknown case $case_name"
    ;;
esac
echo "ok: $case_name"
