#!/usr/bin/env bash
# The window on 64-bit ARM, on the screen: the arm64 build of LnChain (the
# arm64 preset, a cross build) under qemu-aarch64 on a virtual screen, against
# the x86-64 build with the software 80-bit type (the soft preset: the same
# arithmetic and the same correctly rounded logarithm; the x87's logl is not
# correctly rounded, so the x87 build's library and error values may differ
# from them by a unit in the last place).
#
# tests/e2e/window_test.sh runs on each program: "Выполнить" with the default
# inputs in ru_RU.UTF-8, the curves, every caption and both cursor read-outs
# read back by OCR (the read-outs against values worked out independently),
# the error box, a clean exit. Then the screenshots of the two programs are
# compared, after "Выполнить", after each cursor drag, and of the error box:
#   - the two plots, the bitmaps the program draws itself, must be
#     pixel-identical;
#   - the rest of the window (Qt's own controls and labels) and the message
#     box are compared by pixels as well; where Qt draws them differently on
#     the two processors, the window has been matched by the OCR of every
#     caption above, and the script says which of the two it was.
#
# Exit status 0 when everything agrees, 1 on any mismatch, with what differed
# printed. The screenshots, and a picture of the differing pixels where there
# are any, stay in build/arm64-window.
#
#   scripts/arm64-window-test.sh [ARM64-PROGRAM]
#
# ARM64-PROGRAM: an arm64 LnChain built already (scripts/test.sh passes the
# one of the arm64 package, so that the program packaged is the one tested);
# without it the arm64 preset is built (build/arm64/LnChain).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh arm64
out=build/arm64-window
started_all=$SECONDS

started=$SECONDS
cmake --preset soft >/dev/null
cmake --build --preset soft --target LnChain close_window
arm_program=${1:-}
if [ -z "$arm_program" ]; then
  cmake --preset arm64 >/dev/null
  cmake --build --preset arm64
  arm_program=build/arm64/LnChain
fi
[ -x "$arm_program" ] || { echo "not built: $arm_program" >&2; exit 1; }
echo "builds (x86-64 soft, arm64 cross): $((SECONDS - started)) s"

rm -rf "$out"
mkdir -p "$out/soft" "$out/arm64"
failures=()
close_window=build/soft/tests/e2e/close_window

started=$SECONDS
echo "=== the x86-64 window, software type ==="
bash tests/e2e/window_test.sh build/soft/LnChain "$close_window" "$out/soft" ||
  failures+=("the x86-64 window test")
echo "x86-64 window: $((SECONDS - started)) s"

started=$SECONDS
echo "=== the arm64 window, under qemu-aarch64 ==="
# qemu translates the program as it runs: every wait ten times as long.
arm_read_back=true
E2E_EMULATOR=qemu-aarch64 E2E_PATIENCE=10 bash tests/e2e/window_test.sh "$arm_program" "$close_window" "$out/arm64" ||
  { failures+=("the arm64 window test"); arm_read_back=false; }
echo "arm64 window: $((SECONDS - started)) s"

# The plots' images (window_test.sh): the function plot, the error plot.
plots=(413x317+26+90 461x317+466+90)
plot_names=("function plot" "error plot")
qt_drawing_differs=false

# Differing pixels of the images $1 and $2 (whole, or a crop geometry each).
differing_pixels() {
  compare -metric AE "$1" "$2" null: 2>&1 || true
}

# Compares the screenshot $1 (window_test.sh's name) of the two programs; $2
# says whether it holds the plots (the error box does not).
compare_shot() {
  local shot=$1 with_plots=$2 soft="$out/soft/e2e-$1-1.png" arm="$out/arm64/e2e-$1-1.png" i n mask=() box
  if [ ! -f "$soft" ] || [ ! -f "$arm" ]; then
    failures+=("$shot: no screenshot of both windows")
    return
  fi
  if [ "$(identify -format %wx%h "$soft")" != "$(identify -format %wx%h "$arm")" ]; then
    failures+=("$shot: windows of different sizes, $(identify -format %wx%h "$soft") and $(identify -format %wx%h "$arm")")
    return
  fi
  for i in "${!plots[@]}"; do
    $with_plots || break
    n=$(differing_pixels "$soft[${plots[i]}]" "$arm[${plots[i]}]")
    if [ "$n" = 0 ]; then
      echo "$shot, ${plot_names[i]}: pixel-identical"
    else
      failures+=("$shot, ${plot_names[i]}: $n pixels differ")
    fi
    # The plot blacked out for the comparison of the rest.
    IFS=x+ read -r w h x y <<<"${plots[i]}"
    mask+=(-draw "rectangle $x,$y $((x + w - 1)),$((y + h - 1))")
  done
  convert "$soft" -fill black "${mask[@]}" "$out/rest-$shot-soft.png"
  convert "$arm" -fill black "${mask[@]}" "$out/rest-$shot-arm64.png"
  n=$(differing_pixels "$out/rest-$shot-soft.png" "$out/rest-$shot-arm64.png")
  local rest="the rest of the window"
  $with_plots || rest="Qt's message box"
  if [ "$n" = 0 ]; then
    echo "$shot, $rest: pixel-identical"
  elif [[ $n =~ ^[0-9]+$ ]]; then
    compare -lowlight-color black -highlight-color white "$out/rest-$shot-soft.png" "$out/rest-$shot-arm64.png" \
      "$out/differs-$shot.png" || true
    box=$(convert "$out/differs-$shot.png" -format %@ info:)
    echo "$shot, $rest: $n pixels of Qt's drawing differ, within $box ($out/differs-$shot.png)"
    qt_drawing_differs=true
  else
    failures+=("$shot, $rest: $n")
  fi
}
for shot in after-execute cursor-func cursor-error; do
  compare_shot "$shot" true
done
compare_shot error-box false

if $qt_drawing_differs && $arm_read_back; then
  echo "where Qt's drawing differs, every caption and both read-outs of the arm64 window were read back whole by OCR"
  echo "(the message box only by its title)"
fi
echo "arm64 window test: $((SECONDS - started_all)) s in all"
if ((${#failures[@]})); then
  printf 'MISMATCH: %s\n' "${failures[@]}"
  exit 1
fi
echo "THE ARM64 WINDOW AGREES WITH THE X86-64 WINDOW OF THE SOFTWARE TYPE"
