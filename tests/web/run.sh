#!/usr/bin/env bash
# Plays the browser build in headless Chromium (the checks beside this file).
#   run.sh SOURCE_DIR [SHOT_DIR] [CHECK]   (CHECK: one of the *.js checks; all by default)
# The build is SOURCE_DIR/build/web (bash scripts/web.sh), the test's node
# modules SOURCE_DIR/build/web-test (bash scripts/web-test.sh installs them
# and Chromium). When one of them is missing this says so in one line and
# exits 77, which CTest reports as skipped.
set -u
src=$1 shots=${2:-} only=${3:-}
web=$src/build/web
modules=$src/build/web-test/node_modules
skip() {
  echo "skipped: $*"
  exit 77
}
[ -f "$web/index.html" ] && [ -f "$web/timask.wasm" ] || skip "no browser build in $web (bash scripts/web.sh builds it)"
chromium=${CHROMIUM:-/usr/bin/chromium}
[ -x "$chromium" ] || skip "no Chromium at $chromium (bash scripts/web-test.sh installs Debian's)"
command -v node > /dev/null || skip "no node (bash scripts/web-test.sh installs it)"
[ -d "$modules/puppeteer-core" ] || skip "no puppeteer-core in $modules (bash scripts/web-test.sh installs it)"
# Every check beside this file (lib.js is what they share), one after the
# other, or the one asked for.
rc=0
for check in "$src"/tests/web/*.js; do
  [ "$(basename "$check")" = lib.js ] && continue
  [ -n "$only" ] && [ "$(basename "$check" .js)" != "$only" ] && continue
  echo "== $(basename "$check")"
  CHROMIUM=$chromium NODE_PATH=$modules node "$check" "$web" $shots || rc=1
done
exit $rc
