#!/usr/bin/env bash
# The package on a clean system: makes it (scripts/package.sh), installs it
# with apt-get into a fresh Debian 12 minbase root, and there
#   - runs the README's first lnchain-cli example and compares its bytes with
#     the build tree's program;
#   - finds both manual pages with man -w;
#   - starts lnchain from PATH on a virtual screen in the Russian locale,
#     presses "Выполнить", checks that the plots hold curve pixels and that the
#     window is pixel-identical with the build tree's program, and that its
#     error box carries the title "Lnchain" (from the file name LnChain);
#   - records every path the package installed, purges it and checks each is
#     gone.
# Needs root (debootstrap, chroot) and Debian's package registry, as apt-get does.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
if [ "$(id -u)" -ne 0 ]; then exec sudo "$0" "$@"; fi
scripts/setup.sh package-test
deb=$(scripts/package.sh | tail -1)
build=$repo/build/package
work=$(mktemp -d /var/tmp/lnchain-package-test.XXXXXX)
root=$work/root
fail() { echo "FAIL: $*" >&2; exit 1; }

cleanup() {
  for mount in tmp/.X11-unix dev/pts dev proc; do
    mountpoint -q "$root/$mount" 2>/dev/null && umount -l "$root/$mount"
  done
  rm -rf "$work"
}
source tests/e2e/xsession.sh   # sets its own EXIT trap for the X server
start_virtual_screen
trap 'cleanup; kill "$XVFB_PID" 2>/dev/null || true' EXIT

echo "== a fresh Debian 12 minbase root"
debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian >"$work/debootstrap.log" 2>&1 ||
  { tail -20 "$work/debootstrap.log"; fail "debootstrap"; }
# The host's package sources (updates and security too), so both sides run the
# same versions of Qt and the fonts.
rm -f "$root/etc/apt/sources.list"
cp /etc/apt/sources.list.d/*.sources "$root/etc/apt/sources.list.d/"
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"   # the virtual screen of this host
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }

echo "== apt-get install ./$(basename "$deb")"
cp "$deb" "$root/tmp/"
in_root apt-get update -qq
# man-db to look the pages up, locales for the decimal comma: the package needs neither.
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
  "/tmp/$(basename "$deb")" man-db locales >"$work/apt.log" 2>&1 || { tail -20 "$work/apt.log"; fail "apt-get install"; }
echo 'ru_RU.UTF-8 UTF-8' >"$root/etc/locale.gen"
in_root locale-gen >/dev/null

echo "== lnchain-cli, the README's first example"
example=(table --links 7 --from -0.4 --to 1)
in_root lnchain-cli "${example[@]}" >"$work/installed.csv"
"$build/lnchain-cli" "${example[@]}" >"$work/built.csv"
cmp "$work/installed.csv" "$work/built.csv" || fail "the installed lnchain-cli writes other bytes"
echo "same $(wc -c <"$work/built.csv") bytes"

echo "== manual pages"
for page in lnchain lnchain-cli; do
  in_root man -w "$page" || fail "man -w $page"
done

echo "== the window, started from PATH"
# Starts the command "$2..." (a program in the decimal-comma locale), presses
# "Выполнить" and saves the window to $1; leaves the window open, its process
# in $window_pid.
press_execute() {
  local shot=$1
  shift
  "$@" &
  window_pid=$!
  wid=$(wait_for_window "$window_pid")
  click_client "$wid" 758 28
  sleep 1
  screenshot_window "$wid" "$shot"
}
press_execute "$work/installed.png" chroot "$root" env -i PATH=/usr/bin:/bin DISPLAY="$DISPLAY" LC_NUMERIC=ru_RU.UTF-8 lnchain
installed_wid=$wid
navy=$(convert "$work/installed.png" txt:- | grep -ci '#00007F' || true)
((navy > 200)) || fail "the function plot holds $navy curve pixels"
# -1 as the start of the interval: the error box, whose caption is the title.
xdotool mousemove --window "$installed_wid" 120 29 click --repeat 3 1
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 -- "-1"
click_client "$installed_wid" 758 28
box=$(wait_for_named_window 100 '^Lnchain$' "$window_pid") || fail "no error box titled Lnchain"
xdotool windowfocus --sync "$box" key Return
kill "$window_pid"; wait "$window_pid" 2>/dev/null || true

press_execute "$work/built.png" env LC_NUMERIC=ru_RU.UTF-8 "$build/LnChain"
kill "$window_pid"; wait "$window_pid" 2>/dev/null || true
differing=$(compare -metric AE "$work/installed.png" "$work/built.png" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "the installed window differs from the build tree's in $differing pixels"
echo "pixel-identical with the build tree's window ($navy curve pixels)"

echo "== purge"
in_root dpkg -L lnchain >"$work/paths"
in_root apt-get purge -y -qq lnchain >/dev/null
left=0
while read -r path; do
  if [ -L "$root$path" ] || [ -f "$root$path" ]; then
    echo "left behind: $path"; left=$((left + 1))
  elif [ -d "$root$path" ] && ! in_root dpkg -S "$path" >/dev/null 2>&1 && [ -z "$(ls -A "$root$path")" ]; then
    echo "left behind: empty folder $path"; left=$((left + 1))
  fi
done <"$work/paths"
((left == 0)) || fail "$left paths of the package are left after the purge"
echo "all $(wc -l <"$work/paths") paths gone or shared with other packages"
echo "PACKAGE TEST PASSED: $deb ($(du -k "$deb" | cut -f1) kB)"
