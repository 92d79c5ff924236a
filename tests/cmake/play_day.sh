#!/bin/bash
# play_day.sh GAME SCRIPT LINE...: a new game from the main menu, headless, in a
# fresh data and settings folder; after the script each LINE must be in the
# written settings file (the settings the script changed on the panel).
set -u
game=$1 script=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config" "$game" --headless --data-dir "$work/data" \
  --offline --scene 1 --seed 20 --frames 60000 --script "$script" || exit $?
settings="$work/config/hearthline-diner/settings.toml"
for line in "$@"; do
  if ! grep -qxF "$line" "$settings"; then
    echo "play_day: '$line' is not in the settings file:" >&2
    cat "$settings" >&2
    exit 1
  fi
done
