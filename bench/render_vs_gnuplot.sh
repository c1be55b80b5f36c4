#!/usr/bin/env bash
# One picture job as a whole process: `lnchain-cli render` of the default
# plots with N = 7 on -0.4 .. 1 and the library curve, into two files of
# 413 x 317 and 461 x 317, as PNG, SVG and PDF.
#
#   PNG  against bench/offscreen_app, a Qt Widgets program that only starts
#        its application object on the offscreen platform: the floor under any
#        picture drawn with the window's plot code. Target <= 1.25 x.
#   SVG  against gnuplot drawing the same two files with its svg terminal
#        (bench/gnuplot/job.gp, KIND='svg'). Target <= 1.0 x.
#   PDF  against gnuplot's pdfcairo terminal (KIND='pdf'). Target <= 0.8 x.
#
# For context, without a target: the PNG render and the floor against
# gnuplot's pngcairo. All seven run alternately, RUNS times each, and every
# figure is the ratio of the median wall times of one run.
#
#   bench/render_vs_gnuplot.sh BUILD_DIR      (RUNS=21 by default)
#
# gnuplot is the yardstick only: it is installed here when missing, and no
# test needs it.
set -euo pipefail
build=${1:-build/release}
runs=${RUNS:-21}
here=$(cd "$(dirname "$0")" && pwd)
cli="$(cd "$build" && pwd)/lnchain-cli"
floor_app="$(cd "$build" && pwd)/bench/offscreen_app"
for exe in "$cli" "$floor_app"; do
  [ -x "$exe" ] || { echo "$exe is not built" >&2; exit 1; }
done

if ! command -v gnuplot >/dev/null; then
  echo "Installing gnuplot-nox (the yardstick of this benchmark)"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends gnuplot-nox
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Wall time of one run of the command, in microseconds.
time_us() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}
render() {  # render EXTENSION
  "$cli" render --links 7 --from -0.4 --to 1 --library --function-out "$out/f.$1" --error-out "$out/e.$1"
}
plot() {  # plot EXTENSION
  (cd "$here/gnuplot" && gnuplot -e "LEFT='$out/l.$1'; RIGHT='$out/r.$1'; KIND='$1'" job.gp)
}
floor() { "$floor_app"; }

jobs=(render:png floor: plot:png render:svg plot:svg render:pdf plot:pdf)
declare -A times
# One untimed run of each warms the file cache.
for job in "${jobs[@]}"; do
  ${job%%:*} ${job#*:} >/dev/null 2>&1
done
for ((i = 0; i < runs; i++)); do
  for job in "${jobs[@]}"; do
    times[$job]+="$(time_us ${job%%:*} ${job#*:}) "
  done
done
median() { printf '%s\n' $1 | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
declare -A m
for job in "${jobs[@]}"; do
  m[$job]=$(median "${times[$job]}")
done
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
ms() { awk -v a="$1" 'BEGIN { printf "%.1f", a / 1000 }'; }

missed=()
# target LABEL OURS YARDSTICK LIMIT OURS_NAME YARDSTICK_NAME
target() {
  local r met=met
  r=$(ratio "$2" "$3")
  awk -v r="$r" -v t="$4" 'BEGIN { exit !(r <= t) }' || { met=MISSED; missed+=("$1"); }
  printf '  %-60s %6s x   target <= %.2f x             %s\n' "$1" "$r" "$4" "$met"
  printf '    %-50s %8s ms\n' "$5" "$(ms "$2")"
  printf '    %-50s %8s ms\n' "$6" "$(ms "$3")"
}
echo "One render of the default plots, whole process (median wall time of $runs alternating runs)"
target "render PNG / a Qt program that only starts (offscreen)" "${m[render:png]}" "${m[floor:]}" 1.25 \
  "lnchain-cli render --links 7 ... --library, PNG" "bench/offscreen_app"
target "render SVG / gnuplot drawing the same two SVG files" "${m[render:svg]}" "${m[plot:svg]}" 1.00 \
  "lnchain-cli render ..., SVG" "gnuplot, bench/gnuplot/job.gp, svg terminal"
target "render PDF / gnuplot drawing the same two PDF files" "${m[render:pdf]}" "${m[plot:pdf]}" 0.80 \
  "lnchain-cli render ..., PDF" "gnuplot, bench/gnuplot/job.gp, pdfcairo"
printf '  %-60s %6s x   (no target)\n' "for context: render PNG / gnuplot drawing the same two PNGs" \
  "$(ratio "${m[render:png]}" "${m[plot:png]}")"
printf '    %-50s %8s ms\n' "gnuplot, bench/gnuplot/job.gp, pngcairo" "$(ms "${m[plot:png]}")"
printf '  %-60s %6s x   (no target)\n' "for context: the Qt program that only starts / gnuplot PNG" \
  "$(ratio "${m[floor:]}" "${m[plot:png]}")"
if ((${#missed[@]} == 0)); then
  echo "ALL TARGETS MET"
else
  summary=$(printf '%s | ' "${missed[@]}")
  echo "TARGETS MISSED: ${summary% | }"
  exit 3
fi
