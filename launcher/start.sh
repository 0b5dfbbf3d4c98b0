#!/bin/sh
# start gridstudio|pointquest
# What the menu entries run. The programs read their files from the folder they are
# started in, and this picks that folder:
# - the class folder named by the class_folder line of coordplane.conf (looked for
#   in $XDG_CONFIG_HOME, then in $XDG_CONFIG_DIRS, by default /etc/xdg, then in
#   PREFIX/etc/xdg, where an install under another prefix puts it): the program
#   runs in its subfolder, CLASS/gridstudio or CLASS/pointquest, which the first
#   start that may write there creates. A user who may write there gets the
#   shipped files it lacks at every start.
# - A user who may not write there runs the game there all the same (it only
#   reads), but the studio in their own folder, where a picture is saved and found
#   again; a link «Задания класса» there leads to the class's exercises.
# - Otherwise, or when the class subfolder cannot be used (missing: a share that
#   is not mounted; a link; another user's folder), the user's own
#   $XDG_DATA_HOME/PROGRAM, which gets the shipped files it lacks at every start.
#   A message box says why first.
# A file already in a folder is never replaced: it may be a teacher's or a pupil's.
# The journal folder named by journal_folder in the same confs is handed to the
# program in COORDPLANE_JOURNAL; without it nothing is recorded.
# The configured paths are only ever used as one quoted word, never evaluated.
set -u

program=${1-}
case $program in
  gridstudio) title="Ольвента" ;;
  pointquest) title="Ворбинка" ;;
  *) echo "usage: $0 gridstudio|pointquest" >&2; exit 2 ;;
esac

# Installed as PREFIX/libexec/coordplane/start: the programs are in PREFIX/bin, their
# shipped files in PREFIX/share/PROGRAM, the setting in PREFIX/etc/xdg (the build
# fills in those places relative to this script's own). Its real folder, links
# resolved, is found by the shell's own cd and pwd: every command started here is
# read from the disk at a cold start. readlink only for a launcher reached through
# a link.
if [ -L "$0" ]; then
  here=$(readlink -f -- "$0")
  here=${here%/*}
else
  case $0 in
    */*) here=$(cd -P -- "${0%/*}" && pwd) ;;
    *) here=$(pwd -P) ;;
  esac
fi
programs=$here/@PROGRAMS_FROM_LAUNCHER@
shipped=$here/@DATA_FROM_LAUNCHER@/$program

# The paragraphs of the message box shown before the program starts.
notices=
tell() {
  notices="$notices${notices:+

}$1"
}

