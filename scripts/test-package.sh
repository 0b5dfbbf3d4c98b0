#!/usr/bin/env bash
# Builds the Debian package (./scripts/package.sh) and checks it: lintian, the
# metainfo and desktop entries, and each program started from its menu entry in
# an unpacked scratch root under a private X server.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/package.sh
python3 tests/package/package_test.py build-package/coordplane_*_amd64.deb
