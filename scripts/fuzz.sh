#!/usr/bin/env bash
# Builds the libFuzzer programs with clang (coverage, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs each for SECONDS (default 60), one
# after the other, from its seed corpus in fuzz/corpus/NAME. What a fuzzer
# learns is kept in build/fuzz/corpus/NAME for the next run; a crash stops
# the script, its input in build/fuzz/crashes/. To keep a crash as a case of
# the normal suite, copy its input to fuzz/regressions/NAME/ under a name
# that says what it broke.
#
# Usage: scripts/fuzz.sh [SECONDS]     (FUZZ_JOBS=N runs N at a time)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=${FUZZ_JOBS:-1}
bash scripts/deps.sh fuzz
targets=(level_file progress_value profile_file crossword_file level_index)
cmake --preset fuzz > /dev/null
# Every game folder's library is built too: it shows that clang builds
# every game source with this instrumentation.
layers=(data core save board play tutorial wheel shell services crossword scene)
cmake --build build/fuzz -j"$(nproc)" --target "${targets[@]/#/fuzz_}" "${layers[@]/#/timask_game_}"

mkdir -p build/fuzz/crashes build/fuzz/logs
run() {
  local t=$1
  mkdir -p "build/fuzz/corpus/$t"
  # A crash, a leak, a time-out or a sanitizer report ends the run non-zero.
  "build/fuzz/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="build/fuzz/crashes/$t-" \
    "build/fuzz/corpus/$t" "fuzz/corpus/$t" > "build/fuzz/logs/$t.log" 2>&1
}
status=0
pids=()
for t in "${targets[@]}"; do
  run "$t" &
  pids+=($!)
  if [ ${#pids[@]} -ge "$jobs" ]; then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
  fi
done
for p in "${pids[@]}"; do wait "$p" || status=1; done

printf '%-16s %12s %10s %s\n' target runs exec/s outcome
for t in "${targets[@]}"; do
  log=build/fuzz/logs/$t.log
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  if grep -qE '^SUMMARY|deadly signal|ERROR: libFuzzer' "$log"; then
    outcome="CRASH: $(grep -m1 -oE 'build/fuzz/crashes/[^ ]+' "$log" || echo "see $log")"
  else
    outcome=ok
  fi
  printf '%-16s %12s %10s %s\n' "$t" "${runs:-?}" "${rate:-?}" "$outcome"
done
exit $status
