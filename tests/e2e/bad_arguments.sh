#!/usr/bin/env bash
# Wrong arguments: each is named on standard error with exit code 2, and the
# default data folder is never made or touched in their place.
set -u
timask=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/xdg"
mkdir -p "$home/scripts.d"
echo "wait 0.1" > "$home/ok.script"
fail=0
check() {  # expected-code message-part args...
  local want=$1 part=$2
  shift 2
  local err rc
  err=$("$timask" "$@" 2>&1 >/dev/null)
  rc=$?
  if [ "$rc" != "$want" ] || [[ "$err" != *"$part"* ]]; then
    echo "FAIL: timask $* -> exit $rc, said: $err (wanted $want and '$part')" >&2
    fail=1
  fi
}
check 2 "--data-dir needs a path" --headless --data-dir "" --script "$home/ok.script"
check 2 "--data-dir needs a path" --data-dir ""
check 2 "--levels needs a path" --headless --levels "" --data-dir "$home/d" --script "$home/ok.script"
check 2 "--script needs a path" --headless --script ""
check 2 "cannot read script '$home/scripts.d': it is a folder" --headless --data-dir "$home/d" --script "$home/scripts.d"
check 2 "cannot read script '$home/none.script'" --headless --data-dir "$home/d" --script "$home/none.script"
if [ -e "$home/xdg" ] || [ -e "$home/.local" ] || [ -e "$home/d" ]; then
  echo "FAIL: a data folder was made for a wrong argument" >&2
  find "$home" >&2
  fail=1
fi
exit $fail
