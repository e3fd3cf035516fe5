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
# shellcheck disable=SC2086
"$timask" --headless --data-dir "$data" $args --script "$script"
rc=$?
if [ "$rc" != "$want" ]; then
  echo "expected exit code $want, got $rc" >&2
  exit 1
fi
exit 0
