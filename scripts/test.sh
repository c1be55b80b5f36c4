#!/usr/bin/env bash
# From nothing to a tested build: installs what is missing, builds, runs every
# test (unit and widget tests offscreen, the real window under Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
ctest --preset release
