#!/usr/bin/env bash
# Execute at device pixel ratio 2 against Execute at ratio 1. The ratio is a
# property of the whole process (QT_SCALE_FACTOR, which the offscreen platform
# honours), so bench_execute runs as two processes, one per ratio, in
# alternating rounds: each round runs both, the order swapped from round to
# round, so a slower spell of the machine falls on both sides. The medians of
# all repetitions of each side are compared. At ratio 2 the plots draw into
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

# Runs Execute at ratio $1 and appends "<CPU us> <bitmap width> <bitmap height>
# <ratio seen>" per repetition to $work/ratio$1.
run() {
  local ratio=$1 rc=0
  shift
  QT_SCALE_FACTOR=$ratio "$exe" --benchmark_filter='^BM_Execute$' \
    --benchmark_repetitions="$repetitions" --benchmark_out="$work/out.csv" \
    --benchmark_out_format=csv "$@" >"$work/log" 2>&1 || rc=$?
  # Only Execute runs, so the program's own summary misses its other
  # figures (exit status 3); anything else is a failure.
  if ((rc != 0 && rc != 3)); then
    cat "$work/log" >&2
    echo "bench_execute failed at device pixel ratio $ratio (exit status $rc)" >&2
    return 1
  fi
  awk -F, '
    $1 == "name" { for (i = 1; i <= NF; ++i) { gsub(/"/, "", $i); col[$i] = i } next }
    $1 == "\"BM_Execute\"" && col["cpu_time"] {
      scale = $col["time_unit"] == "ns" ? 0.001 : $col["time_unit"] == "ms" ? 1000 : 1
      print $col["cpu_time"] * scale, $col["bitmap_w"], $col["bitmap_h"], $col["ratio"]
    }' "$work/out.csv" >>"$work/ratio$ratio"
}

for round in $(seq "$rounds"); do
  if ((round % 2)); then order="1 2"; else order="2 1"; fi
  for ratio in $order; do
    run "$ratio" "$@"
  done
done

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
for ratio in 1 2; do
  [ -s "$work/ratio$ratio" ] || { echo "no Execute measured at ratio $ratio" >&2; exit 1; }
  seen=$(awk '{ print $4 }' "$work/ratio$ratio" | sort -u)
  [ "$seen" = "$ratio" ] || { echo "QT_SCALE_FACTOR=$ratio gave device pixel ratio '$seen'" >&2; exit 1; }
done
us1=$(cut -d' ' -f1 "$work/ratio1" | median)
us2=$(cut -d' ' -f1 "$work/ratio2" | median)
size1=$(awk 'NR == 1 { print $2 "x" $3 }' "$work/ratio1")
size2=$(awk 'NR == 1 { print $2 "x" $3 }' "$work/ratio2")

awk -v us1="$us1" -v us2="$us2" -v size1="$size1" -v size2="$size2" -v rounds="$rounds" \
  -v reps="$(wc -l <"$work/ratio1")" '
function row(name, figure, target) { printf "  %-46s %22s   %s\n", name, figure, target }
BEGIN {
  printf "\nExecute at device pixel ratio 2 against ratio 1, offscreen (median CPU time of %d repetitions each, %d alternating rounds)\n", reps, rounds
  r = us2 / us1
  row("Execute at ratio 2 / at ratio 1", sprintf("%.2f x", r), sprintf("%-28s %s", "target <= 4.00 x", r <= 4 ? "met" : "MISSED"))
  row("  Execute at ratio 1, plot bitmap " size1, sprintf("%.1f us", us1), "")
  row("  Execute at ratio 2, plot bitmap " size2, sprintf("%.1f us", us2), "")
  print (r <= 4 ? "ALL TARGETS MET" : "TARGETS MISSED: Execute at ratio 2 / at ratio 1")
  exit (r <= 4 ? 0 : 3)
}'
