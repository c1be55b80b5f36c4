#!/usr/bin/env bash
# Installs what a job needs on Debian 12, and only what is missing (no
# apt-get at all when everything is there), and makes the Russian locale the
# program and its tests run in (and, for the tests, a German one).
#
#   scripts/setup.sh run            build the window and start it (scripts/run.sh)
#   scripts/setup.sh test           build everything and run every test (scripts/test.sh)
#   scripts/setup.sh package        build the Debian package (scripts/package.sh)
#   scripts/setup.sh package-test   install the package into a clean root (scripts/package-test.sh)
set -euo pipefail

build=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-svg-dev libgl-dev locales)
fonts=(fonts-dejavu-core fonts-dejavu-extra)
# A virtual screen, the clicks on it and the screenshot.
screen=(xvfb xdotool imagemagick x11-utils)
cli=(libcli11-dev libmpfr-dev help2man python3)
tests=(libgtest-dev libbenchmark-dev libx11-dev tesseract-ocr tesseract-ocr-rus tesseract-ocr-eng
       poppler-utils desktop-file-utils appstream groff-base man-db bash-completion)
package=(dpkg-dev file lintian)
# The software 80-bit type on 64-bit ARM (scripts/cross-test.sh): the cross
# compiler, qemu to run its programs, GoogleTest's sources to build for the
# target, and MPFR for arm64 from Debian's multiarch.
cross=(g++-aarch64-linux-gnu qemu-user googletest libmpfr-dev:arm64 libgmp-dev:arm64)

case ${1:-test} in
  run) packages=("${build[@]}" "${fonts[@]}")
       [ -n "${DISPLAY:-}" ] || packages+=("${screen[@]}") ;;
  test) packages=("${build[@]}" "${fonts[@]}" "${screen[@]}" "${cli[@]}" "${tests[@]}" "${package[@]}" "${cross[@]}") ;;
  package) packages=("${build[@]}" "${fonts[@]}" "${cli[@]}" "${package[@]}") ;;
  package-test) packages=("${build[@]}" "${fonts[@]}" "${cli[@]}" "${package[@]}" "${screen[@]}" debootstrap) ;;
  *) echo "usage: scripts/setup.sh run|test|package|package-test" >&2; exit 2 ;;
esac

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

# The arm64 packages need the architecture known to dpkg (once; only the
# test profile cross-builds).
if [ "${1:-test}" = test ] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
  echo "Adding the architecture arm64"
  "${sudo_cmd[@]}" dpkg --add-architecture arm64
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The program reads and writes numbers with the decimal comma of a Russian
# locale (the window's default "-0,4" is written for it), and the tests run
# again in it and in German (a second comma locale, whose thousands separator
# is a full stop): Qt and the C library both need them generated.
locales=(ru_RU.UTF-8)
[ "${1:-test}" != test ] || locales+=(de_DE.UTF-8)
missing_locales=()
for l in "${locales[@]}"; do
  locale -a 2>/dev/null | grep -qix "${l%.UTF-8}.utf8" || missing_locales+=("$l")
done
if ((${#missing_locales[@]})); then
  echo "Generating the locales ${missing_locales[*]}"
  for l in "${missing_locales[@]}"; do
    "${sudo_cmd[@]}" sed -i "s/^# *\($l UTF-8\)/\1/" /etc/locale.gen
    grep -q "^$l UTF-8" /etc/locale.gen || echo "$l UTF-8" | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  done
  "${sudo_cmd[@]}" locale-gen >/dev/null
fi
