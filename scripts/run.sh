#!/usr/bin/env bash
# ./scripts/run.sh gridstudio | pointquest
# Installs what is missing, builds, and starts the program in its run folder in the
# build tree, which holds a copy of its data files (the source tree stays clean).
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-}
case $program in
  gridstudio|pointquest) ;;
  *) echo "usage: $0 gridstudio|pointquest" >&2; exit 2 ;;
esac
./scripts/setup.sh
./scripts/build.sh
cd "build/$program/run"
exec "../$program"
