#!/usr/bin/env bash
# The real program in a real window: press "Выполнить", look at the plots,
# drag the cursor, provoke the error box, close everything and expect a clean exit.
set -euo pipefail
program=$1
close_window=$2
out=$3
source "$(dirname "$0")/xsession.sh"

fail() { echo "FAIL: $*" >&2; exit 1; }

# Number of pixels of colour $2 (hex, e.g. 00007F) in the $3 rectangle (WxH+X+Y) of image $1.
count_pixels() {
  convert "$1" -crop "$3" +repage txt:- | grep -ci "#$2" || true
}

export XVFB_LOG="$out/e2e-xvfb.txt"
: >"$XVFB_LOG"
start_virtual_screen

# Only the program runs in the decimal-comma locale: the X tools need a
# locale that exists to read window titles. A program that could not even
# reach the X server is started once more (the virtual screen has been seen
# to refuse the very first client); any other early end is a failure.
start_program() {
  LC_NUMERIC=ru_RU.UTF-8 "$program" 2>"$out/e2e-stderr.txt" &
  pid=$!
  wid=$(wait_for_window "$pid") && return 0
  kill -0 "$pid" 2>/dev/null && fail "the window did not appear"
  return 1
}
if ! start_program; then
  grep -q "could not connect to display" "$out/e2e-stderr.txt" || fail "the program ended at start: $(cat "$out/e2e-stderr.txt")"
  echo "the program could not reach the virtual screen; starting it again" >&2
  start_program || fail "the program ended at start twice: $(cat "$out/e2e-stderr.txt")"
fi

# Client positions: the plots' images are at (26, 90) 413x317 and (466, 90) 461x317.
left_plot="413x317+26+90"
right_plot="461x317+466+90"

click_client "$wid" 758 28   # "Выполнить"
sleep 1
screenshot_window "$wid" "$out/e2e-after-execute.png"
blue=$(count_pixels "$out/e2e-after-execute.png" 00007F "$left_plot")
red=$(count_pixels "$out/e2e-after-execute.png" 7F0000 "$right_plot")
echo "dark-blue pixels in the function plot: $blue; dark-red pixels in the error plot: $red"
[ "$blue" -gt 100 ] || fail "no dark-blue curve in the function plot"
[ "$red" -gt 100 ] || fail "no dark-red curve in the error plot"
[ "$(count_pixels "$out/e2e-after-execute.png" 00007F "$right_plot")" -eq 0 ] || fail "blue in the error plot"

# Press on the function plot and drag: the orange cursor line follows the pointer.
xdotool mousemove --window "$wid" 150 200 mousedown 1
sleep 0.2
xdotool mousemove --window "$wid" 180 210
sleep 0.2
xdotool mousemove --window "$wid" 230 220 mouseup 1
sleep 0.5
screenshot_window "$wid" "$out/e2e-cursor.png"
column=$(count_pixels "$out/e2e-cursor.png" FF7F00 "1x317+230+90")
echo "orange pixels in the cursor column: $column"
[ "$column" -gt 200 ] || fail "no orange cursor line at the release column"
[ "$(count_pixels "$out/e2e-cursor.png" FF7F00 "1x317+150+90")" -eq 0 ] || fail "cursor line left behind"

# -1 as the start of the interval: the error box of the message loop.
xdotool mousemove --window "$wid" 120 29 click --repeat 3 1
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 -- "-1"
click_client "$wid" 758 28
box=$(wait_for_named_window 100 "Lnchain") || fail "no error box after -1"
screenshot_window "$box" "$out/e2e-error-box.png"
xdotool windowfocus --sync "$box" key Return
sleep 0.5
! xdotool search --onlyvisible --name "^Lnchain$" >/dev/null 2>&1 || fail "the error box did not close"

# Close the window as a window manager would; the program must end cleanly.
"$close_window" "$wid"
for i in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the program did not exit after closing its window"
wait "$pid" || fail "exit status $?"
echo "PASS: plots drawn, cursor dragged, error box shown and closed, clean exit"
