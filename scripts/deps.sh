#!/usr/bin/env bash
# Installs the Debian packages Timask builds, plays and tests with.
# Usage: scripts/deps.sh play|test|fuzz|web|web-test   (run as root on Debian 12)
set -euo pipefail
play=(cmake g++ make pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libfribidi-dev nlohmann-json3-dev libssl-dev libsqlite3-dev
  libcurl4-openssl-dev libcairo2-dev libutf8proc-dev libicu-dev
  fonts-farsiweb fonts-dejavu-core myspell-fa ca-certificates
  libnotify-bin xdg-utils)
test=(libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  libx11-dev sqlite3 openssl xvfb xauth xdotool)
# The fuzzers are built with clang and its libFuzzer (scripts/fuzz.sh).
fuzz=(clang-14 libclang-rt-14-dev llvm-14)
# The browser build (scripts/web.sh): emscripten, dpkg-dev for apt-get source
# and tcl (SQLite makes its one-file source with tclsh), fontTools to cut the
# fallback fonts down; its test runs Chromium with node (a node already on the
# machine will do).
web=(emscripten dpkg-dev tcl xz-utils bzip2 gzip python3 python3-fonttools vorbis-tools brotli)
webtest=(chromium)
command -v node > /dev/null || webtest+=(nodejs)
command -v npm > /dev/null || webtest+=(npm)
want=("${play[@]}")
case "${1:-play}" in
  test) want+=("${test[@]}") ;;
  fuzz) want+=("${fuzz[@]}") ;;
  web) want+=("${web[@]}") ;;
  web-test) want+=("${webtest[@]}") ;;
esac
missing=()
for p in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
