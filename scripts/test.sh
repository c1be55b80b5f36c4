#!/usr/bin/env bash
# From nothing to a tested build: installs what is missing, builds, runs every
# test (unit and widget tests offscreen, the command line, what installing
# adds: each in three locales; the real window under Xvfb), then the unit and
# widget tests once more under AddressSanitizer and
# UndefinedBehaviorSanitizer, then everything with the software 80-bit type
# (its block below), and last the Debian package, installed into a fresh
# Debian 12 root, used there and purged (scripts/package-test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
scripts/build.sh

# The real window under Xvfb, which sets its own (Russian) number format.
ctest --preset release --label-regex e2e

# Every other test in three locales: C.UTF-8 (said explicitly, whatever the
# machine's default), Russian (the users' decimal comma) and German (a comma
# too, with a full stop for thousands). Both the C library and Qt must see
# the locale, or the run would quietly fall back to C and prove nothing.
for locale in C.UTF-8 ru_RU.UTF-8 de_DE.UTF-8; do
  locale -a | grep -qix "${locale%.UTF-8}.utf8" || { echo "the locale $locale is not generated" >&2; exit 1; }
  echo "=== every test but the real window's, in $locale ==="
  LC_ALL=$locale LANG=$locale LANGUAGE=$locale ctest --preset release --label-exclude e2e
done

cmake --preset debug >/dev/null
cmake --build --preset debug
ctest --preset debug --label-exclude 'e2e|dist'

# --- The software 80-bit type: Extended without the x87 -----------------------
# One block, so that it moves as a whole:
#  - the whole suite (unit, widget, command line, the real window) again with
#    the software type forced on x86-64 (the "soft" preset, build/soft);
#  - the Qt-free part (the extended arithmetic, the computation, their tests)
#    with the software type under AddressSanitizer and UndefinedBehaviorSanitizer;
#  - the same part cross-built for 64-bit ARM, IBM Z (big-endian) and 64-bit
#    POWER (whose long double is a double-double) and run under qemu-user, its
#    results compared bit for bit with the x87 build and the x86-64 software
#    build (scripts/cross-test.sh; scripts/setup.sh test installs what it needs).
started=$SECONDS
cmake --preset soft >/dev/null
cmake --build --preset soft
ctest --preset soft
echo "software type, whole suite: $((SECONDS - started)) s"

started=$SECONDS
cmake -S . -B build/core-soft-debug -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLNCHAIN_WITH_QT=OFF \
  -DLNCHAIN_BUILD_BENCH=OFF -DLNCHAIN_SOFT_EXTENDED=ON \
  "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" >/dev/null
cmake --build build/core-soft-debug
ctest --test-dir build/core-soft-debug --output-on-failure
echo "software type under sanitizers: $((SECONDS - started)) s"

scripts/cross-test.sh aarch64 s390x ppc64el
# --- end of the software type's block -------------------------------------------

# The package on a clean Debian 12 root: installed, used, purged.
scripts/package-test.sh
