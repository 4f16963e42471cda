#!/usr/bin/env bash
# Builds the fuzzers with clang in build-fuzz/ and runs each for FUZZ_SECONDS
# (60 by default) on its corpus in tests/fuzz/corpus/. The inputs it finds
# that reach new code are merged into the corpus, which make test replays.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j2 --target stored_score_fuzz key_names_fuzz

for target in stored_score key_names; do
  fuzzer=build-fuzz/tests/fuzz/${target}_fuzz
  corpus=tests/fuzz/corpus/$target
  found=$(mktemp -d)
  log=build-fuzz/$target.log
  echo "fuzzing $target for $seconds s (log: $log)"
  # New inputs go to the first folder, so the corpus only gets those that
  # add coverage, in the merge below. A crash stops here, with its input
  # saved in build-fuzz/.
  if ! "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix=build-fuzz/ \
      "$found" "$corpus" >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    rm -rf "$found"
    echo "fuzz: $target failed; the input is in build-fuzz/" >&2
    exit 1
  fi
  "$fuzzer" -merge=1 "$corpus" "$found" >>"$log" 2>&1
  rm -rf "$found"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "$target: $runs executions in $seconds s, no fault; corpus $(ls "$corpus" | wc -l) inputs"
done
