#!/usr/bin/env bash
# A new player in the real window, with real X mouse and key events: spin the
# daily wheel, press start, pass the first level's tutorial pages, drag across
# the letters to win, press the next-level button and play on, leave through
# the back key's dialog; then start again and play on at level 2.
#
# Run under an X server (CTest starts one with xvfb-run). Every press is
# followed by a check of what it must have done, read from the stored
# progress, so an ignored press fails the test.
#   window_play.sh TIMASK LEVELS [SHOT_DIR]
set -u
timask=$1 levels=$2 shots=${3:-}
source "$(dirname "$0")/window_lib.sh"

# --- First run: the wheel greets a new player.
start_game
sleep 2.5  # the wheel opens a second after the start and slides in
shot wheel
spin_wheel
shot menu

tap 0 -2.448  # start
sleep 4
shot welcome-one
tap 0 0.156  # the welcome page's next button
sleep 1.5
shot welcome-two
drag 1 0  # "تر", as the hand shows
until_true 5 "the start, next or drag was ignored: \"تر\" was not found" has_word "تر" 0
sleep 1.5
shot found-word
tap 0 0.26  # go on
sleep 1.5
drag 1 0 2  # "ترش" wins the level
until_true 5 "the go-on press or the drag was ignored: the level was not won" level_stored 1
sleep 3
shot win
tap 0 -3.229  # next level
sleep 2.5
shot level-2
drag 2 1  # "بو"
until_true 5 "the next-level button was ignored: \"بو\" was not found on level 2" has_word "بو" 1

# --- Leave through the back key's dialogs: in a level it asks whether to go
# back to the menu, on the menu whether to close the game.
# Keys go to the focused window (a key sent to a window is marked as sent by
# a program, and SDL rightly ignores it).
xdotool windowfocus --sync "$win"
xdotool keydown Escape
sleep 0.1
xdotool keyup Escape
sleep 1.2
shot leave-level-dialog
tap 0.781 -0.724  # yes, to the menu
sleep 1.2
shot menu-after-leaving
xdotool keydown Escape
sleep 0.1
xdotool keyup Escape
sleep 1.2
shot close-dialog
tap 0.781 0.323  # yes
until_true 5 "the dialog's yes was ignored: the game is still running" game_gone
wait "$pid"
pid=
level_stored 1 || fail "the stored progress is not on level 2 after quitting"

# --- Second run: the same day, so no wheel; the start button resumes level 2.
start_game
sleep 2.5
shot menu-again
tap 0 -2.448
sleep 2
drag 0 1 2  # "خوب", the word left on level 2
until_true 5 "after the restart level 2 did not take \"خوب\"" has_word "خوب" 1
sleep 3
shot level-2-won
level_stored 2 || fail "winning level 2 after the restart did not store level 3"
kill "$pid"
wait "$pid" 2> /dev/null
pid=
echo "window_play: every press reached the game"
exit 0
