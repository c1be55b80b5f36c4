#!/usr/bin/env bash
# From nothing to a tested build: installs what is missing, builds, runs every
# test (unit and widget tests offscreen, the command line, what installing
# adds: each in three locales; the real window under Xvfb), then the unit and
# widget tests once more under AddressSanitizer and
# UndefinedBehaviorSanitizer (built with the software 80-bit type, whose
# integer code is what they have most to watch), then everything with the
# software type (its block below), the Debian package, installed into a
# fresh Debian 12 root, used there and purged (scripts/package-test.sh), and
# last the arm64 package and its window under qemu.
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

# The toolkit-free part alone, without Qt (what the page and other
# processors build on): the plots drawn with the glyph bitmaps.
cmake --preset core >/dev/null
cmake --build --preset core
ctest --preset core

# --- The software 80-bit type: Extended without the x87 -----------------------
# One block, so that it moves as a whole:
#  - the whole suite (unit, widget, command line, the real window) again with
#    the software type forced on x86-64 (the "soft" preset, build/soft);
#  - the Qt-free part cross-built for 64-bit ARM, IBM Z (big-endian) and 64-bit
#    POWER (whose long double is a double-double) and run under qemu-user, its
#    results compared bit for bit with the x87 build and the x86-64 software
#    build (scripts/cross-test.sh; scripts/setup.sh test installs what it needs).
started=$SECONDS
cmake --preset soft >/dev/null
cmake --build --preset soft
ctest --preset soft
echo "software type, whole suite: $((SECONDS - started)) s"

scripts/cross-test.sh aarch64 s390x ppc64el
# --- end of the software type's block -------------------------------------------

# The page: the same layers in WebAssembly with the software type, in headless
# Chromium against the window's plots of the soft build (its lnchain-cli
# render, which its own tests hold to the window's bitmaps). Selenium is
# Debian's, for Debian's python3.
started=$SECONDS
scripts/web.sh --build
# axe-core for the page's accessibility checks, as pinned by tests/web/package-lock.json.
npm ci --prefix tests/web --no-audit --no-fund >/dev/null
/usr/bin/python3 tests/web/page_test.py build/web/web/site build/soft/lnchain-cli
# The page on phones, by touch, by keys and for screen readers.
/usr/bin/python3 tests/web/access_test.py build/web/web/site build/soft/lnchain-cli
# Installed, offline, rebuilt, opened from links (hostile ones too).
/usr/bin/python3 tests/web/offline_test.py build/web/web/site build/soft/lnchain-cli
# The part below the window: its charts and files against the command line's.
/usr/bin/python3 tests/web/charts_test.py build/web/web/site build/soft/lnchain-cli
echo "the page in the browser: $((SECONDS - started)) s"

# The package on a clean Debian 12 root: installed, used, purged.
scripts/package-test.sh

# The window on 64-bit ARM: the arm64 package (a cross build against Debian's
# arm64 Qt; lintian, and the same files as the amd64 package), and its window
# under qemu-aarch64 on a virtual screen against the x86-64 window of the
# software type, pixel by pixel.
started=$SECONDS
scripts/package.sh arm64 >/dev/null
scripts/arm64-window-test.sh build/package-arm64/LnChain
echo "the arm64 package and window: $((SECONDS - started)) s"
