#!/usr/bin/env bash
# Makes the Debian package build/lnchain_<version>_<arch>.deb: a Release build
# of the two programs with Debian's hardening flags, installed under /usr by
# CPack (dependencies worked out by dpkg-shlibdeps), then checked by lintian,
# which must report no errors. Prints the package's path on its last line.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh package >&2
build=build/package
# Debian's usual compiler and linker flags (fortify, stack protector, relro,
# bind now), with the project's own optimisation level.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DLNCHAIN_BUILD_TESTS=OFF -DLNCHAIN_BUILD_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >&2
cmake --build "$build" -j "$(nproc)" >&2
(cd "$build" && cpack -G DEB >&2)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb=build/lnchain_${version}_$(dpkg --print-architecture).deb
mv "$build/$(basename "$deb")" "$deb"

# lintian: no errors; the warnings it may give are explained in the README.
lintian --fail-on error --tag-display-limit 0 "$deb" >&2
echo "$PWD/$deb"
