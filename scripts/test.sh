#!/usr/bin/env bash
# From nothing to a tested build: installs what is missing, builds, runs every
# test (unit and widget tests offscreen, the real window under Xvfb), then the
# unit and widget tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
ctest --preset release

cmake --preset debug >/dev/null
cmake --build --preset debug
ctest --preset debug --label-exclude e2e
