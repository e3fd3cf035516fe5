#!/usr/bin/env bash
# Renders every screen of the game headless into docs/screens/ (no X server
# needed): the automation's `screenshot` draws the scene off screen. Each
# tour below is an automation script run on a fresh data folder; the level
# tour reuses the end-to-end script that plays fourteen levels straight
# through, with screenshots put in at its marked places.
#   bash scripts/screens.sh [OUT_DIR]      (default docs/screens)
#   GAME=build/mine bash scripts/screens.sh   (the game's build folder, or
#                                             the timask program itself;
#                                             default build/release)
# Every shot is taken once what it shows has come to rest; the few that
# show a movement (a swipe held, a word flying, the clouds, the stars of a
# solved crossword) are taken at its most readable frame. The waits below
# follow the game's own timings: the wheel card slides in for about 2 s and
# spins 5 s, a word's outcome plays in about half a second, the win card
# opens 0.8 s after the last word and takes 0.3 s, the clouds take 3 s.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screens}
build=${GAME:-build/release}
if [[ -f $build && -x $build ]]; then
  game=$build
else
  game=$build/app/timask/timask
  if [[ ! -x $game ]]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTIMASK_BUILD_TESTS=OFF > /dev/null
    cmake --build "$build" -j"$(nproc)" --target timask
  fi
fi
game=$(cd "$(dirname "$game")" && pwd)/$(basename "$game")
mkdir -p "$out"
out=$(cd "$out" && pwd)
# Shots of an earlier numbering would stay behind under their old names.
rm -f "$out"/[0-9][0-9]-*.png
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A line `@PAUSE@` in a tour holds the script a second of real time: the
# game waits for its next line meanwhile, so an answer that comes from off
# the frame loop (a web request) has come by the next frames. Headless
# frames run far faster than real time, so a `wait` alone would not do.
feed() {  # feed FILE
  local line
  while IFS= read -r line; do
    if [[ $line == @PAUSE@ ]]; then sleep 1; else printf '%s\n' "$line"; fi
  done < "$1"
}

tour() {  # tour NAME ARGS... < script
  local name=$1
  shift
  sed "s#@OUT@#$out#g" > "$work/$name.script"
  feed "$work/$name.script" |
    "$game" --headless --data-dir "$work/$name-data" --clock 2024-02-14T10:00:00 --seed 7 "$@" \
      --script - > "$work/$name.out" 2> "$work/$name.err" || {
    echo "screens: the $name tour failed:" >&2
    cat "$work/$name.err" >&2
    exit 1
  }
}

# The swipes that find the board words of level N (from 0) of a level file,
# one `swipe` line each, shortest word first; the last one wins the level.
# On the first level the tutorial shows the first two tray letters only, so
# the first board word they spell (the one its hand traces) comes first.
# Read at run time: the shipped pack is rebuilt now and then.
board_swipes() {  # board_swipes FILE N
  python3 - "$1" "$2" <<'PY'
import json, sys
path, n = sys.argv[1], int(sys.argv[2])
# The tray holds bare letters: marks go, a hamza or madda letter becomes
# the letter it sits on.
MARKS = {'\u200c', '\u0640', '\u0670'} | {chr(c) for c in range(0x064B, 0x0653)}
SEATS = {'\u0622': '\u0627', '\u0623': '\u0627', '\u0625': '\u0627', '\u0624': '\u0648', '\u0626': '\u06cc'}
def bare(s):
    return ''.join(SEATS.get(c, c) for c in s if c not in MARKS)
levels = json.load(open(path, encoding='utf-8'))['dataLevels']
if not 0 <= n < len(levels):
    sys.exit(f'{path} has no level {n + 1}')
tray = [bare(c) for c in levels[n]['stagesLetter']]
def indices(word, allowed):
    used, path = set(), []
    for ch in bare(word):
        i = next((i for i in allowed if i not in used and tray[i] == ch), None)
        if i is None:
            return None
        used.add(i)
        path.append(i)
    return path
words = [w['word'] for w in levels[n]['wordslevels']]
order = sorted(words, key=lambda w: len(bare(w)))
if n == 0 and len(tray) >= 3:
    first = next((w for w in words if indices(w, range(2))), None)
    if first is None:
        sys.exit(f'level 1 of {path}: no board word of the two letters the tutorial shows')
    order.remove(first)
    order.insert(0, first)
for w in order:
    p = indices(w, range(len(tray)))
    if p is None:
        sys.exit(f'level {n + 1} of {path}: its tray cannot spell {w}')
    print('swipe ' + ' '.join(map(str, p)))
PY
}

