#!/usr/bin/env bash
# Renders every screen of the game headless into docs/screens/ (no X server
# needed): the automation's `screenshot` draws the scene off screen. Each
# tour below is an automation script run on a fresh data folder; the level
# tour reuses the end-to-end script that plays fourteen levels straight
# through, with screenshots put in at its marked places.
#   bash scripts/screens.sh [OUT_DIR]      (default docs/screens)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screens}
game=build/release/app/timask/timask
if [[ ! -x $game ]]; then
  cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DTIMASK_BUILD_TESTS=OFF > /dev/null
  cmake --build build/release -j"$(nproc)" --target timask
fi
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

tour() {  # tour NAME ARGS... < script
  local name=$1
  shift
  sed "s#@OUT@#$out#g" > "$work/$name.script"
  "$game" --headless --data-dir "$work/$name-data" --clock 2024-02-14T10:00:00 --seed 7 "$@" \
    --script "$work/$name.script" > "$work/$name.out" 2> "$work/$name.err" || {
    echo "screens: the $name tour failed:" >&2
    cat "$work/$name.err" >&2
    exit 1
  }
}

# A new player: the wheel, the menu, the first level's tutorial, a swipe held
# half way, the win page and the clouds.
tour first <<'SCRIPT'
wait 1.5
screenshot @OUT@/01-wheel.png
click spinerButton
wait 7
screenshot @OUT@/02-wheel-paid.png
wait 15.5
screenshot @OUT@/03-menu.png
click buttonLevel
wait 3.5
screenshot @OUT@/04-tutorial-welcome.png
click buttonNextOne
wait 1.2
screenshot @OUT@/05-tutorial-hand.png
swipe 1 0
wait 1
screenshot @OUT@/06-tutorial-first-word.png
click buttonCloseTutorialWord
wait 1
swipe 2 0 1
wait 1.2
screenshot @OUT@/08-win.png
wait 1
screenshot @OUT@/09-win-counted.png
click buttonNextLevel
wait 0.8
screenshot @OUT@/10-clouds.png
SCRIPT

# The outcomes of a released word, each at its most visible frame, on the
# small test pack (level 2: tray ر ا ب; board بار ابر بر; extra را).
tour outcomes --levels tests/e2e/play_level.json <<'SCRIPT'
wait 1.5
click spinerButton
wait 22
click buttonLevel
wait 0.3
swipe 0 1 2
wait 1.5
click buttonNextLevel
wait 3.5
pointer down 0 -1.2
frames 2
pointer move -0.65 -1.9
frames 2
pointer move -1.3 -2.6
frames 3
pointer move 0 -2.7
frames 3
screenshot @OUT@/11-level-mid-swipe.png
pointer up
wait 1
swipe 1 0
frames 9
screenshot @OUT@/12-outcome-not-a-word.png
wait 1
swipe 0 1
frames 24
screenshot @OUT@/13-outcome-extra-word.png
wait 2
swipe 2 1 0
frames 8
screenshot @OUT@/14-outcome-board-word.png
wait 1
swipe 2 1 0
frames 14
screenshot @OUT@/15-outcome-repeat.png
wait 2
click hintButton
wait 1
screenshot @OUT@/16-hint-letter.png
click moveButton
frames 10
screenshot @OUT@/17-shuffle.png
wait 1
click settingButton
wait 0.8
screenshot @OUT@/18-settings.png
click buttonExitLevel
wait 0.8
screenshot @OUT@/19-dialog-leave-level.png
click buttonNoExitLevel
wait 0.8
# The back key asks to leave the level; the game is closed from the menu.
key escape down
key escape up
wait 0.8
click buttonYesExitLevel
wait 0.8
key escape down
key escape up
wait 0.8
screenshot @OUT@/20-dialog-close-game.png
click buttonNoCloseGame
wait 0.8
SCRIPT

# The menu's corners: sign-in, contact, crossword.
tour corners <<'SCRIPT'
wait 1.5
click spinerButton
wait 22
click buttonSignIn
wait 1
screenshot @OUT@/22-sign-in.png
click buttonBackSignIn
wait 1
click buttonContact
wait 1
screenshot @OUT@/23-contact.png
click buttonCloseContaut
wait 1
click buttonCrossword
wait 1.5
# The first crossword with its first word (کتاب) typed on the keys.
click key_06A9
click key_062A
click key_0627
click key_0628
wait 0.5
screenshot @OUT@/24-crossword.png
SCRIPT

# Fourteen levels straight through: the hint and move helps, the bank page,
# a level with the bank button, and the final-level message.
awk -v out="$out" '
  { print }
  /^# The hint help/ { mark = "25-tutorial-hint" }
  /^# The move help/ { mark = "26-tutorial-move" }
  /^# The bank page/ { mark = "27-tutorial-bank" }
  /^wait/ && mark != "" { print "screenshot " out "/" mark ".png"; mark = "" }
  /^# Level 11:/ { shot11 = 1; next }
  /^expect-state/ && shot11 == 1 { print "wait 1.5"; shot11 = 2; next }
  /^swipe/ && shot11 == 2 { print "frames 20"; print "screenshot " out "/28-outcome-into-bank-button.png"; shot11 = 0 }
  END { print "wait 1"; print "screenshot " out "/29-final-level.png" }
' tests/e2e/straight_through.script | grep -v '^# args' | tour straight --levels tests/e2e/straight_through.json

ls "$out"
