#!/usr/bin/env bash
# A long kill loop: the game killed with SIGKILL at N seeded random instants
# of scripted play (default 1000), restarted each time on the same folder,
# its progress checked after every kill. Builds the Debug tree (ASan, UBSan)
# as scripts/test.sh does and prints the figures at the end.
#
# Usage: scripts/kill-loop.sh [N] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-1000}
seed=${2:-1404}
bash scripts/deps.sh test
cmake -S . -B build/debug -DCMAKE_BUILD_TYPE=Debug > /dev/null
cmake --build build/debug -j"$(nproc)" --target test_kill timask
TIMASK_KILLS=$kills TIMASK_KILL_SEED=$seed build/debug/tests/test_kill --gtest_brief=1
