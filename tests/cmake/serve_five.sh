#!/usr/bin/env bash
# Plays tests/cmake/serve_five.txt headless in a fresh data folder and checks
# its dump: five paid orders, each customer waiting for its food.
set -euo pipefail
exe=$1
script=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
if ! SDL_AUDIODRIVER=dummy "$exe" --headless --data-dir "$work/data" --offline --scene 2 --seed 20 \
    --set-pref TutorialPlayed=1 --set-pref firstTimeUpdate=1 --set-pref Coins=500 \
    --set-pref Equipment0=1 --set-pref Item0=4 --set-pref ItemCrntPrice0=12 \
    --set-pref Equipment1=1 --set-pref Item1=4 --set-pref ItemCrntPrice1=12 \
    --frames 20000 --script "$script" >"$work/out" 2>&1; then
    echo "the session failed:"; grep -E "error|warning" "$work/out" | tail -5
    exit 1
fi
python3 - "$work/serve-five.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
prefs, state = d["prefs"], d["state"]
problems = []
if prefs.get("Item0", 0) + prefs.get("Item1", 0) != 3:
    problems.append(f"stock left {prefs.get('Item0')} + {prefs.get('Item1')}, expected 3 of 8")
if len(state["CustomerSpawner.secondQueueCustomers"]) != 5:
    problems.append(f"waiting customers {state['CustomerSpawner.secondQueueCustomers']}")
if state["CurrencyManager.coins"] < 560:
    problems.append(f"coins {state['CurrencyManager.coins']}, expected at least 500 + 5 x 12")
if state["OrderManager.isAtCheckOutCounter"]:
    problems.append("still at the counter")
if problems:
    sys.exit("; ".join(problems))
PY
