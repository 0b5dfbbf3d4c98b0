#!/usr/bin/env bash
# ./scripts/stress-window-tests.sh [ROUNDS]
# Runs the window tests and the bad-input trials ROUNDS times in a row (default 20)
# while stress-ng keeps every core busy, and prints how many rounds passed. The
# build folder is build/ (BUILD_DIR=build-asan tries the sanitizer build instead,
# once test-sanitized.sh has built it). Each round's output is kept in
# BUILD_DIR/stress/. The exit status is 0 only when every round passed.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-20}
build=${BUILD_DIR:-build}
./scripts/setup.sh
command -v stress-ng >/dev/null || { sudo=""; [ "$(id -u)" -eq 0 ] || sudo=sudo; $sudo apt-get install -y -qq stress-ng; }
[ "$build" != build ] || ./scripts/build.sh
[ "$build" = build ] || . scripts/sanitizer-env.sh
mkdir -p "$build/stress"
stress-ng --cpu "$(nproc)" --quiet &
stress=$!
trap 'kill $stress 2>/dev/null; wait $stress 2>/dev/null || true' EXIT
passed=0
for round in $(seq "$rounds"); do
  log=$build/stress/round-$round.log
  if { ctest --test-dir "$build" --output-on-failure -L window --timeout 600 &&
       ctest --test-dir "$build" --output-on-failure -R '^Both/BadInputTest' -j "$(nproc)" --timeout 600; } >"$log" 2>&1; then
    passed=$((passed + 1))
    result=passed
  else
    result="FAILED (see $log)"
  fi
  echo "round $round of $rounds: $result; load average $(cut -d' ' -f1 /proc/loadavg)"
done
echo "$passed of $rounds rounds passed with all $(nproc) cores busy"
[ "$passed" -eq "$rounds" ]
