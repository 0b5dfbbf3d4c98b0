#!/bin/sh
# start gridstudio|pointquest
# What the menu entries run. The programs read their files from the folder they are
# started in, and this picks that folder:
# - the class folder named by the class_folder line of coordplane.conf (looked for
#   in $XDG_CONFIG_HOME, then in $XDG_CONFIG_DIRS, by default /etc/xdg): the program
#   runs in its subfolder, CLASS/gridstudio or CLASS/pointquest, which the first
#   start that may write there creates with the shipped files in it;
# - otherwise, or when the class folder is missing (a share that is not mounted:
#   a message box says so), the user's own $XDG_DATA_HOME/PROGRAM, which gets the
#   shipped files it lacks at every start.
# A file already in a folder is never replaced: it may be a teacher's or a pupil's.
# The configured path is only ever used as one quoted word, never evaluated.
set -u

program=${1-}
case $program in
  gridstudio|pointquest) ;;
  *) echo "usage: $0 gridstudio|pointquest" >&2; exit 2 ;;
esac

# Installed as PREFIX/libexec/coordplane/start: the programs are in PREFIX/bin, their
# shipped files in PREFIX/share/PROGRAM (the build fills in those two places
# relative to this script's own).
here=$(dirname -- "$(readlink -f -- "$0")")
programs=$here/@PROGRAMS_FROM_LAUNCHER@
shipped=$here/@DATA_FROM_LAUNCHER@/$program

# Prints the class_folder value of the first coordplane.conf that has one. Runs in
# a subshell of its own, so the changed field splitting stays inside.
configured_class_folder() {
  cr=$(printf '\r')
  dirs=${XDG_CONFIG_HOME:-$HOME/.config}:${XDG_CONFIG_DIRS:-/etc/xdg}
  IFS=:
  set -f
  for dir in $dirs; do
    [ -n "$dir" ] && [ -f "$dir/coordplane.conf" ] && [ -r "$dir/coordplane.conf" ] || continue
    while IFS= read -r line || [ -n "$line" ]; do
      line=${line%"$cr"}
      case $line in
        class_folder=?*) printf '%s\n' "${line#class_folder=}"; return 0 ;;
      esac
    done < "$dir/coordplane.conf"
  done
  return 1
}

# Copies into FOLDER the shipped files it does not have; what cannot be copied (a
# read-only folder) stays missing, and the program tells of it as usual.
add_missing_files() {
  mkdir -p -- "$1" 2>/dev/null
  cp -R -n -- "$shipped/." "$1/" 2>/dev/null
  return 0
}

own_folder=${XDG_DATA_HOME:-$HOME/.local/share}/$program
folder=
if class=$(configured_class_folder); then
  if [ -d "$class" ]; then
    if [ ! -d "$class/$program" ] && mkdir -- "$class/$program" 2>/dev/null; then
      add_missing_files "$class/$program"
    fi
    [ -d "$class/$program" ] && folder=$class/$program
  fi
  if [ -z "$folder" ]; then
    case $program in
      gridstudio) title="Ольвента" ;;
      pointquest) title="Ворбинка" ;;
    esac
    "$here/notice" "$title" "$(printf 'Папка класса «%s» не найдена: возможно, сетевая папка не подключена.\n\nПрограмма откроется в вашей папке «%s».' "$class/$program" "$own_folder")"
  fi
fi
if [ -z "$folder" ]; then
  add_missing_files "$own_folder"
  folder=$own_folder
fi

cd -- "$folder" || exit 1
exec "$programs/$program"
