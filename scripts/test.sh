#!/usr/bin/env bash
# Installs what the tests need, builds everything in Debug with AddressSanitizer
# and UndefinedBehaviorSanitizer, and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
jobs=$(nproc)
# CI sets TIMASK_WERROR=ON: a warning there is an error.
cmake --preset debug -DTIMASK_WERROR="${TIMASK_WERROR:-OFF}" > /dev/null
cmake --build build/debug -j"$jobs"
cd build/debug
ctest --output-on-failure -j"$jobs" --timeout 600
