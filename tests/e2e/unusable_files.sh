#!/usr/bin/env bash
# Files the game cannot use, as a player or an attacker might leave them:
# a level file that never ends, a pipe, a file with one huge bad value (the
# game stops with one short line naming it, exit 1), and a link put where
# the log goes (replaced: what it pointed at is never written).
#
# Usage: unusable_files.sh TIMASK [VALUE_BYTES]   (the huge value's size,
# 1 MiB by default; with a size given only the huge values are tried)
set -u
timask=$1
value_bytes=${2:-1048576}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
echo "wait 0.1" > "$work/ok.script"

refused() {  # level-file
  local levels=$1 err rc
  rm -rf "$work/data"
  err=$("$timask" --headless --data-dir "$work/data" --levels "$levels" --script "$work/ok.script" 2>&1 >/dev/null)
  rc=$?
  local lines
  lines=$(printf '%s\n' "$err" | wc -l)
  if [ "$rc" != 1 ] || [ "$lines" != 1 ] || [[ "$err" != "timask: $levels: "* ]] || [ ${#err} -gt $((${#levels} + 300)) ]; then
    echo "FAIL: --levels $levels -> exit $rc, $lines lines, ${#err} bytes: ${err:0:400}" >&2
    fail=1
  fi
}
# A tray letter of VALUE_BYTES, and the same with a control character
# that makes it bad JSON.
huge_value() {  # file suffix
  { printf '{"dataLevels":[{"stagesLetter":["'
    head -c "$value_bytes" /dev/zero | tr '\0' a
    printf '%s"],"wordslevels":[]}]}' "$2"
  } > "$1"
}
huge_value "$work/long-letter.json" ""
refused "$work/long-letter.json"
rm -f "$work/long-letter.json"
huge_value "$work/long-token.json" $'\n'
refused "$work/long-token.json"
rm -f "$work/long-token.json"
[ $# -ge 2 ] && exit $fail

refused /dev/zero
mkfifo "$work/pipe.json"
refused "$work/pipe.json"

# The log through a link: the game writes its own file in the link's place.
mkdir -p "$work/data2"
echo "not the game's" > "$work/outside.txt"
ln -s "$work/outside.txt" "$work/data2/timask.log"
"$timask" --headless --data-dir "$work/data2" --script "$work/ok.script" > /dev/null 2>&1 ||
  { echo "FAIL: the game did not run with a link as its log" >&2; fail=1; }
[ "$(cat "$work/outside.txt")" = "not the game's" ] || { echo "FAIL: the log was written through the link" >&2; fail=1; }
if [ -L "$work/data2/timask.log" ] || [ ! -s "$work/data2/timask.log" ]; then
  echo "FAIL: the link is still there, or no log was written in its place" >&2
  fail=1
fi
exit $fail