is_full_path() {
  case $1 in
    /*) return 0 ;;
    *) return 1 ;;
  esac
}

# A path that is not full would be taken from whatever folder this was started in.
data_home=${XDG_DATA_HOME-}
if [ -n "$data_home" ] && ! is_full_path "$data_home"; then
  tell "$(printf 'Переменная XDG_DATA_HOME задаёт не полный путь «%s», поэтому она не учитывается.' "$data_home")"
  data_home=
fi
own_folder=${data_home:-$HOME/.local/share}/$program
config_home=${XDG_CONFIG_HOME-}
is_full_path "$config_home" || config_home=$HOME/.config
# The package's /usr has its setting in /etc/xdg, and no PREFIX/etc/xdg.
config_dirs=$config_home:${XDG_CONFIG_DIRS:-/etc/xdg}:$here/@SETTINGS_FROM_LAUNCHER@

# Sets value to the setting $1 of a conf read from standard input, blanks around
# the name and the equals sign passed over; false when it has none.
read_setting() {
  cr=$(printf '\r')
  while IFS= read -r line || [ -n "$line" ]; do
    line=${line%"$cr"}
    line=${line#"${line%%[![:blank:]]*}"}
    case $line in
      "$1"*) ;;
      *) continue ;;
    esac
    line=${line#"$1"}
    line=${line#"${line%%[![:blank:]]*}"}
    case $line in
      =*) ;;
      *) continue ;;
    esac
    line=${line#=}
    line=${line#"${line%%[![:blank:]]*}"}
    [ -n "$line" ] || continue
    value=$line
    return 0
  done
  return 1
}

# Sets value and conf from the first conf that names the setting $1. A conf that is
# there but cannot be read is passed over, and told of while looking for the class
# folder (once, not for every setting).
find_setting() {
  value=
  conf=
  saved_ifs=$IFS
  IFS=:
  set -f
  for dir in $config_dirs; do
    is_full_path "$dir" || continue
    candidate=$dir/coordplane.conf
    [ -e "$candidate" ] || [ -L "$candidate" ] || continue
    # Only a regular file is read: a named pipe would stop the start for good.
    if [ -f "$candidate" ] && (: < "$candidate") 2>/dev/null; then
      if read_setting "$1" < "$candidate"; then
        conf=$candidate
        break
      fi
    elif [ "$1" = class_folder ]; then
      tell "$(printf 'Файл настроек «%s» не удаётся прочитать, поэтому то, что в нём записано, не учитывается.' "$candidate")"
    fi
  done
  set +f
  IFS=$saved_ifs
}

# The class journal (which levels and exercises each pupil finished, for the
# teacher) is written only to a full path. The pupil is told nothing of it, whatever
# the setting: a wrong one is for the administrator to find in the session's log.
find_setting journal_folder
unset COORDPLANE_JOURNAL
if [ -n "$value" ]; then
  if is_full_path "$value"; then
    COORDPLANE_JOURNAL=$value
    export COORDPLANE_JOURNAL
  else
    printf 'coordplane: в файле настроек «%s» папка журнала записана не полным путём: «%s»; журнал не ведётся.\n' "$conf" "$value" >&2
  fi
fi

find_setting class_folder
class=$value

# Copies into the current folder the shipped files it does not have, never
# replacing a name that is taken. A folder that other users may write is left as
# it is, and so is a subfolder that is a link: what they hold may have been put
# there to lead the copy into another user's files. With "files", the shipped
# subfolders are left out.
add_missing_files() {
  others_may_write . && return 0
  for entry in "$shipped"/*; do
    name=${entry##*/}
    if [ -d "$entry" ]; then
      [ "${1-}" = files ] && continue
      [ -L "$name" ] && continue
      [ -d "$name" ] || mkdir -- "$name" 2>/dev/null || continue
      [ ! -L "$name" ] && ! others_may_write "$name" || continue
      # Looked over in the shell first: on a slow computer, starting cp at every
      # start costs more than the program's own start when nothing is missing.
      lacks_some_of "$entry" "$name" && cp -R -n -- "$entry/." "$name/" 2>/dev/null
    elif [ -f "$entry" ]; then
      # cp creates a new file only where the name is free (O_EXCL), so a link
      # put there meanwhile is not written through. A name already taken is
      # passed over without starting cp, as it would do nothing.
      [ -e "$name" ] || [ -L "$name" ] || cp -n -- "$entry" "$name" 2>/dev/null
    fi
  done
  return 0
}

# Whether folder $2 lacks a name that folder $1 has, in it or in a subfolder.
lacks_some_of() {
  for shipped_entry in "$1"/* "$1"/.[!.]*; do
    [ -e "$shipped_entry" ] || continue
    kept=$2/${shipped_entry##*/}
    [ -e "$kept" ] || [ -L "$kept" ] || return 0
    if [ -d "$shipped_entry" ] && [ -d "$kept" ] && [ ! -L "$kept" ]; then
      (lacks_some_of "$shipped_entry" "$kept") && return 0
    fi
  done
  return 1
}

others_may_write() {
  case $(stat -L -c %A -- "$1" 2>/dev/null) in
    ????????w?) return 0 ;;
    *) return 1 ;;
  esac
}

