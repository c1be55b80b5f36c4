#!/usr/bin/env bash
# Installs what is missing, builds and starts the program.
#
# With a display the program opens there. Without one it runs on a virtual
# screen: it presses "Выполнить" with the default inputs, saves a screenshot
# of the window and says where it is.
#
# The default interval "-0,4" is written for a decimal-comma locale; the
# program is started in one unless LC_NUMERIC is already set.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
program=build/release/LnChain
numeric="${LC_NUMERIC:-ru_RU.UTF-8}"

if [ -n "${DISPLAY:-}" ]; then
  LC_NUMERIC="$numeric" exec "$program"
fi

source tests/e2e/xsession.sh
start_virtual_screen
LC_NUMERIC="$numeric" "$program" &
pid=$!
wid=$(wait_for_window "$pid")
click_client "$wid" 758 28   # "Выполнить"
sleep 1
shot="$PWD/build/LnChain-window.png"
screenshot_window "$wid" "$shot"
build/release/tests/e2e/close_window "$wid"
wait "$pid" || true
echo "No display: ran on a virtual screen, pressed \"Выполнить\" and saved the window to $shot"
