#!/usr/bin/env bash
# Installs the build under a scratch prefix, as a teacher would under ~/.local, and
# checks that each program, its data, its icons, its metainfo and its desktop entry
# are in place, the entry starting the program through the launcher.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
fail() { echo "FAIL: $*"; exit 1; }
for f in bin/gridstudio bin/pointquest bin/coordcheck lib/coordplane/surface_sound.so \
         share/gridstudio/yes.wav share/gridstudio/no.wav share/gridstudio/exercises/Пример.txt \
         share/pointquest/1.txt share/pointquest/10.txt \
         libexec/coordplane/start libexec/coordplane/notice etc/xdg/coordplane.conf \
         share/icons/hicolor/scalable/apps/gridstudio.svg share/icons/hicolor/scalable/apps/pointquest.svg \
         share/icons/hicolor/48x48/apps/gridstudio.png share/icons/hicolor/128x128/apps/pointquest.png \
         share/metainfo/example.coordplane.gridstudio.metainfo.xml share/metainfo/example.coordplane.pointquest.metainfo.xml; do
  [ -e "$prefix/$f" ] || fail "$f is not installed"
done
for program in gridstudio pointquest; do
  entry=$prefix/share/applications/$program.desktop
  [ -f "$entry" ] || fail "no desktop entry for $program"
  grep -qx "Exec=$prefix/libexec/coordplane/start $program" "$entry" || fail "$program: Exec does not name the installed launcher"
  grep -q "^Name\[ru\]=" "$entry" && grep -q "^Comment\[ru\]=" "$entry" || fail "$program: no Russian name or comment"
  if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$entry" || fail "$program: invalid entry"; fi
done
echo "1 passed, 0 failed"
