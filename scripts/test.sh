#!/usr/bin/env bash
# Installs what the tests need, builds everything in Debug with AddressSanitizer
# and UndefinedBehaviorSanitizer, and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
jobs=$(nproc)
cmake -S . -B build/debug -DCMAKE_BUILD_TYPE=Debug > /dev/null
cmake --build build/debug -j"$jobs"
cd build/debug
ctest --output-on-failure -j"$jobs" --timeout 600
