#!/usr/bin/env bash
# The class journal on a real network share: Samba serving a scratch folder on the
# loopback address, mounted with mount -t cifs, and on it the writer's kill test
# (thirty-two runs killed at random) and the journal's window test. Needs root, a
# kernel with the CIFS client, smbd (samba) and mount.cifs (cifs-utils); where any
# of them is missing it says which and ends with status 0, so it is no part of CI,
# whose machines may not mount anything.
#   tests/share/journal_on_share.sh [BUILD]        (default: build)
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
skip() {
  echo "SKIPPED: $*"
  exit 0
}
[ "$(id -u)" = 0 ] || skip "mounting a share needs root"
grep -qw cifs /proc/filesystems || modprobe cifs 2>/dev/null || grep -qw cifs /proc/filesystems ||
  skip "this kernel has no CIFS client (cifs is not in /proc/filesystems and modprobe cifs fails)"
command -v smbd >/dev/null || skip "smbd is not installed (apt-get install samba)"
command -v mount.cifs >/dev/null || skip "mount.cifs is not installed (apt-get install cifs-utils)"

scratch=$(mktemp -d)
chmod 755 "$scratch"
mkdir "$scratch/export" "$scratch/samba" "$scratch/mnt"
chmod 777 "$scratch/export"
cleanup() {
  umount "$scratch/mnt" 2>/dev/null || true
  [ -f "$scratch/samba/smbd.pid" ] && kill "$(cat "$scratch/samba/smbd.pid")" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
port=4455
cat > "$scratch/smb.conf" <<CONF
[global]
  server role = standalone server
  map to guest = Bad User
  interfaces = lo
  bind interfaces only = yes
  smb ports = $port
  pid directory = $scratch/samba
  lock directory = $scratch/samba
  state directory = $scratch/samba
  cache directory = $scratch/samba
  private dir = $scratch/samba
  log file = $scratch/samba/log
[journal]
  path = $scratch/export
  read only = no
  guest ok = yes
  force user = nobody
CONF
smbd -s "$scratch/smb.conf" -D
for _ in $(seq 100); do
  mount -t cifs //127.0.0.1/journal "$scratch/mnt" \
    -o "port=$port,guest,vers=3.0,uid=65534,gid=65534,file_mode=0600,dir_mode=0700" 2>/dev/null && break
  sleep 0.1
done
mountpoint -q "$scratch/mnt" || skip "the share served on 127.0.0.1:$port could not be mounted"

echo "== the writer's kill test on //127.0.0.1/journal"
JOURNAL_SHARE=$scratch/mnt "$build/core/tests/surface_journal_kill_test"
echo "== the journal's window test of a level finished and one left, its folder on the share"
E2E_JOURNAL_PARENT=$scratch/mnt PYTHONPATH=$here/tests/e2e python3 -c '
import sys
import journal_test
journal_test.run_checks([journal_test.records_a_level_finished_and_one_left], *sys.argv[1:3])
' "$build/pointquest/pointquest" "$build/pointquest/run"
