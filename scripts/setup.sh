#!/usr/bin/env bash
# Installs what building, running and testing the programs need, from Debian's
# packages. Does nothing when everything is already there.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev qt6-multimedia-dev qt6-translations-l10n
  libgtest-dev libbenchmark-dev
  fonts-liberation2 fonts-sil-andika fonts-dejavu-core
  xvfb openbox xdotool imagemagick x11-utils python3 desktop-file-utils clang
  poppler-utils clang-format
  dpkg-dev file lintian appstream
  libxtst-dev libxdamage-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
