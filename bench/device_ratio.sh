#!/usr/bin/env bash
# Execute at device pixel ratio 2 against Execute at ratio 1. The ratio is set
# for the whole process (QT_SCALE_FACTOR, which the offscreen platform
# honours), so bench_execute runs as two processes, one per ratio, in
# alternating rounds (bench/execute_runs.sh). At ratio 2 the plots draw into
# bitmaps of four times the pixels; the target is that Execute costs at most
# four times as much there.
#
#   bench/device_ratio.sh [build-dir] [benchmark options]   (default: build/release)
#   DEVICE_RATIO_ROUNDS=3   rounds; DEVICE_RATIO_REPETITIONS=5 repetitions per process
#
# Prints each figure beside its target and ends with "ALL TARGETS MET" or
# "TARGETS MISSED: ...". Exit status 0 when met, 3 when missed, 1 on failure.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
source "$repo/bench/execute_runs.sh"
build=$(cd "${1:-$repo/build/release}" && pwd)
shift $(($# > 0 ? 1 : 0))
rounds=${DEVICE_RATIO_ROUNDS:-3}
repetitions=${DEVICE_RATIO_REPETITIONS:-5}
exe=$build/bench/bench_execute
[ -x "$exe" ] || { echo "not built: $exe" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Only QT_SCALE_FACTOR sets the ratio here.
unset QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING

at_ratio() {
  local ratio=$1
  shift
  execute_run "$work/ratio$ratio" "$repetitions" env QT_SCALE_FACTOR="$ratio" "$exe" "$@"
}
alternate_rounds "$rounds" 1 2 at_ratio "$@"

for ratio in 1 2; do
  [ -s "$work/ratio$ratio" ] || { echo "no Execute measured at ratio $ratio" >&2; exit 1; }
  seen=$(awk '{ print $4 }' "$work/ratio$ratio" | sort -u)
  [ "$seen" = "$ratio" ] || { echo "QT_SCALE_FACTOR=$ratio gave device pixel ratio '$seen'" >&2; exit 1; }
done
size1=$(awk 'NR == 1 { print $2 "x" $3 }' "$work/ratio1")
size2=$(awk 'NR == 1 { print $2 "x" $3 }' "$work/ratio2")
ratio_verdict \
  "Execute at device pixel ratio 2 against ratio 1, offscreen (median CPU time of $(wc -l <"$work/ratio1") repetitions each, $rounds alternating rounds)" \
  "Execute at ratio 2 / at ratio 1" 4 \
  "Execute at ratio 1, plot bitmap $size1" "$(median <"$work/ratio1")" \
  "Execute at ratio 2, plot bitmap $size2" "$(median <"$work/ratio2")"
