#!/usr/bin/env bash
# The real window made wide by the player, with real X input (xdotool): the
# level lays itself out sideways, a word is dragged there, and a word begun
# wide is finished after the window is made upright again, the mouse button
# held through the change.
#
# Run under an X server (CTest starts one with xvfb-run).
#   window_landscape.sh TIMASK LEVELS [SHOT_DIR]
set -u
timask=$1 levels=$2 shots=${3:-}
source "$(dirname "$0")/window_lib.sh"

# A player who has spun today's wheel and is on level 2 (tray خ و ب, words
# بو and خوب).
seed_at 1
start_game
tap 0 -2.448  # start
sleep 2.5
shot level-upright

# Into the screen's corner first, so that the wide window lies wholly on it.
xdotool windowmove --sync "$win" 0 0
xdotool windowsize --sync "$win" 1280 720
sleep 1.5
geometry=$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p')
[ "$geometry" = "1280x720" ] || fail "the window is $geometry, not 1280x720"
shot level-wide

# A 1280 x 720 window shows a screen 1920 * 1280 / 720 reference pixels
# wide. Its level view comes 3413.33 / 2200 times closer than the upright
# 10 world units a window height, with the world point (-2.8646, -2.0052)
# in the middle (the tray's column on the right, the board on the left).
zoom=$(awk 'BEGIN { printf "%.5f", (1920 * 1280 / 720) / 2200 }')
wide_px() { awk -v v="$1" -v z="$zoom" 'BEGIN { printf "%d", 640 + 72 * z * (v + 2.8646) + 0.5 }'; }
wide_py() { awk -v v="$1" -v z="$zoom" 'BEGIN { printf "%d", 360 - 72 * z * (v + 2.0052) + 0.5 }'; }
for k in 0 1 2; do
  letter_px[k]=$(wide_px "${letter_x[k]}") letter_py[k]=$(wide_py "${letter_y[k]}")
done
drag 2 1  # "بو"
until_true 5 "a drag in the wide window was ignored: \"بو\" was not found" has_word "بو" 1
sleep 1

# "خوب": خ and و dragged wide, the window made upright with the button held,
# ب reached where it now is.
xdotool mousemove --window "$win" "${letter_px[0]}" "${letter_py[0]}" sleep 0.1 mousedown 1 sleep 0.1
for k in 1 2 3 4 5; do
  xdotool mousemove --window "$win" $((letter_px[0] + (letter_px[1] - letter_px[0]) * k / 5)) \
    $((letter_py[0] + (letter_py[1] - letter_py[0]) * k / 5))
  sleep 0.03
done
sleep 0.2
xdotool windowsize --sync "$win" 540 960
sleep 1
shot word-across-the-turn
from_x=$(px "${letter_x[1]}") from_y=$(py "${letter_y[1]}") to_x=$(px "${letter_x[2]}") to_y=$(py "${letter_y[2]}")
xdotool mousemove --window "$win" "$from_x" "$from_y"
sleep 0.1
for k in 1 2 3 4 5; do
  xdotool mousemove --window "$win" $((from_x + (to_x - from_x) * k / 5)) $((from_y + (to_y - from_y) * k / 5))
  sleep 0.03
done
sleep 0.1
xdotool mouseup 1
until_true 5 "the word begun in the wide window was lost in the turn: \"خوب\" was not found" has_word "خوب" 1
until_true 5 "level 2 was not won" level_stored 2
sleep 3
shot won-upright
echo "window_landscape: a level played in a window made wide, a word finished across the turn"
