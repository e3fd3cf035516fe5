#!/usr/bin/env bash
# Ten levels in a row in the real window, as a new player plays them: spin the
# wheel, start, pass the first level's tutorial, then on every level drag
# across the tray's letters in every order until the level is won, use the
# hint and move buttons where their help asks for them, and press the
# next-level button. Nothing is told which words a level holds; a level that
# never completes, or a press that is ignored, fails the test.
#   window_ten_levels.sh TIMASK LEVELS [SHOT_DIR]
set -u
timask=$1 levels=$2 shots=${3:-}
source "$(dirname "$0")/window_lib.sh"

# Every word of two or three letters a three-letter tray can spell.
orders=("0 1 2" "0 2 1" "1 0 2" "1 2 0" "2 0 1" "2 1 0" "0 1" "1 0" "0 2" "2 0" "1 2" "2 1")
play_level() {  # play_level INDEX: true once the next level is stored
  local o
  for o in "${orders[@]}"; do
    # shellcheck disable=SC2086
    drag $o
    sleep 0.6
    level_stored $(($1 + 1)) && return 0
  done
  return 1
}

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
for n in 0 1 2 3 4 5 6 7 8 9; do
  # Levels 5 and 6 hold the tray until their help's button is pressed.
  if [ "$n" = 4 ]; then sleep 1.5; shot hint-help; tap 2.344 -2.885; sleep 1; fi
  if [ "$n" = 5 ]; then sleep 1.5; shot move-help; tap 2.344 -3.927; sleep 1.5; fi
  shot "level-$((n + 1))"
  play_level "$n" || fail "level $((n + 1)) was never won"
  sleep 3
  shot "won-$((n + 1))"
  [ "$n" = 9 ] && break
  tap 0 -3.229  # next level: the next level is only won if this press counted
  sleep 2.5
done
kill "$pid"
wait "$pid" 2> /dev/null
pid=
echo "window_ten_levels: ten levels won in a row: $(stored SaveData)"
exit 0
