#!/usr/bin/env bash
# ./scripts/configure.sh [PRESET] [cmake arguments...]
# Configures the build folder of a configuration of CMakePresets.json (default:
# "default", the folder build/): programs, tests and benchmarks. BUILD_TYPE, when
# set, replaces the preset's build type, in a folder configured before too; a
# change of the folder's build type is announced, since it rebuilds everything.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=default
if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then
  preset=$1
  shift
fi
case $preset in
  default|run) build=build ;;
  *) build=build-$preset ;;
esac
type_in() { [ ! -f "$build/CMakeCache.txt" ] || sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt"; }
before=$(type_in)
cmake --preset "$preset" ${BUILD_TYPE:+-DCMAKE_BUILD_TYPE="$BUILD_TYPE"} "$@" >/dev/null
after=$(type_in)
if [ -n "$before" ] && [ "$before" != "$after" ]; then
  echo "$build/: build type $after, was $before (everything is built again)"
fi