# The crossword keys that type the words of crossword N (from 0), one line
# of `click key_XXXX` per word, in the file's order.
crossword_keys() {  # crossword_keys FILE N
  python3 - "$1" "$2" <<'PY'
import json, sys
path, n = sys.argv[1], int(sys.argv[2])
for w in json.load(open(path, encoding='utf-8'))['dataCrosswordLevels'][n]['words']:
    print(' '.join(f'key_{ord(c):04X}' for c in w['word']))
PY
}

first_level=$(board_swipes assets/levels.json 0)
tutorial_word=$(head -n 1 <<< "$first_level")
winning_words=$(tail -n +2 <<< "$first_level")
[[ -n $winning_words ]] || { echo "screens: level 1 of assets/levels.json has one board word only" >&2; exit 1; }
last_word=$(tail -n 1 <<< "$winning_words")
# The words between, each given a second to play its outcome.
middle_words=$(head -n -1 <<< "$winning_words" | sed 's/$/\nwait 1/')

# A new player on the shipped pack: the wheel, the menu, the first level's
# tutorial, the finished board, the win page and the clouds.
tour first <<SCRIPT
wait 2.5
screenshot @OUT@/01-wheel.png
click spinerButton
# The spin stops at 5 s; the prize and the coin total are up by 7.5 s.
wait 7.5
screenshot @OUT@/02-wheel-paid.png
wait 3
screenshot @OUT@/03-menu.png
click buttonLevel
wait 4
screenshot @OUT@/04-tutorial-welcome.png
click buttonNextOne
# The hand half way from the word's first letter to the next.
wait 1.4
screenshot @OUT@/05-tutorial-hand.png
$tutorial_word
wait 1
screenshot @OUT@/06-tutorial-first-word.png
click buttonCloseTutorialWord
wait 1
$middle_words
$last_word
# The finished board stays in sight before the win card opens at 0.8 s.
wait 0.6
screenshot @OUT@/07-board-finished.png
wait 0.9
expect-active winPage true
screenshot @OUT@/08-win.png
# The reward's coin has flown to the counter and the count has run up.
wait 2
screenshot @OUT@/09-win-counted.png
click buttonNextLevel
# The clouds part over the next level.
wait 2.5
screenshot @OUT@/10-clouds.png
SCRIPT

# The outcomes of a released word, each at its most visible frame, on the
# small test pack (level 2: tray ر ا ب; board بار ابر بر; extra را).
tour outcomes --levels tests/e2e/play_level.json <<'SCRIPT'
wait 2.5
click spinerButton
wait 10
click buttonLevel
wait 0.3
swipe 0 1 2
wait 1.5
click buttonNextLevel
wait 4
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
# A non-word: the red label shakes, the letters back at their size.
swipe 1 0
frames 12
screenshot @OUT@/12-outcome-not-a-word.png
wait 1
# An extra word: the blue label just off on its flight into the bank badge.
swipe 0 1
frames 18
screenshot @OUT@/13-outcome-extra-word.png
wait 2
# A board word: its row fills and swells, the green label still up.
swipe 2 1 0
frames 12
screenshot @OUT@/14-outcome-board-word.png
wait 1
# A repeat: its row pulses under the notice.
swipe 2 1 0
frames 10
screenshot @OUT@/15-outcome-repeat.png
wait 2
click hintButton
wait 1
screenshot @OUT@/16-hint-letter.png
# The tray after a shuffle, its letters at rest in their new places.
click moveButton
wait 1
screenshot @OUT@/17-shuffle.png
click settingButton
wait 1
screenshot @OUT@/18-settings.png
click buttonExitLevel
wait 1
screenshot @OUT@/19-dialog-leave-level.png
click buttonNoExitLevel
wait 1
# The back key asks to leave the level; the game is closed from the menu.
key escape down
key escape up
wait 1
click buttonYesExitLevel
wait 1
key escape down
key escape up
wait 1
screenshot @OUT@/20-dialog-close-game.png
click buttonNoCloseGame
wait 1
SCRIPT

# The menu's season cards and the wheel once today's spin is paid, on the
# shipped pack. A tap on a card says its levels, or from which level a
# locked one opens, and brings it to the middle; the second card sits at
# the screen's left edge, so it is tapped there.
tour menu <<'SCRIPT'
wait 2.5
click spinerButton
wait 10
click season_card_0
wait 1
screenshot @OUT@/21-season-open.png
wait 3
pointer down -2.4 0.73
pointer up
wait 1
screenshot @OUT@/22-season-locked.png
wait 3
click buttonCoinFree
wait 2
screenshot @OUT@/23-wheel-next-spin.png
SCRIPT

