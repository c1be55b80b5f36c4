#!/usr/bin/env bash
# Makes the Debian package build/lnchain_<version>_<arch>.deb: a Release build
# of the two programs with Debian's hardening flags, installed under /usr by
# CPack (dependencies worked out by dpkg-shlibdeps), then checked by lintian,
# which must report no errors. Prints the package's path on its last line.
#
#   scripts/package.sh [ARCH]
#
# ARCH is the build machine's architecture (the default, dpkg --print-architecture)
# or arm64: a cross build against Debian's arm64 Qt (scripts/setup.sh arm64,
# cmake/cross-linux-gnu.cmake), whose build-time programs run under
# qemu-aarch64. For arm64 the build machine's package is made (or brought up to
# date) as well, and the two packages must hold the same files.
set -euo pipefail
shopt -s inherit_errexit  # a failing step inside make_package stops it
cd "$(dirname "$0")/.."
native=$(dpkg --print-architecture)
arch=${1:-$native}
case $arch in
  "$native") scripts/setup.sh package >&2 ;;
  arm64) scripts/setup.sh arm64 >&2 ;;
  *) echo "usage: scripts/package.sh [$native|arm64]" >&2; exit 2 ;;
esac

# Makes the package of architecture $1 and prints its path.
make_package() (
  local arch=$1 build=build/package cross=() started=$SECONDS
  if [ "$arch" != "$native" ]; then
    build=build/package-$arch
    cross=(--toolchain cmake/cross-linux-gnu.cmake
           -DLNCHAIN_CROSS_TRIPLE="$(dpkg-architecture -a "$arch" -qDEB_HOST_MULTIARCH)")
  fi
  # dpkg-buildflags (below) and dpkg-shlibdeps (which CPack runs) work for the
  # architecture the package is for: its flags, its libraries, its objdump.
  export DEB_HOST_ARCH=$arch
  # Debian's usual compiler and linker flags (fortify, stack protector, relro,
  # bind now), with the project's own optimisation level.
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${cross[@]}" \
    -DLNCHAIN_BUILD_TESTS=OFF -DLNCHAIN_BUILD_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >&2
  cmake --build "$build" -j "$(nproc)" >&2
  (cd "$build" && cpack -G DEB >&2)
  local version deb
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
  deb=build/lnchain_${version}_$arch.deb
  mv "$build/$(basename "$deb")" "$deb"

  # lintian: no errors; the warnings it may give are explained in docs/packaging.md.
  lintian --fail-on error --tag-display-limit 0 "$deb" >&2
  echo "the $arch package: $((SECONDS - started)) s" >&2
  echo "$PWD/$deb"
)

deb=$(make_package "$arch")
if [ "$arch" != "$native" ]; then
  # The same files as the build machine's package, by name.
  native_deb=$(make_package "$native")
  names() { dpkg-deb -c "$1" | awk '{ print $6 }' | sort; }
  if ! diff <(names "$native_deb") <(names "$deb") >&2; then
    echo "FAIL: the $arch package holds other files than the $native package (above: < $native, > $arch)" >&2
    exit 1
  fi
  echo "the $arch package holds the same $(names "$deb" | wc -l) files and folders as the $native package" >&2
fi
echo "$deb"
