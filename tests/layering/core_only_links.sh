#!/usr/bin/env bash
# core_only_links.sh PROGRAM...: fails when a program loads Qt Gui or Qt Widgets,
# which the core layer and its tests must run without.
set -u
[ $# -gt 0 ] || { echo "no programs given"; exit 2; }
status=0
for program in "$@"; do
  libraries=$(ldd "$program") || { echo "$program: ldd failed"; exit 2; }
  grep -q 'libQt6Core\.so' <<<"$libraries" || { echo "$program: Qt's core module not found by ldd"; status=1; }
  if grep -E 'libQt6(Gui|Widgets)\.so' <<<"$libraries"; then
    echo "$program: loads Qt Gui or Widgets"
    status=1
  fi
done
[ $status -eq 0 ] && echo "$# programs load Qt's core module only"
exit $status
