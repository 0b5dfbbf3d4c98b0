#!/usr/bin/env bash
# ./scripts/run.sh gridstudio | pointquest | classdesk
# Installs what building and running need if it is missing, builds the program
# alone (not the tests) in build/, and starts it in its run folder in the build
# tree, which holds a copy of its data files (the source tree stays clean); the
# teachers' desk finds the class's folders itself and needs none. A build/
# configured before, with the tests or without, is used as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-}
case $program in
  gridstudio|pointquest|classdesk) ;;
  *) echo "usage: $0 gridstudio|pointquest|classdesk" >&2; exit 2 ;;
esac
if [ ! -x "build/$program/$program" ]; then
  echo "First start: installing the packages that are missing and building $program (a few minutes)."
fi
./scripts/setup.sh run
[ -f build/build.ninja ] || ./scripts/configure.sh run
cmake --build build --target "$program"
[ "$program" = classdesk ] && exec build/classdesk/classdesk
cd "build/$program/run"
exec "../$program"
