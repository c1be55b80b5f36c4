#!/usr/bin/env bash
# Time from a fresh clone to the first window: for each revision given, a
# fresh Debian 12 minbase root (debootstrap) with nothing installed, a clean
# export of that revision in it, and `scripts/run.sh` run there with no
# display, timed from its start until it has saved the screenshot. The
# revisions run one after the other, alternating when asked for more rounds.
#
#   bench/clone_to_window.sh [-r ROUNDS] REVISION...     (as root)
#   e.g. bench/clone_to_window.sh 708e95b HEAD
#
# The root's package sources are the host's, so every run installs the same
# versions from Debian's registry; the download is part of the time, as it is
# for a user.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=1
if [ "${1:-}" = -r ]; then rounds=$2; shift 2; fi
(($#)) || { echo "usage: bench/clone_to_window.sh [-r ROUNDS] REVISION..." >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "bench/clone_to_window.sh needs root (debootstrap, chroot)" >&2; exit 1; }
work=$(mktemp -d /var/tmp/lnchain-first-window.XXXXXX)
root=
umount_root() {
  if [ -n "$root" ]; then
    for m in dev/pts dev proc; do mountpoint -q "$root/$m" && umount -l "$root/$m"; done
  fi
  return 0
}
trap 'umount_root; rm -rf "$work"' EXIT

# One clean minbase root, made once and copied for every run.
debootstrap --variant=minbase bookworm "$work/base" http://deb.debian.org/debian >"$work/debootstrap.log" 2>&1
rm -f "$work/base/etc/apt/sources.list"
cp /etc/apt/sources.list.d/*.sources "$work/base/etc/apt/sources.list.d/"

for round in $(seq "$rounds"); do
  for revision in "$@"; do
    root=$work/root
    rm -rf "$root"
    cp -a "$work/base" "$root"
    mkdir -p "$root/src"
    git archive "$revision" | tar -x -C "$root/src"
    mount -t proc proc "$root/proc"
    mount --bind /dev "$root/dev"
    mount --bind /dev/pts "$root/dev/pts"
    chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root TERM=dumb \
      bash -c 'cd /src && start=$(date +%s.%N) && scripts/run.sh >/tmp/run.log 2>&1 && end=$(date +%s.%N) &&
               test -s build/LnChain-window.png && echo "$start $end"' >"$work/times" ||
      { tail -20 "$root/tmp/run.log"; echo "scripts/run.sh of $revision failed" >&2; exit 1; }
    read -r start end <"$work/times"
    printf 'round %d  %-12s clone to window: %6.1f s\n' "$round" "$revision" "$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')"
    umount_root
    root=
  done
done