# Enters the class subfolder $1 if the program may run there: a real folder (no
# link) that belongs to the user or to the class folder's owner. Looked at again
# once entered, so that a name swapped for a link meanwhile is found out. Sets
# refusal to why not.
enter_class_subfolder() {
  refusal=missing
  if [ -L "$1" ]; then refusal=link; return 1; fi
  cd -P -- "$1" 2>/dev/null || return 1
  if [ -L "$1" ] || [ "$(stat -c %d:%i .)" != "$(stat -c %d:%i -- "$1" 2>/dev/null)" ]; then
    refusal=link
    return 1
  fi
  owner=$(stat -c %u .)
  if [ "$owner" != "$me" ] && [ "$owner" != "$(stat -L -c %u -- "$class")" ]; then
    refusal=owner
    owner_name=$(stat -c %U .)
    return 1
  fi
  refusal=
}

# Tells the teacher once (remembered per user) that pupils may change the class
# folder, where they could plant what leads another user's start astray.
warn_writable_class_folder() {
  others_may_write "$class" || others_may_write "$class/$program" || return 0
  state_home=${XDG_STATE_HOME-}
  is_full_path "$state_home" || state_home=$HOME/.local/state
  warned=$state_home/coordplane/writable-class-folders
  grep -qxF -- "$class" "$warned" 2>/dev/null && return 0
  tell "$(printf 'В папку класса «%s» могут писать все пользователи, в том числе ученики: ученик может подменить в ней файлы и папки. Попросите администратора оставить право записи в ней только учителю. Это сообщение больше не появится.' "$class")"
  mkdir -p -- "${warned%/*}" 2>/dev/null && printf '%s\n' "$class" >> "$warned"
}

folder=
class_exercises=
if [ -n "$class" ]; then
  sub=$class/$program
  # Asked only here, where whose folders these are matters.
  me=$(id -u)
  if ! is_full_path "$class"; then
    tell "$(printf 'В файле настроек «%s» папка класса записана не полным путём: «%s». Путь должен начинаться с «/», поэтому папка класса не используется.' "$conf" "$class")"
  elif [ ! -d "$class" ]; then
    tell "$(printf 'Папка класса «%s» не найдена: возможно, сетевая папка не подключена.' "$sub")"
  else
    [ -e "$sub" ] || [ -L "$sub" ] || mkdir -- "$sub" 2>/dev/null
    if enter_class_subfolder "$sub"; then
      if [ -w . ]; then
        add_missing_files
        folder=$sub
      elif [ "$program" = pointquest ]; then
        folder=$sub
      else
        class_exercises=$sub/exercises
      fi
      [ "$owner" = "$me" ] || [ "$(stat -L -c %u -- "$class")" = "$me" ] && warn_writable_class_folder
    else
      case $refusal in
        missing) tell "$(printf 'Папка класса «%s» не найдена: возможно, сетевая папка не подключена.' "$sub")" ;;
        link) tell "$(printf 'Папка класса «%s» — это ссылка на другую папку, а не сама папка. Программа в ней не откроется, чтобы не писать в чужие файлы.' "$sub")" ;;
        owner) tell "$(printf 'Папка класса «%s» принадлежит пользователю «%s», а не вам и не владельцу папки класса. Программа в ней не откроется, чтобы не писать в чужие файлы.' "$sub" "$owner_name")" ;;
      esac
      [ "$refusal" = missing ] || warn_writable_class_folder
    fi
  fi
fi

if [ -z "$folder" ]; then
  [ -d "$own_folder" ] || mkdir -p -- "$own_folder" 2>/dev/null
  cd -- "$own_folder" || exit 1
  if [ -n "$class_exercises" ]; then
    # The class's exercises one folder down; the shipped ones are the class's too,
    # so only the sounds are copied.
    add_missing_files files
    link="Задания класса"
    if [ -L "$link" ] || [ ! -e "$link" ]; then
      ln -sfn -- "$class_exercises" "$link" 2>/dev/null
    fi
  else
    add_missing_files
    [ -z "$notices" ] || tell "$(printf 'Программа откроется в вашей папке «%s».' "$own_folder")"
  fi
  folder=$own_folder
fi

[ -z "$notices" ] || "$here/notice" "$title" "$notices"
exec "$programs/$program"
