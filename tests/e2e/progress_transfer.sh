#!/usr/bin/env bash
# Progress moved to another device: a player some way in takes the code and
# the file in one data folder; a fresh data folder refuses a damaged and a
# foreign code with their messages and keeps its own progress, then takes
# the good code after the question and starts on the same level with the same
# coins (and no second wheel spin that day); a third takes the file.
set -u
timask=$1
clock="--clock 2024-02-14T10:00:00 --seed 7"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
a=$work/a b=$work/b c=$work/c
mkdir -p "$a" "$b" "$c"
fail() { echo "progress_transfer: $*" >&2; exit 1; }
field() { python3 -c "import json,sys; s=json.loads(sys.stdin.read().splitlines()[-1]); print(eval('s'+sys.argv[1]))" "$1"; }

# The first device: level 13 (index 12) with 777 coins, the wheel spun today.
# shellcheck disable=SC2086
echo "frames 1" | "$timask" --headless --data-dir "$a" $clock --script - > /dev/null || fail "first run of A"
sqlite3 "$a/prefs.sqlite" \
  "insert or replace into prefs(key, value) values('SaveData', '{\"levelNumber\":12,\"Coin\":777,\"seasonGame\":0}')" ||
  fail "cannot preset A"
# shellcheck disable=SC2086
"$timask" --headless --data-dir "$a" $clock --script - > "$work/a.out" <<'SCRIPT' || fail "export in A"
wait 1.2
click spinerButton
wait 22
click buttonTransfer
expect-state /ButtonSetting/transfer/page "choices"
click buttonExportCode
expect-state /ButtonSetting/transfer/page "export"
state
click buttonBackTransfer
click buttonExportFile
expect-log progress file written:
SCRIPT
code=$(field "['ButtonSetting']['transfer']['code']" < "$work/a.out")
coins=$(field "['ContorllerLevel']['coin']" < "$work/a.out")
level=$(field "['ContorllerLevel']['resumeLevelIndex']" < "$work/a.out")
[ "$level" = 12 ] || fail "A resumes at $level, not 12"
[ "$coins" -gt 777 ] || fail "A has $coins coins after the wheel, not more than 777"
case $code in TMSK1-*) ;; *) fail "A's code is '$code'" ;; esac
[ -s "$a/timask-progress.txt" ] || fail "A wrote no progress file"
# One character of the record changed.
damaged=${code:0:10}$( [ "${code:10:1}" = A ] && echo B || echo A )${code:11}
[ "$damaged" != "$code" ] || fail "the damaged code is the code"

# A fresh device: damaged and foreign codes are refused and nothing changes;
# the good code asks, and yes starts the game again on A's progress.
# shellcheck disable=SC2086
"$timask" --headless --data-dir "$b" $clock --script - > "$work/b.out" <<SCRIPT || fail "import in B"
wait 0.1
click buttonTransfer
click buttonImportCode
expect-state /ButtonSetting/transfer/page "import"
type $damaged
click buttonCheckImport
expect-state /ButtonSetting/transfer/importMessage "کد آسیب دیده است: نویسه‌ای از آن درست نیست."
expect-state /ButtonSetting/transfer/page "import"
key backspace down
key backspace up
click buttonBackImport
click buttonImportCode
type https://example.org/
click buttonCheckImport
expect-state /ButtonSetting/transfer/importMessage "این کد پیشرفت تیماسک نیست."
expect-state /ContorllerLevel/resumeLevelIndex 0
click buttonBackImport
click buttonImportCode
type ${code:0:12}
click buttonCheckImport
expect-state /ButtonSetting/transfer/importMessage "کد ناقص است؛ همهٔ آن را کپی کنید و دوباره بچسبانید."
click buttonBackImport
click buttonImportCode
type $code
click buttonCheckImport
expect-state /ButtonSetting/transfer/page "confirm"
click buttonNoImport
expect-state /ButtonSetting/transfer/page "import"
expect-state /ContorllerLevel/resumeLevelIndex 0
click buttonCheckImport
expect-state /ButtonSetting/transfer/page "confirm"
click buttonYesImport
frames 2
expect-state /ButtonSetting/transfer/page "closed"
expect-state /ContorllerLevel/resumeLevelIndex $level
expect-state /ContorllerLevel/coin $coins
wait 1.5
expect-active panleWheelOfLuck false
restart
wait 0.2
expect-state /ContorllerLevel/resumeLevelIndex $level
expect-state /ContorllerLevel/coin $coins
SCRIPT
[ -s "$b/progress-before-import.txt" ] || fail "B kept no copy of its progress before the import"

# A third device takes the file.
cp "$a/timask-progress.txt" "$c/"
# shellcheck disable=SC2086
"$timask" --headless --data-dir "$c" $clock --script - > "$work/c.out" <<SCRIPT || fail "file import in C"
wait 0.1
click buttonTransfer
click buttonImportFile
expect-state /ButtonSetting/transfer/page "confirm"
click buttonYesImport
frames 2
expect-state /ContorllerLevel/resumeLevelIndex $level
expect-state /ContorllerLevel/coin $coins
SCRIPT
exit 0
