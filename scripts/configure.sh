#!/usr/bin/env bash
# Configures the build folder build/ (or $BUILD_DIR) once; later builds let Ninja
# configure again by itself when a build file changes. Extra arguments go to cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
if [ -f "$build/build.ninja" ] && [ $# -eq 0 ]; then exit 0; fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} "$@" >/dev/null
