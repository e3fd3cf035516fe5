#!/usr/bin/env bash
# Plays one automation script with the real game on a fresh data folder.
set -u
timask=$1 script=$2 src=$3
args=$(sed -n 's/^# args: //p' "$script" | head -n 1)
want=$(sed -n 's/^# exit: //p' "$script" | head -n 1)
want=${want:-0}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cd "$src"
# "# progress: LEVEL COINS" starts the script on a stored level (0-based) with
# those coins, as a player who has come that far: a first run makes the
# store, then the progress record is written into it.
progress=$(sed -n 's/^# progress: //p' "$script" | head -n 1)
if [ -n "$progress" ]; then
  read -r level coins <<< "$progress"
  # shellcheck disable=SC2086
  echo "frames 1" | "$timask" --headless --data-dir "$data" $args --script - > /dev/null || exit 1
  sqlite3 "$data/prefs.sqlite" \
    "insert or replace into prefs(key, value) values('SaveData', '{\"levelNumber\":$level,\"Coin\":$coins,\"seasonGame\":0}')" || exit 1
fi
# shellcheck disable=SC2086
"$timask" --headless --data-dir "$data" $args --script "$script"
rc=$?
if [ "$rc" != "$want" ]; then
  echo "expected exit code $want, got $rc" >&2
  exit 1
fi
exit 0
