#!/usr/bin/env bash
# Builds the browser version (scripts/web.sh), installs Debian's Chromium and
# the test's node modules (puppeteer-core, pinned by tests/web/package-lock.json;
# it never downloads a browser), and plays the game in headless Chromium:
# spin the wheel, start, the tutorial, a level won by touch drags, a reload
# that brings the progress back. Screenshots go to build/web-test/shots.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web.sh
bash scripts/deps.sh web-test
mkdir -p build/web-test
if [ ! -d build/web-test/node_modules/puppeteer-core ] || ! cmp -s tests/web/package-lock.json build/web-test/package-lock.json; then
  cp tests/web/package.json tests/web/package-lock.json build/web-test/
  (cd build/web-test && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
fi
rm -rf build/web-test/shots
bash tests/web/run.sh "$PWD" "$PWD/build/web-test/shots"
