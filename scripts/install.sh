#!/usr/bin/env bash
# ./scripts/install.sh [PREFIX]
# Installs what is missing, builds both programs and the checker, and installs them
# under PREFIX (default ~/.local): programs in PREFIX/bin, data in
# PREFIX/share/gridstudio and PREFIX/share/pointquest, icons and menu entries.
set -euo pipefail
cd "$(dirname "$0")/.."
prefix=${1:-$HOME/.local}
./scripts/setup.sh
./scripts/configure.sh
cmake --build build --target gridstudio pointquest coordcheck coordplane_notice surface_sound package_documents
cmake --install build --prefix "$prefix"
echo "Installed under $prefix: run gridstudio, pointquest or coordcheck from $prefix/bin, or pick «Ольвента» or «Ворбинка» in the menu."
