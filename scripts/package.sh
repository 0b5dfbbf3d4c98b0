#!/usr/bin/env bash
# ./scripts/package.sh
# Installs what is missing, builds the programs, the checker and the launcher in
# Release into build-package/ (the tests are not built), and makes the Debian
# package build-package/coordplane_VERSION_amd64.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
# Bound at load time, as Debian builds its programs.
BUILD_DIR=build-package BUILD_TYPE=Release ./scripts/configure.sh \
  -DCMAKE_EXE_LINKER_FLAGS="-Wl,-z,relro,-z,now" -DCMAKE_MODULE_LINKER_FLAGS="-Wl,-z,relro,-z,now"
cmake --build build-package -j 8 --target gridstudio pointquest coordcheck coordplane_notice surface_sound package_documents
rm -f build-package/coordplane_*.deb
(cd build-package && cpack -G DEB >/dev/null)
ls build-package/coordplane_*_amd64.deb
