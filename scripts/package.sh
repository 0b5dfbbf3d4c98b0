#!/usr/bin/env bash
# ./scripts/package.sh
# Installs what is missing, builds the programs, the checker and the launcher in
# Release into build-package/ (the tests are not built), and makes the Debian
# package build-package/coordplane_VERSION_amd64.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh package
./scripts/build.sh package
rm -f build-package/coordplane_*.deb
(cd build-package && cpack -G DEB >/dev/null)
ls build-package/coordplane_*_amd64.deb
