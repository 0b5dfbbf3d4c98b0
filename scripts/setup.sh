#!/usr/bin/env bash
# ./scripts/setup.sh [run|package]
# Installs from Debian's packages what the programs need: with "run", what building
# and running them needs and nothing more (the README's run and install commands);
# with "package", that and what making the Debian package needs; with no argument,
# everything, the tests' and the checks' tools too. Does nothing when everything is
# already there.
set -euo pipefail

run_packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev qt6-multimedia-dev qt6-translations-l10n
  fonts-liberation2 fonts-sil-andika fonts-dejavu-core
)
package_packages=(
  dpkg-dev file
)
test_packages=(
  libgtest-dev libbenchmark-dev
  xvfb openbox xdotool imagemagick x11-utils python3 desktop-file-utils clang
  poppler-utils clang-format
  lintian appstream man-db
  libxtst-dev libxdamage-dev
  qt6ct qt6-gtk-platformtheme at-spi2-core dbus-x11 python3-pyatspi
  cups printer-driver-cups-pdf
)

case ${1:-} in
  run) packages=("${run_packages[@]}") ;;
  package) packages=("${run_packages[@]}" "${package_packages[@]}") ;;
  "") packages=("${run_packages[@]}" "${package_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [run|package]" >&2; exit 2 ;;
esac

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
