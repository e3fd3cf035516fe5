# Shared by the real-window tests: start the game in a fresh data folder,
# press and drag with real X input (xdotool), read what the game stored.
# The caller sets `timask`, `levels` and `shots` (a folder for screenshots,
# or empty) and runs under an X server.
data=$(mktemp -d)
log=
run=0
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  rm -rf "$data"
}
trap cleanup EXIT
export SDL_AUDIODRIVER=dummy
step=0

fail() {
  echo "window_play: $*" >&2
  echo "--- stored progress:" >&2
  sqlite3 "$data/prefs.sqlite" "select key, value from prefs" >&2 2>/dev/null
  echo "--- game output:" >&2
  tail -n 30 "$log" >&2
  echo "--- game log:" >&2
  tail -n 30 "$gamelog" >&2
  exit 1
}

shot() {
  step=$((step + 1))
  if [ -n "$shots" ] && command -v import > /dev/null; then
    mkdir -p "$shots"
    import -window root "$shots/$(printf %02d $step)-$1.png" 2> /dev/null
  fi
}

stored() { sqlite3 "$data/prefs.sqlite" "select value from prefs where key='$1'" 2> /dev/null; }

# Waits up to SECONDS for a command to succeed (what the game shows takes
# real frames in a window).
until_true() {
  local limit=$1 what=$2
  shift 2
  local end=$((SECONDS + limit))
  until "$@"; do
    [ "$SECONDS" -ge "$end" ] && fail "$what"
    sleep 0.1
  done
}

# The game keeps its log in the data folder; each run looks at its own lines.
gamelog=$data/timask.log
mark=0
logged() { tail -n "+$((mark + 1))" "$gamelog" 2> /dev/null | grep -qF -- "$1"; }

# Like until_true, but only says whether it happened.
until_true_quiet() {
  local limit=$1
  shift
  local end=$((SECONDS + limit))
  until "$@"; do
    [ "$SECONDS" -ge "$end" ] && return 1
    sleep 0.1
  done
}

# Like until_true_quiet, in tenths of a second: polls up to TENTHS times,
# 0.1 s apart.
within_tenths() {
  local tenths=$1 k
  shift
  for ((k = 0; k < tenths; k++)); do
    "$@" && return 0
    sleep 0.1
  done
  "$@"
}

start_game() {
  run=$((run + 1))
  log=$data/game-$run.log
  : > "$log"
  mark=$(cat "$gamelog" 2> /dev/null | wc -l)
  "$timask" --data-dir "$data" --levels "$levels" --clock 2026-12-24T10:00:00 --seed 7 >> "$log" 2>&1 &
  pid=$!
  until_true 20 "no window appeared" xdotool search --sync --onlyvisible --pid "$pid" > /dev/null
  win=$(xdotool search --onlyvisible --pid "$pid" | head -n 1)
  # The window opens before the scene is built; game time starts with the
  # scene's wake-up, which reads the stored progress and says so.
  until_true 60 "the game never started" logged "bank read: "
  # The window shows the 1080 x 1920 reference screen at half size: a world
  # point (x, y) is at pixel (270 + 96 x, 480 - 96 y) of the 540 x 960 window.
  local geometry
  geometry=$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p')
  [ "$geometry" = "540x960" ] || fail "the window is $geometry, not 540x960"
  # The waits after a start count from what the player first sees: on a
  # busy machine the first frame may come seconds after the wake-up.
  until_true 60 "no frame was ever shown" logged "first frame shown"
}

# World point to window pixel.
px() { awk -v v="$1" 'BEGIN { printf "%d", 270 + 96 * v + (v < 0 ? -0.5 : 0.5) }'; }
py() { awk -v v="$1" 'BEGIN { printf "%d", 480 - 96 * v + (v < 0 ? -0.5 : 0.5) }'; }

# A click as a player makes it: move there, press, release.
tap() {
  xdotool mousemove --window "$win" "$(px "$1")" "$(py "$2")"
  sleep 0.1
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
}

# The tray of three letters, as the level builds it, in world points and in
# window pixels.
letter_x=(0 1.3 -1.3)
letter_y=(-1.2 -2.6 -2.6)
letter_px=() letter_py=()

# Presses on the first letter, drags through the others in small steps and
# lifts the finger on the last. The whole drag is one xdotool command chain,
# so its steps keep their pace however busy the machine is.
drag() {
  local i=$1 x y nx ny k steps
  if [ "${#letter_px[@]}" = 0 ]; then
    for k in 0 1 2; do
      letter_px[k]=$(px "${letter_x[k]}") letter_py[k]=$(py "${letter_y[k]}")
    done
  fi
  x=${letter_px[$i]} y=${letter_py[$i]}
  steps=(mousemove --window "$win" "$x" "$y" sleep 0.1 mousedown 1 sleep 0.1)
  shift
  for i in "$@"; do
    nx=${letter_px[$i]} ny=${letter_py[$i]}
    for k in 1 2 3 4 5; do
      steps+=(mousemove --window "$win" $((x + (nx - x) * k / 5)) $((y + (ny - y) * k / 5)) sleep 0.03)
    done
    steps+=(sleep 0.1)
    x=$nx y=$ny
  done
  xdotool "${steps[@]}" mouseup 1
}

has_word() { stored SaveWord | grep -q "\"word\":\"$1\",\"showWord\":true,\"levelNumber\":$2"; }
level_stored() { stored SaveData | grep -q "\"levelNumber\":$1"; }
coins_stored() { stored SaveData | grep -q '"Coin"'; }
# Ended (a child that has ended but is not yet reaped is a zombie).
game_gone() { ! kill -0 "$pid" 2> /dev/null || [ "$(awk '{ print $3 }' "/proc/$pid/stat" 2> /dev/null)" = Z ]; }

# Seeds the data folder as a player who has spun today's wheel (a headless
# run on the same clock spins it) and come as far as LEVEL (0-based), for a
# window run that starts part-way; the level's own words are all to find.
seed_at() {
  printf 'wait 1.5\nclick spinerButton\nwait 22\nexpect-active panleWheelOfLuck false\n' |
    "$timask" --headless --data-dir "$data" --levels "$levels" --clock 2026-12-24T10:00:00 --seed 7 --script - \
      > "$data/seed.log" 2>&1 || { log=$data/seed.log; fail "the headless run that seeds the data folder failed"; }
  coins_stored || fail "the seeding run's wheel paid nothing"
  sqlite3 "$data/prefs.sqlite" \
    "update prefs set value = json_set(value, '\$.levelNumber', $1) where key = 'SaveData'" ||
    fail "cannot seed the stored level"
  level_stored "$1" || fail "the stored level is not $1 after seeding"
}

# Spins the daily wheel of a first start and waits until it has paid and its
# panel has gone. A slow first start (the level file is indexed once) may
# keep the wheel from its place a while longer: like a player, tap again
# until it spins.
spin_wheel() {
  local spun= attempt
  for attempt in 1 2 3 4 5 6 7 8; do
    tap 0 -2.604
    if until_true_quiet 3 logged "spiner"; then spun=1; break; fi
  done
  [ -n "$spun" ] || fail "the spin button was ignored"
  until_true 60 "the wheel paid nothing" coins_stored
  sleep 5  # the panel shows the payout for 4 s, then slides away
}
