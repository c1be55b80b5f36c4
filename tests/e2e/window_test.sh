#!/usr/bin/env bash
# The real program in a real window: press "Выполнить", look at the plots and
# read every caption back from the screen, drag the cursor on both plots and
# read the read-outs, provoke the error box, close everything and expect a
# clean exit.
#
#   window_test.sh PROGRAM CLOSE_WINDOW OUT_DIR [SCALE]
#
# SCALE (1 or 2) runs the program at that device pixel ratio
# (QT_SCALE_FACTOR); every position below is in the window's own pixels and is
# multiplied by it.
#
# E2E_EMULATOR, when set, is the command the program runs under (qemu-aarch64
# for the arm64 build); give the waits E2E_PATIENCE (xsession.sh) with it.
set -euo pipefail
program=$1
close_window=$2
out=$3
scale=${4:-1}
read -ra emulator <<<"${E2E_EMULATOR:-}"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xsession.sh"

fail() { echo "FAIL (scale $scale): $*" >&2; exit 1; }

# A length or position in device pixels.
d() { echo $(($1 * scale)); }
# A rectangle W H X Y in window pixels as an ImageMagick geometry in device pixels.
geom() { echo "$(d "$1")x$(d "$2")+$(d "$3")+$(d "$4")"; }

# Number of pixels of colour $2 (hex, e.g. 00007F) in the rectangle $3 (geometry) of image $1.
count_pixels() {
  convert "$1" -crop "$3" +repage txt:- | grep -ci "#$2" || true
}

# The text OCR reads in the rectangle W H X Y of image $1, enlarged so that
# the 11-pixel font is 44 pixels high whatever the scale (the size and the
# filter are those OCR read best in trials, "Y" beside Cyrillic above all).
read_text() {
  convert "$1" -crop "$(geom "$2" "$3" "$4" "$5")" +repage -colorspace Gray -filter Catrom \
    -resize "$((400 / scale))%" "$out/e2e-ocr-$scale.png"
  tesseract "$out/e2e-ocr-$scale.png" - -l rus+eng --psm 7 2>/dev/null | head -1
}

# Fails unless the rectangle W H X Y of image $1 reads as $6.
expect_text() {
  local read
  read=$(read_text "$1" "$2" "$3" "$4" "$5")
  echo "reads \"$read\""
  python3 "$here/ocr_match.py" "$6" "$read" || fail "caption not shown whole"
}

export XVFB_LOG="$out/e2e-xvfb-$scale.txt"
# Room for the window at twice its size.
export XVFB_SCREEN=$((1280 * scale))x$((1024 * scale))x24
: >"$XVFB_LOG"
start_virtual_screen

# Only the program runs in the decimal-comma locale: the X tools need a
# locale that exists to read window titles. A program that could not even
# reach the X server is started once more (the virtual screen has been seen
# to refuse the very first client); any other early end is a failure.
start_program() {
  QT_SCALE_FACTOR=$scale LC_NUMERIC=ru_RU.UTF-8 "${emulator[@]}" "$program" 2>"$out/e2e-stderr-$scale.txt" &
  pid=$!
  wid=$(wait_for_window "$pid") && return 0
  kill -0 "$pid" 2>/dev/null && fail "the window did not appear"
  return 1
}
if ! start_program; then
  grep -q "could not connect to display" "$out/e2e-stderr-$scale.txt" ||
    fail "the program ended at start: $(cat "$out/e2e-stderr-$scale.txt")"
  echo "the program could not reach the virtual screen; starting it again" >&2
  start_program || fail "the program ended at start twice: $(cat "$out/e2e-stderr-$scale.txt")"
fi

# The plots' images are at (26, 90) 413x317 and (466, 90) 461x317.
left_plot=$(geom 413 317 26 90)
right_plot=$(geom 461 317 466 90)

