#!/usr/bin/env bash
# Ten levels in a row in the real window, as a new player plays them: spin the
# wheel, start, pass the first level's tutorial, then on every level drag
# across the tray's letters in every order until the level is won, use the
# hint and move buttons where their help asks for them, and press the
# next-level button. Nothing is told which words a level holds; a level that
# never completes, or a press that is ignored, fails the test.
#
# The ten levels are played in parts side by side (CTest runs one part a
# test): FIRST to LAST, 1-based. The first part starts as a new player; a
# later one starts from a data folder seeded as a player who has spun
# today's wheel and come as far as FIRST, and opens it with the start button.
# Each part but the last ends on the next-level button, whose press is proved
# by a word found on the level it opens.
#   window_ten_levels.sh TIMASK LEVELS SHOT_DIR FIRST LAST
set -u
timask=$1 levels=$2 shots=${3:-} first=${4:-1} last=${5:-10}
source "$(dirname "$0")/window_lib.sh"

# Every word of two or three letters a three-letter tray can spell.
orders=("0 1 2" "0 2 1" "1 0 2" "1 2 0" "2 0 1" "2 1 0" "0 1" "1 0" "0 2" "2 0" "1 2" "2 1")
# try_orders CHECK...: drags in every order until CHECK holds.
try_orders() {
  local o
  for o in "${orders[@]}"; do
    # shellcheck disable=SC2086
    drag $o
    within_tenths 4 "$@" && return 0
  done
  return 1
}
word_found_on() { stored SaveWord | grep -q "\"showWord\":true,\"levelNumber\":$1[,}]"; }

if [ "$first" = 1 ]; then
  start_game
  sleep 2.5  # the wheel opens a second after the start and slides in
  spin_wheel
  tap 0 -2.448  # start
  sleep 4
  tap 0 0.156  # the welcome page's next button
  sleep 1.5
  drag 1 0  # the first word, as the hand shows
  until_true 5 "the first word was not found" has_word "تر" 0
  sleep 1.5
  tap 0 0.26  # go on
  sleep 1.5
else
  seed_at $((first - 1))
  start_game
  sleep 1.5  # the menu has settled
  tap 0 -2.448  # start: the stored level opens
  sleep 2
fi
# Levels 5 and 6 hold the tray until their help's button is pressed.
pass_help() {
  if [ "$1" = 4 ]; then sleep 1.5; shot hint-help; tap 2.344 -2.885; sleep 1; fi
  if [ "$1" = 5 ]; then sleep 1.5; shot move-help; tap 2.344 -3.927; sleep 1.5; fi
}
for ((n = first - 1; n < last; n++)); do
  pass_help "$n"
  shot "level-$((n + 1))"
  try_orders level_stored $((n + 1)) || fail "level $((n + 1)) was never won"
  sleep 3
  shot "won-$((n + 1))"
  [ "$n" = 9 ] && break
  tap 0 -3.229  # next level: the next level only takes a word if this press counted
  sleep 2.5
done
if [ "$last" -lt 10 ]; then
  pass_help "$last"
  try_orders word_found_on "$last" || fail "the next-level button after level $last was ignored: no word found on level $((last + 1))"
fi
kill "$pid"
wait "$pid" 2> /dev/null
pid=
echo "window_ten_levels: levels $first to $last won in a row: $(stored SaveData)"
exit 0
