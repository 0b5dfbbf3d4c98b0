#!/usr/bin/env bash
# ./scripts/install.sh [PREFIX]
# Installs what building and running need if it is missing, builds both programs,
# the teachers' desk and the checker optimised (in build-release/, without the
# tests), and installs them under PREFIX (default ~/.local): programs in PREFIX/bin,
# data in PREFIX/share/gridstudio and PREFIX/share/pointquest, icons, menu entries,
# manual pages and the teacher's guide (PREFIX/share/doc/coordplane).
set -euo pipefail
cd "$(dirname "$0")/.."
prefix=${1:-$HOME/.local}
./scripts/setup.sh run
./scripts/build.sh release
cmake --install build-release --prefix "$prefix"
echo "Installed under $prefix: run gridstudio, pointquest, classdesk or coordcheck from $prefix/bin, or pick «Ольвента», «Ворбинка» or «Учительская» in the menu."
