#!/usr/bin/env bash
# Configures and builds everything (programs, tests, benchmarks) into build/ (or
# $BUILD_DIR). Extra arguments go to cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/configure.sh "$@"
cmake --build "${BUILD_DIR:-build}" -j "$(nproc)"
