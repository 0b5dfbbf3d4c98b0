#!/usr/bin/env bash
# ./scripts/fuzz.sh [SECONDS]
# Builds the fuzz targets with clang into build-fuzz/ and runs each one for SECONDS
# (default 30), starting from the shipped files. A finding stops the run with the
# input that broke an invariant saved in build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
./scripts/setup.sh
./scripts/build.sh fuzz
export LSAN_OPTIONS=suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0
rm -rf build-fuzz/findings && mkdir -p build-fuzz/findings
run() {  # target, seed folder[, longest input]
  local corpus=$PWD/build-fuzz/corpus/$1  # absolute: a target may change its folder
  mkdir -p "$corpus"
  cp "$2"/*.txt "$corpus"/ 2>/dev/null || true
  echo "== $1 for ${seconds}s"
  "build-fuzz/fuzz/$1" -max_total_time="$seconds" -max_len="${3:-4096}" -timeout=5 \
    -artifact_prefix=$PWD/build-fuzz/findings/ -print_final_stats=1 "$corpus" 2>&1 | grep -E "stat::number_of_executed_units|ERROR|invariant|Done" || true
  [ -z "$(ls build-fuzz/findings)" ] || { echo "finding in build-fuzz/findings"; exit 1; }
}
# Long enough for lines past the readers' 4096 characters.
run exercise_fuzz gridstudio/exercises 12288
run level_reader_fuzz pointquest/levels 12288
run level_fuzz pointquest/levels
