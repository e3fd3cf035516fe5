#!/usr/bin/env bash
# Two games on one data folder: the second one says in one line that the
# folder is in use, naming it, exits 1 and changes nothing in it; the first
# one plays on unharmed.
set -u
timask=$1 levels=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Game A waits on its script: it holds the folder once it has answered.
coproc A { "$timask" --headless --data-dir "$data" --levels "$levels" --seed 7 --script -; }
# Bash unsets A and A_PID as soon as it notices the game has ended, which
# on a busy machine can be before the last `wait`: they are kept here.
a_pid=$A_PID a_in=${A[1]} a_out=${A[0]}
printf 'wait 1.5\nclick spinerButton\nwait 22\necho ready\n' >&"$a_in"
read -r line <&"$a_out" || fail "game A did not start"
[ "$line" = ready ] || fail "game A said '$line'"

snapshot() { (cd "$data" && find . -printf '%p %s %T@\n' | sort && find . -type f -exec sha256sum {} + | sort); }
before=$(snapshot)

# Game B, windowed and headless alike, with a script that would change things.
for mode in headless window; do
  if [ $mode = headless ]; then
    err=$(printf 'wait 1.5\nclick spinerButton\nwait 22\n' |
          "$timask" --headless --data-dir "$data" --levels "$levels" --script - 2>&1 >/dev/null)
  else
    err=$(DISPLAY= "$timask" --data-dir "$data" --levels "$levels" --quit-after-frames 5 2>&1 >/dev/null)
  fi
  rc=$?
  [ $rc = 1 ] || fail "$mode: the second game exited $rc, not 1"
  [ "$err" = "timask: the data folder $data is in use by another game; close that one first" ] ||
    fail "$mode: the second game said: $err"
done
[ "$(snapshot)" = "$before" ] || fail "the second game touched the folder"

# A plays a level to its win and ends normally.
printf 'click buttonLevel\nwait 0.5\nswipe 0 1 2\nwait 0.5\nexpect-active winPage true\necho won\n' >&"$a_in"
read -r line <&"$a_out" || fail "game A stopped"
[ "$line" = won ] || fail "game A said '$line'"
exec {a_in}>&-
wait "$a_pid" || fail "game A exited $?"
echo "ok"
