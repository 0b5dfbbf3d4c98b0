#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit tests headless,
# the window tests under a private X server, and the benchmarks once (they print
# figures and never fail on time).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh default
ctest --preset default -j "$(nproc)"
for bench in build/benchmarks/*_bench; do
  [ -x "$bench" ] && "$bench" --benchmark_min_time=0.2
done
