#!/usr/bin/env bash
# ./scripts/build.sh [PRESET] [cmake arguments...]
# Configures (./scripts/configure.sh) and builds a configuration of
# CMakePresets.json, by default "default": programs, tests and benchmarks in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=default
if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then
  preset=$1
  shift
fi
./scripts/configure.sh "$preset" "$@"
cmake --build --preset "$preset" -j "$(nproc)"
