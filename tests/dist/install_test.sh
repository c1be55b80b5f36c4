#!/usr/bin/env bash
# Installs the build into a temporary root and looks at what arrived: exactly
# the files of the list below, the command lnchain a link to the window's
# program (whose file name gives the title "Lnchain"), lnchain-cli runnable
# from there with the project's version, both manual pages found by man, and
# every icon of the size its folder names.
#
#   install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$root/usr" >/dev/null
cd "$root"

expected="usr/bin/lnchain
usr/bin/lnchain-cli
usr/lib/lnchain/LnChain
usr/share/applications/org.example.lnchain.desktop
usr/share/bash-completion/completions/lnchain-cli
usr/share/doc/lnchain/changelog.gz
usr/share/doc/lnchain/copyright
$(for size in 16 22 24 32 48 64 128 256; do echo "usr/share/icons/hicolor/${size}x${size}/apps/org.example.lnchain.png"; done)
usr/share/icons/hicolor/scalable/apps/org.example.lnchain.svg
usr/share/man/man1/lnchain-cli.1.gz
usr/share/man/man1/lnchain.1.gz
usr/share/metainfo/org.example.lnchain.metainfo.xml"
installed=$(find usr \( -type f -o -type l \) | LC_ALL=C sort)
[ "$installed" = "$(LC_ALL=C sort <<<"$expected")" ] ||
  fail "installed files differ from the list:$(diff <(LC_ALL=C sort <<<"$expected") <(echo "$installed") || true)"

[ "$(readlink usr/bin/lnchain)" = ../lib/lnchain/LnChain ] || fail "usr/bin/lnchain is not a link to ../lib/lnchain/LnChain"
[ -x usr/bin/lnchain ] || fail "usr/bin/lnchain does not lead to a program"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[[ $(usr/bin/lnchain-cli --version) == "lnchain-cli $version ("* ]] || fail "lnchain-cli --version does not say $version"
usr/bin/lnchain-cli table --links 7 --from -0.4 --to 1 --points 3 >/dev/null || fail "the installed lnchain-cli does not run"

for page in lnchain lnchain-cli; do
  [ "$(MANPATH="$root/usr/share/man" man -w "$page")" = "$root/usr/share/man/man1/$page.1.gz" ] ||
    fail "man -w does not find $page(1)"
done

# The width and height of a PNG are the two big-endian words after its signature.
for png in usr/share/icons/hicolor/*x*/apps/*.png; do
  size=${png#usr/share/icons/hicolor/}
  size=${size%%x*}
  read -r width height < <(od -An -tu1 -j16 -N8 "$png" | awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }')
  [ "$width $height" = "$size $size" ] || fail "$png is $width x $height"
done
echo "installed: $(wc -l <<<"$installed") files, as listed"
