#!/usr/bin/env bash
# The window's CPU on a still screen and during a swipe, driven by real X
# input. Run under an X server (xvfb-run -a -s "-screen 0 720x1280x24"):
#   swipe_cpu.sh TIMASK LEVELS [SECONDS] [SHOT_DIR]
# Prints the game's CPU (user + system, all threads) as a share of one core:
# on the menu left alone, and while a finger is held down and moved back and
# forth across the first level's tray. With SHOT_DIR it also keeps
# screenshots of the menu, the level mid-swipe and the win card, for
# comparing two builds pixel by pixel.
set -u
timask=$1 levels=$2 seconds=${3:-5} shots=${4:-}
source "$(dirname "$0")/../../tests/e2e/window_lib.sh"

ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
share() {  # ticks over a wall time in seconds, as a percentage of one core
  awk -v t="$1" -v s="$2" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.1f", 100 * t / hz / s }'
}
shotfile() {
  [ -n "$shots" ] || return 0
  mkdir -p "$shots"
  import -window "$win" "$shots/$1.png" 2> /dev/null
}

start_game
sleep 2.5
spin_wheel
sleep 1
shotfile menu
a=$(ticks); t0=$(date +%s.%N)
sleep "$seconds"
b=$(ticks); t1=$(date +%s.%N)
echo "still menu: $(share $((b - a)) "$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')") % of a core"

tap 0 -2.448  # start
sleep 4
tap 0 0.156  # the welcome page's next button
sleep 1.5

# Press on the tray's second letter and keep moving between it and the
# first without lifting.
x0=${letter_x[1]} y0=${letter_y[1]} x1=${letter_x[0]} y1=${letter_y[0]}
xdotool mousemove --window "$win" "$(px "$x0")" "$(py "$y0")"
sleep 0.1
xdotool mousedown 1
sleep 0.2
a=$(ticks); t0=$(date +%s.%N)
end=$(awk -v t="$t0" -v s="$seconds" 'BEGIN { printf "%.3f", t + s }')
k=0
while awk -v e="$end" -v n="$(date +%s.%N)" 'BEGIN { exit !(n < e) }'; do
  f=$(awk -v k=$k 'BEGIN { p = (k % 40) / 20; if (p > 1) p = 2 - p; print p }')
  xdotool mousemove --window "$win" \
    "$(px "$(awk -v a="$x0" -v b="$x1" -v f="$f" 'BEGIN { print a + (b - a) * f * 0.8 }')")" \
    "$(py "$(awk -v a="$y0" -v b="$y1" -v f="$f" 'BEGIN { print a + (b - a) * f * 0.8 }')")"
  k=$((k + 1))
  [ "$k" = 10 ] && shotfile mid-swipe
done
b=$(ticks); t1=$(date +%s.%N)
echo "swipe: $(share $((b - a)) "$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')") % of a core ($k moves)"
xdotool mouseup 1
[ -n "${KEEP_LOG:-}" ] && cp "$gamelog" "$KEEP_LOG"
# The swipe may have been let go short of the first letter (a busy machine
# moves the pointer fewer times): make the word the tutorial's hand shows.
if ! until_true_quiet 2 has_word "تر" 0; then
  drag 1 0
  until_true 5 "\"تر\" was not found" has_word "تر" 0
fi
sleep 1.5
tap 0 0.26  # go on
sleep 1.5
drag 1 0 2  # the level's whole-tray word wins it
until_true 5 "the level was not won" level_stored 1
sleep 3
shotfile win
