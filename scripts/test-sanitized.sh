#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ and runs every test there: a read out of bounds, a use after free, a
# leak or undefined behaviour fails the test that caused it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
BUILD_DIR=build-asan BUILD_TYPE=Debug ./scripts/build.sh \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
. scripts/sanitizer-env.sh
ctest --test-dir build-asan --output-on-failure -j "$(nproc)" --timeout 900
