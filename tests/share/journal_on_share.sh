#!/usr/bin/env bash
# The class journal on a real network share served on the loopback address: Samba
# mounted with mount -t cifs where the kernel has the CIFS client, otherwise SFTP
# mounted with sshfs (FUSE). On it run the writer's kill test (thirty-two runs
# killed at random) and the journal's window tests of what the game and the studio
# record. Needs root; where no share can be mounted it says why and ends with
# status 0, so it is no part of CI, whose machines may not mount anything.
#   tests/share/journal_on_share.sh [BUILD]        (default: build)
# Needs samba and cifs-utils, or sshfs and openssh-server.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
skip() {
  echo "SKIPPED: $*"
  exit 0
}
[ "$(id -u)" = 0 ] || skip "mounting a share needs root"

scratch=$(mktemp -d)
chmod 755 "$scratch"
mkdir "$scratch/export" "$scratch/server" "$scratch/mnt"
chmod 777 "$scratch/export"
chmod 700 "$scratch/server"
cleanup() {
  umount "$scratch/mnt" 2>/dev/null || true
  for pid in "$scratch"/server/*.pid; do
    [ -f "$pid" ] && kill "$(cat "$pid")" 2>/dev/null
  done
  rm -rf "$scratch"
}
trap cleanup EXIT

wait_for_mount() {
  for _ in $(seq 100); do
    "$@" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

mount_samba() {
  grep -qw cifs /proc/filesystems || modprobe cifs 2>/dev/null || {
    echo "no CIFS: this kernel has no CIFS client (not in /proc/filesystems, modprobe cifs fails)"
    return 1
  }
  command -v smbd >/dev/null && command -v mount.cifs >/dev/null || {
    echo "no CIFS: smbd or mount.cifs is not installed (samba, cifs-utils)"
    return 1
  }
  cat > "$scratch/server/smb.conf" <<CONF
[global]
  server role = standalone server
  map to guest = Bad User
  interfaces = lo
  bind interfaces only = yes
  smb ports = 4455
  pid directory = $scratch/server
  lock directory = $scratch/server
  state directory = $scratch/server
  cache directory = $scratch/server
  private dir = $scratch/server
  log file = $scratch/server/smb.log
[journal]
  path = $scratch/export
  read only = no
  guest ok = yes
  force user = nobody
CONF
  smbd -s "$scratch/server/smb.conf" -D
  wait_for_mount mount -t cifs //127.0.0.1/journal "$scratch/mnt" \
    -o "port=4455,guest,vers=3.0,uid=65534,gid=65534,file_mode=0600,dir_mode=0700" &&
    share="Samba on 127.0.0.1, mount -t cifs"
}

mount_sshfs() {
  command -v sshfs >/dev/null && [ -x /usr/sbin/sshd ] || {
    echo "no SFTP: sshfs or sshd is not installed (sshfs, openssh-server)"
    return 1
  }
  key=$scratch/server/key
  ssh-keygen -q -t ed25519 -N '' -f "$scratch/server/host"
  ssh-keygen -q -t ed25519 -N '' -f "$key"
  cat > "$scratch/server/sshd_config" <<CONF
Port 2299
ListenAddress 127.0.0.1
HostKey $scratch/server/host
AuthorizedKeysFile $key.pub
PasswordAuthentication no
PermitRootLogin prohibit-password
StrictModes no
PidFile $scratch/server/sshd.pid
Subsystem sftp internal-sftp
CONF
  mkdir -p /run/sshd
  /usr/sbin/sshd -f "$scratch/server/sshd_config" -E "$scratch/server/sshd.log"
  # allow_other: the pupil of the window tests is another user.
  wait_for_mount sshfs -p 2299 -o "allow_other,IdentityFile=$key,StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null" \
    "root@127.0.0.1:$scratch/export" "$scratch/mnt" &&
    share="SFTP on 127.0.0.1, sshfs (FUSE)"
}

share=
mount_samba || mount_sshfs || skip "no share could be mounted"
mountpoint -q "$scratch/mnt" || skip "the share was not mounted"

echo "== the writer's kill test on $share"
JOURNAL_SHARE=$scratch/mnt "$build/core/tests/surface_journal_kill_test"
echo "== the journal's window tests, the journal folder on $share"
E2E_JOURNAL_PARENT=$scratch/mnt PYTHONPATH=$here/tests/e2e python3 -c '
import sys
import journal_test
journal_test.run_checks([journal_test.records_a_level_finished_and_one_left,
                         journal_test.records_an_exercise_finished_on_page_two], *sys.argv[1:3])
' "$build/pointquest/pointquest" "$build/pointquest/run"
