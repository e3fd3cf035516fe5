#!/usr/bin/env bash
# Installs what the game needs, builds it (Release) and starts it.
# Extra arguments go to timask (e.g. --levels FILE, --data-dir DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh play
cmake --preset release > /dev/null
cmake --build build/release -j"$(nproc)" --target timask timask-author
exec build/release/app/timask/timask "$@"
