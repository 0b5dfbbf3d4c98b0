#!/usr/bin/env bash
# Installs the build under a scratch prefix, as a teacher would under ~/.local, and
# checks that each program, its data, its icons, its metainfo, its desktop entry,
# its manual pages in English and Russian and the teacher's guide are in place, the
# entry starting the program through the launcher, which reads the class folder
# from the setting installed under the prefix.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
home=$(mktemp -d)
trap 'rm -rf "$prefix" "$home"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
fail() { echo "FAIL: $*"; exit 1; }
for f in bin/gridstudio bin/pointquest bin/coordcheck bin/classdesk lib/coordplane/surface_sound.so \
         share/gridstudio/yes.wav share/gridstudio/no.wav share/gridstudio/exercises/Пример.txt \
         share/pointquest/1.txt share/pointquest/10.txt \
         share/classdesk/library/library.tsv share/classdesk/library/game-levels.tsv share/classdesk/library/01-flag.txt \
         libexec/coordplane/start libexec/coordplane/notice etc/xdg/coordplane.conf \
         share/icons/hicolor/scalable/apps/gridstudio.svg share/icons/hicolor/scalable/apps/pointquest.svg \
         share/icons/hicolor/scalable/apps/classdesk.svg \
         share/icons/hicolor/48x48/apps/gridstudio.png share/icons/hicolor/128x128/apps/pointquest.png \
         share/icons/hicolor/64x64/apps/classdesk.png \
         share/metainfo/example.coordplane.gridstudio.metainfo.xml share/metainfo/example.coordplane.pointquest.metainfo.xml \
         share/metainfo/example.coordplane.classdesk.metainfo.xml \
         share/doc/coordplane/teachers-guide.ru.md; do
  [ -e "$prefix/$f" ] || fail "$f is not installed"
done
for program in gridstudio pointquest classdesk; do
  entry=$prefix/share/applications/$program.desktop
  [ -f "$entry" ] || fail "no desktop entry for $program"
  # The desk finds the class folder itself; the pupils' programs run where the launcher says.
  if [ $program = classdesk ]; then command=$prefix/bin/classdesk; else command="$prefix/libexec/coordplane/start $program"; fi
  grep -qx "Exec=$command" "$entry" || fail "$program: Exec is not '$command'"
  grep -q "^Name\[ru\]=" "$entry" && grep -q "^Comment\[ru\]=" "$entry" || fail "$program: no Russian name or comment"
  if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$entry" || fail "$program: invalid entry"; fi
done

for program in gridstudio pointquest coordcheck classdesk; do
  for section in man1 ru/man1; do
    page=$prefix/share/man/$section/$program.1.gz
    [ -f "$page" ] || fail "share/man/$section/$program.1.gz is not installed"
    # man's own reader of the page's name line, as apropos and whatis read it.
    lexgrog "$page" | grep -q "\"$program - " || fail "$section/$program.1: man reads no name line"
  done
done

# The class folder named in PREFIX/etc/xdg/coordplane.conf is where a program runs,
# and the journal folder named there reaches it in COORDPLANE_JOURNAL (a full path
# only). Sets ran_in and journal from the started program, by default the game.
start_program() {
  program=${1:-pointquest}
  HOME=$home XDG_CONFIG_HOME= XDG_CONFIG_DIRS=$home/none QT_QPA_PLATFORM=offscreen COORDPLANE_JOURNAL=/inherited \
    "$prefix/libexec/coordplane/start" "$program" >/dev/null 2>&1 &
  started=$!
  for _ in $(seq 600); do
    [ "$(readlink "/proc/$started/exe")" = "$prefix/bin/$program" ] && break
    kill -0 "$started" 2>/dev/null || break
    sleep 0.1
  done
  ran_in=$(readlink "/proc/$started/cwd" || true)
  journal=$(tr '\0' '\n' < "/proc/$started/environ" | sed -n 's/^COORDPLANE_JOURNAL=//p' || true)
  kill "$started" 2>/dev/null || true
  wait "$started" 2>/dev/null || true
}
mkdir "$home/class"
printf 'class_folder=%s\n journal_folder = %s\n' "$home/class" "$home/journal" > "$prefix/etc/xdg/coordplane.conf"
start_program
[ "$ran_in" = "$home/class/pointquest" ] && [ -f "$home/class/pointquest/1.txt" ] ||
  fail "the game ran in '$ran_in', not in the class folder of the installed setting"
[ "$journal" = "$home/journal" ] || fail "the game got the journal folder '$journal', not the one of the setting"
printf 'journal_folder=journal\n' > "$prefix/etc/xdg/coordplane.conf"
start_program
[ "$ran_in" = "$home/.local/share/pointquest" ] && [ -z "$journal" ] || fail "a journal folder that is no full path reached the game as '$journal'"

# A shipped exercise the user removed comes back at the next start, beside the
# user's own, which stays as it is.
exercises=$home/.local/share/gridstudio/exercises
start_program gridstudio
[ -f "$exercises/Пример.txt" ] || fail "the studio's own folder did not get the shipped exercises"
rm "$exercises/Пример.txt"
printf '1;1\r\n' > "$exercises/Мой.txt"
start_program gridstudio
[ -f "$exercises/Пример.txt" ] && [ "$(cat "$exercises/Мой.txt")" = "$(printf '1;1\r\n')" ] ||
  fail "a removed shipped exercise did not come back at the next start, or the user's own changed"
echo "4 passed, 0 failed"
