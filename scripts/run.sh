#!/usr/bin/env bash
# ./scripts/run.sh gridstudio | pointquest
# Installs what is missing, builds the program alone (not the tests), and starts it
# in its run folder in the build tree, which holds a copy of its data files (the
# source tree stays clean).
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-}
case $program in
  gridstudio|pointquest) ;;
  *) echo "usage: $0 gridstudio|pointquest" >&2; exit 2 ;;
esac
if [ ! -x "build/$program/$program" ]; then
  echo "First start: installing the packages that are missing and building $program (a few minutes)."
fi
./scripts/setup.sh
./scripts/configure.sh
cmake --build build --target "$program"
cd "build/$program/run"
exec "../$program"