# The menu's corners: sign-in, contact, crossword. The sign-in is tried with
# the web request sent to a proxy on this machine that is not there, so the
# game meets "no connection" without reaching any network.
crossword=$(crossword_keys assets/crosswords.json 0)
https_proxy=http://127.0.0.1:9 HTTPS_PROXY=http://127.0.0.1:9 no_proxy= NO_PROXY= tour corners <<SCRIPT
wait 2.5
click spinerButton
wait 10
click buttonSignIn
wait 1
screenshot @OUT@/24-sign-in.png
pointer down 0 1.615
pointer up
type sara
pointer down 0 0.781
pointer up
type 1234
click buttonWebLogin
@PAUSE@
wait 0.5
expect-log web login failed
click loginButton
wait 1
screenshot @OUT@/25-sign-in-failed.png
click buttonBackSignIn
wait 1
click buttonContact
wait 1
screenshot @OUT@/26-contact.png
click buttonCloseContaut
wait 1
click buttonCrossword
wait 1.5
# The first crossword with its first word typed on the keys: in its cells,
# its clue green, and green on the typed line a moment before that clears.
$(head -n 1 <<< "$crossword" | tr ' ' '\n' | sed 's/^/click /')
wait 0.75
screenshot @OUT@/27-crossword.png
# Its other words: solved, with the stars still falling round the card.
$(tail -n +2 <<< "$crossword" | tr ' ' '\n' | sed 's/^/click /')
wait 0.75
expect-active panelCrosswordSolved true
screenshot @OUT@/28-crossword-solved.png
SCRIPT

# Fourteen levels straight through: the hint and move helps, the bank page,
# a level with the bank button, the bank page and the final-level message.
awk -v out="$out" '
  { print }
  /^# The hint help/ { mark = "29-tutorial-hint" }
  /^# The move help/ { mark = "30-tutorial-move" }
  /^# The bank page/ { mark = "31-tutorial-bank" }
  /^wait/ && mark != "" { print "screenshot " out "/" mark ".png"; mark = "" }
  /^# Level 11:/ { shot11 = 1; next }
  /^expect-state/ && shot11 == 1 { print "wait 1.5"; shot11 = 2; next }
  /^swipe/ && shot11 == 2 { print "frames 30"; print "screenshot " out "/32-outcome-into-bank-button.png"; shot11 = 3; next }
  /^expect-text textAdditionalWords/ && shot11 == 3 {
    print "click ghandon"; print "wait 1"; print "screenshot " out "/33-bank-page.png"
    print "click buttonClosePanelAdditionalWords"; print "wait 1"; shot11 = 0
  }
  END { print "wait 1"; print "screenshot " out "/34-final-level.png" }
' tests/e2e/straight_through.script | grep -v '^# args' | tour straight --levels tests/e2e/straight_through.json

# The daily puzzle on 4 Dey 1405, for a player on level 4: the menu's button,
# today's board, its win card, the menu after it (the streak on the button),
# the month's calendar with today won and a past day's board from it.
mkdir -p "$work/daily-data"
echo "frames 1" | "$game" --headless --data-dir "$work/daily-data" --script - > /dev/null
sqlite3 "$work/daily-data/prefs.sqlite" \
  "insert or replace into prefs(key, value) values('SaveData', '{\"levelNumber\":3,\"Coin\":100,\"seasonGame\":0}')"
awk -v out="$out" '
  /^# / { next }
  { print }
  /^expect-state \/DailyPuzzle\/streak 0/ && !menu { print "screenshot " out "/35-daily-menu.png"; menu = 1 }
  /^expect-state \/ContorllerLevel\/dayInPlay 20812/ && !board { print "wait 0.5"; print "screenshot " out "/36-daily-board.png"; board = 1 }
  /^expect-active winPage true/ && !won { print "wait 1"; print "screenshot " out "/37-daily-won.png"; won = 1 }
  /^expect-active pageSelectLevel true/ && !after { print "screenshot " out "/38-daily-menu-after.png"; after = 1 }
  /^expect-active pageCalendar true/ && !calendar { print "wait 0.5"; print "screenshot " out "/39-daily-calendar.png"; calendar = 1 }
  /^expect-state \/ContorllerLevel\/dayInPlay 20810/ && !past { print "wait 0.5"; print "screenshot " out "/40-daily-past-day.png"; past = 1 }
' tests/e2e/daily_streak.script | tour daily --clock 2026-12-25T10:00:00 --seed 3

ls "$out"
