#!/usr/bin/env bash
# Installs what the window needs, builds it alone (no tests, benchmarks or
# command line: see scripts/test.sh) and starts it.
#
# With a display the program opens there. Without one it runs on a virtual
# screen: it presses "Выполнить" with the default inputs, saves a screenshot
# of the window and says where it is.
#
# The default interval "-0,4" is written for a decimal-comma locale: the
# program is started in one unless LC_NUMERIC is already set.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run
cmake --preset app >/dev/null
cmake --build --preset app
program=build/app/LnChain
numeric="${LC_NUMERIC:-ru_RU.UTF-8}"

if [ -n "${DISPLAY:-}" ]; then
  LC_NUMERIC="$numeric" exec "$program"
fi

# With QT_SCALE_FACTOR (say 2) the window is that much larger in device
# pixels: the virtual screen grows with it and the click lands on the button.
scale=${QT_SCALE_FACTOR:-1}
source tests/e2e/xsession.sh
export XVFB_SCREEN
XVFB_SCREEN=$(awk -v s="$scale" 'BEGIN { printf "%dx%dx24", 1280 * (s < 1 ? 1 : s), 1024 * (s < 1 ? 1 : s) }')
start_virtual_screen
# Qt wants a private runtime folder; a session without one gets a fresh one.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
fi
LC_NUMERIC="$numeric" "$program" &
pid=$!
wid=$(wait_for_window "$pid")
click_client "$wid" "$(awk -v s="$scale" 'BEGIN { print int(758 * s) }')" "$(awk -v s="$scale" 'BEGIN { print int(28 * s) }')"   # "Выполнить"
sleep 1
shot="$PWD/build/LnChain-window.png"
screenshot_window "$wid" "$shot"
kill "$pid"
wait "$pid" 2>/dev/null || true
echo "No display: ran on a virtual screen, pressed \"Выполнить\" and saved the window to $shot"
