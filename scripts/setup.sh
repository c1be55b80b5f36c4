#!/usr/bin/env bash
# Installs what a job needs on Debian 12, and only what is missing (no
# apt-get at all when everything is there), and makes the Russian locale the
# program and its tests run in (and, for the tests, a German one).
#
#   scripts/setup.sh run            build the window and start it (scripts/run.sh)
#   scripts/setup.sh test           build everything and run every test (scripts/test.sh)
#   scripts/setup.sh package        build the Debian package (scripts/package.sh)
#   scripts/setup.sh package-test   install the package into a clean root (scripts/package-test.sh)
#   scripts/setup.sh arm64          the whole program for 64-bit ARM: cross build, its window under
#                                   qemu (scripts/arm64-window-test.sh), its package (scripts/package.sh arm64)
#   scripts/setup.sh web            build the page and serve it (scripts/web.sh)
set -euo pipefail

build=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-svg-dev libgl-dev locales)
fonts=(fonts-dejavu-core fonts-dejavu-extra)
# A virtual screen, the clicks on it and the screenshot.
screen=(xvfb xdotool imagemagick x11-utils)
# lnchain-cli: its options, its manual pages, and its pictures' writers
# (libpng for PNG, cairo for PDF).
cli=(libcli11-dev help2man python3 libpng-dev libcairo2-dev)
# The tests: MPFR is their oracle of exact results.
tests=(libmpfr-dev libgtest-dev libbenchmark-dev libx11-dev tesseract-ocr tesseract-ocr-rus tesseract-ocr-eng
       poppler-utils librsvg2-bin desktop-file-utils appstream groff-base man-db bash-completion)
package=(dpkg-dev file lintian)
# The page: Emscripten (its optimizer runs on node with Debian's acorn), the
# window's font it ships (cut down to WOFF2 by fontTools, which needs Brotli;
# Brotli also precompresses the files), the icons drawn by rsvg-convert; the
# browser its tests drive.
web=(emscripten node-acorn cmake ninja-build python3 fonts-dejavu-extra python3-fonttools python3-brotli librsvg2-bin)
web_tests=(chromium chromium-driver python3-selenium imagemagick)
# The software 80-bit type on other processors (scripts/cross-test.sh): the
# cross compilers, qemu to run their programs, GoogleTest's sources to build
# for each target, and dpkg-cross for the target's MPFR (below).
cross=(g++-aarch64-linux-gnu g++-s390x-linux-gnu g++-powerpc64le-linux-gnu qemu-user googletest dpkg-cross)
# Debian's names of those processors, and the target's libraries the tests
# need: MPFR, their oracle, with GMP under it (whose -dev package also needs
# libgmpxx).
cross_archs=(arm64 s390x ppc64el)
cross_libs=(libmpfr6 libmpfr-dev libgmp10 libgmp-dev libgmpxx4ldbl)
# The whole program for 64-bit ARM: Debian's arm64 Qt, libpng and cairo through
# multiarch, beside the build machine's (whose moc, rcc and uic the build
# uses), the platform plugins the window and the icon renderer load, and
# qemu to run the programs the build runs and the window itself.
arm64=(g++-aarch64-linux-gnu qemu-user
       qt6-base-dev:arm64 qt6-svg-dev:arm64 qt6-qpa-plugins:arm64 libgl-dev:arm64
       libpng-dev:arm64 libcairo2-dev:arm64)

case ${1:-test} in
  run) packages=("${build[@]}" "${fonts[@]}")
       [ -n "${DISPLAY:-}" ] || packages+=("${screen[@]}") ;;
  test) packages=("${build[@]}" "${fonts[@]}" "${screen[@]}" "${cli[@]}" "${tests[@]}" "${package[@]}" "${cross[@]}"
                  "${web[@]}" "${web_tests[@]}") ;;
  package) packages=("${build[@]}" "${fonts[@]}" "${cli[@]}" "${package[@]}") ;;
  package-test) packages=("${build[@]}" "${fonts[@]}" "${cli[@]}" "${package[@]}" "${screen[@]}" debootstrap) ;;
  # The tests' packages too: the window is compared with the x86-64 build of
  # the soft preset, which configures everything.
  arm64) packages=("${build[@]}" "${fonts[@]}" "${screen[@]}" "${cli[@]}" "${tests[@]}" "${package[@]}" "${arm64[@]}") ;;
  web) packages=("${web[@]}") ;;
  *) echo "usage: scripts/setup.sh run|test|package|package-test|arm64|web" >&2; exit 2 ;;
esac

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

# The target's packages need their architecture known to dpkg (once; only the
# test and arm64 profiles cross-build).
foreign_archs=()
case ${1:-test} in
  test) foreign_archs=("${cross_archs[@]}") ;;
  arm64) foreign_archs=(arm64) ;;
esac
if ((${#foreign_archs[@]})); then
  for arch in "${foreign_archs[@]}"; do
    if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
      echo "Adding the architecture $arch"
      "${sudo_cmd[@]}" dpkg --add-architecture "$arch"
    fi
  done
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
updated=false
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  updated=true
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The target's libraries go into the cross compiler's own tree /usr/TRIPLE,
# as packages that dpkg-cross makes from Debian's packages of that
# architecture, not through multiarch: a multiarch library pulls in the
# target's libc6, which must be the very version of the build machine's, and
# Debian's security archive no longer carries every architecture (s390x is
# missing there), so it cannot always be had.
if [ "${1:-test}" = test ]; then
  for arch in "${cross_archs[@]}"; do
    complete=true
    for p in "${cross_libs[@]}"; do
      dpkg-query -W -f='${Status}' "$p-$arch-cross" 2>/dev/null | grep -q "install ok installed" || complete=false
    done
    $complete && continue
    echo "Installing for $arch (dpkg-cross): ${cross_libs[*]}"
    $updated || { "${sudo_cmd[@]}" apt-get update -qq; updated=true; }
    debs=$(mktemp -d)
    chmod 777 "$debs"  # apt-get download fetches as the user _apt
    (cd "$debs" && apt-get download -qq "${cross_libs[@]/%/:$arch}" &&
       dpkg-cross --convert-multiarch -a "$arch" -b ./*_"$arch".deb >/dev/null)
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "$debs"/*-"$arch"-cross_*.deb
    rm -rf "$debs"
  done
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