click_client "$wid" "$(d 758)" "$(d 28)"   # "Выполнить"
pause 1
shot="$out/e2e-after-execute-$scale.png"
screenshot_window "$wid" "$shot"
blue=$(count_pixels "$shot" 00007F "$left_plot")
red=$(count_pixels "$shot" 7F0000 "$right_plot")
echo "dark-blue pixels in the function plot: $blue; dark-red pixels in the error plot: $red"
[ "$blue" -gt $((100 * scale)) ] || fail "no dark-blue curve in the function plot"
[ "$red" -gt $((100 * scale)) ] || fail "no dark-red curve in the error plot"
[ "$(count_pixels "$shot" 00007F "$right_plot")" -eq 0 ] || fail "blue in the error plot"

# Every caption of the top row and both titles, read back whole.
expect_text "$shot" 24 17 28 22 "Xb"
expect_text "$shot" 22 17 203 19 "Xe"
expect_text "$shot" 84 17 383 19 "Число звеньев"
expect_text "$shot" 150 17 574 20 "Отобразить Math.Ln(1+X)"
expect_text "$shot" 73 17 722 20 "Выполнить"
expect_text "$shot" 400 14 38 62 "График Функции"
expect_text "$shot" 440 14 478 62 "График абсолютной ошибки"

# Press on a plot and drag: the orange cursor line follows the pointer and
# the title line reads out the sample under it, worked out independently.
# $1 func|error, $2 left edge of the image, $3 image width, $4 press column,
# $5 release column (columns in window pixels, relative to the image).
drag_and_read() {
  local plot=$1 left=$2 width=$3 from=$4 to=$5 expected cshot
  xdotool mousemove --window "$wid" "$(d $((left + from)))" "$(d 200)" mousedown 1
  pause 0.2
  xdotool mousemove --window "$wid" "$(d $((left + (from + to) / 2)))" "$(d 210)"
  pause 0.2
  xdotool mousemove --window "$wid" "$(d $((left + to)))" "$(d 220)" mouseup 1
  pause 0.5
  cshot="$out/e2e-cursor-$plot-$scale.png"
  screenshot_window "$wid" "$cshot"
  column=$(count_pixels "$cshot" FF7F00 "$(d 1)x$(d 317)+$(d $((left + to)))+$(d 90)")
  echo "orange pixels in the cursor column of the $plot plot: $column"
  [ "$column" -gt $((200 * scale)) ] || fail "no orange cursor line at the release column"
  [ "$(count_pixels "$cshot" FF7F00 "$(d 1)x$(d 317)+$(d $((left + from)))+$(d 90)")" -eq 0 ] ||
    fail "cursor line left behind"
  expected=$(python3 "$here/expected_readout.py" "$plot" 2 -0,4 1 "$((width * scale))" "$((to * scale))")
  # The title line runs from 12 pixels right of the image to its panel's edge.
  expect_text "$cshot" "$((width - 3))" 14 "$((left + 12))" 62 "$expected"
}
drag_and_read func 26 413 124 204
drag_and_read error 466 461 300 90

# -1 as the start of the interval: the error box of the message loop.
xdotool mousemove --window "$wid" "$(d 120)" "$(d 29)" click --repeat 3 1
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 -- "-1"
click_client "$wid" "$(d 758)" "$(d 28)"
box=$(wait_for_named_window 100 "Lnchain") || fail "no error box after -1"
screenshot_window "$box" "$out/e2e-error-box-$scale.png"
xdotool windowfocus --sync "$box" key Return
pause 0.5
! xdotool search --onlyvisible --name "^Lnchain$" >/dev/null 2>&1 || fail "the error box did not close"

# Close the window as a window manager would; the program must end cleanly.
"$close_window" "$wid"
for i in $(seq $((100 * patience))); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the program did not exit after closing its window"
wait "$pid" || fail "exit status $?"
echo "PASS (scale $scale): plots drawn, captions and read-outs read back whole, cursor dragged, error box shown and closed, clean exit"
