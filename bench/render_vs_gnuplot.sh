#!/usr/bin/env bash
# One picture job as a whole process: `lnchain-cli render` against gnuplot
# drawing the same two PNG files (bench/gnuplot/job.gp: N = 7 on -0.4 .. 1,
# the library curve, 413 x 317 and 461 x 317 with a grid of 10 divisions,
# labels and axes). The two run alternately, RUNS times each, and the figure
# is the ratio of the median wall times. Target: render <= 0.5 x gnuplot.
# For context, the same is measured for bench/offscreen_app, a Qt Widgets
# program that only starts its application object: the floor under any
# picture drawn with widgets.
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
render() {
  "$cli" render --links 7 --from -0.4 --to 1 --library --function-out "$out/f.png" --error-out "$out/e.png"
}
plot() {
  (cd "$here/gnuplot" && gnuplot -e "LEFT='$out/l.png'; RIGHT='$out/r.png'" job.gp)
}

# One untimed run of each warms the file cache.
render
plot
ours=()
theirs=()
floor=()
for ((i = 0; i < runs; i++)); do
  ours+=("$(time_us render)")
  theirs+=("$(time_us plot)")
  floor+=("$(time_us "$floor_app")")
done
median() { printf '%s\n' "$@" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
m_ours=$(median "${ours[@]}")
m_theirs=$(median "${theirs[@]}")
m_floor=$(median "${floor[@]}")
ratio=$(awk -v a="$m_ours" -v b="$m_theirs" 'BEGIN { printf "%.2f", a / b }')
floor_ratio=$(awk -v a="$m_floor" -v b="$m_theirs" 'BEGIN { printf "%.2f", a / b }')
ms() { awk -v a="$1" 'BEGIN { printf "%.1f", a / 1000 }'; }
met=met
awk -v r="$ratio" 'BEGIN { exit !(r <= 0.5) }' || met=MISSED
echo "One render of the default plots, whole process (median wall time of $runs alternating runs)"
printf '  %-60s %6s x   target <= 0.50 x             %s\n' "render / gnuplot drawing the same two PNG files" "$ratio" "$met"
printf '    %-50s %8s ms\n' "lnchain-cli render --links 7 ... --library" "$(ms "$m_ours")"
printf '    %-50s %8s ms\n' "gnuplot, bench/gnuplot/job.gp" "$(ms "$m_theirs")"
printf '  %-60s %6s x   (no target)\n' "for context: a Qt Widgets program that only starts" "$floor_ratio"
printf '    %-50s %8s ms\n' "bench/offscreen_app" "$(ms "$m_floor")"
if [ "$met" = met ]; then
  echo "ALL TARGETS MET"
else
  echo "TARGETS MISSED: render / gnuplot drawing the same two PNG files"
  exit 3
fi
