#!/usr/bin/env bash
# Files the game cannot use, as a player or an attacker might leave them:
# a level file that never ends, a pipe, a file with one huge bad value (the
# game stops with one short line naming it, exit 1), and a link put where
# the log goes (replaced: what it pointed at is never written).
set -u
timask=$1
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
refused /dev/zero
mkfifo "$work/pipe.json"
refused "$work/pipe.json"
# A megabyte-long tray letter, and the same with a control character that
# makes it bad JSON.
long=$(head -c 1048576 /dev/zero | tr '\0' a)
printf '{"dataLevels":[{"stagesLetter":["%s"],"wordslevels":[]}]}' "$long" > "$work/long-letter.json"
printf '{"dataLevels":[{"stagesLetter":["%s\n"],"wordslevels":[]}]}' "$long" > "$work/long-token.json"
refused "$work/long-letter.json"
refused "$work/long-token.json"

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
