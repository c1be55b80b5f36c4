#!/usr/bin/env bash
# From nothing to a tested build: installs what is missing, builds, runs every
# test (unit and widget tests offscreen, the real window under Xvfb, what
# installing adds), runs the unit and widget tests again in the Russian locale
# the program's users run, then once more under AddressSanitizer and
# UndefinedBehaviorSanitizer, and last the Debian package, installed into a
# fresh Debian 12 root, used there and purged (scripts/package-test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
scripts/build.sh
ctest --preset release

# The users' locale: both the C library and Qt must see it, or the run would
# quietly fall back to the C locale and prove nothing.
locale -a | grep -qix 'ru_RU.utf8' || { echo "the locale ru_RU.UTF-8 is not generated" >&2; exit 1; }
LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8 LANGUAGE=ru_RU.UTF-8 ctest --preset release --label-exclude 'e2e|dist'

cmake --preset debug >/dev/null
cmake --build --preset debug
ctest --preset debug --label-exclude 'e2e|dist'

# The package on a clean Debian 12 root: installed, used, purged.
scripts/package-test.sh
