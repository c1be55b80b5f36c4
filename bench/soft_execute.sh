#!/usr/bin/env bash
# One Execute with the software 80-bit type against one Execute on the x87.
# The type is chosen when the program is built, so bench_execute of two
# builds runs as two processes in alternating rounds: each round runs both,
# the order swapped from round to round, so a slower spell of the machine
# falls on both sides. The medians of all repetitions of each side are
# compared. The target: Execute with the software type takes at most three
# times as long.
#
#   bench/soft_execute.sh [x87-build-dir [soft-build-dir]] [benchmark options]
#                         (default: build/release and build/soft)
#   SOFT_EXECUTE_ROUNDS=3   rounds; SOFT_EXECUTE_REPETITIONS=5 repetitions per process
#
# Prints each figure beside its target and ends with "ALL TARGETS MET" or
# "TARGETS MISSED: ...". Exit status 0 when met, 3 when missed, 1 on failure.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
dirs=()
while (($#)) && [[ $1 != --* ]]; do
  dirs+=("$1")
  shift
done
hard=$(cd "${dirs[0]:-$repo/build/release}" && pwd)
soft=$(cd "${dirs[1]:-$repo/build/soft}" && pwd)
rounds=${SOFT_EXECUTE_ROUNDS:-3}
repetitions=${SOFT_EXECUTE_REPETITIONS:-5}
for build in "$hard" "$soft"; do
  [ -x "$build/bench/bench_execute" ] || { echo "not built: $build/bench/bench_execute" >&2; exit 1; }
done
grep -q '^LNCHAIN_SOFT_EXTENDED:BOOL=ON' "$soft/CMakeCache.txt" ||
  { echo "$soft is not built with the software type (LNCHAIN_SOFT_EXTENDED)" >&2; exit 1; }
! grep -q '^LNCHAIN_SOFT_EXTENDED:BOOL=ON' "$hard/CMakeCache.txt" ||
  { echo "$hard is built with the software type, not the x87" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The figures are taken at device pixel ratio 1.
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING

# Runs Execute of the build named $1 and appends "<CPU us>" per repetition
# to $work/$1.
run() {
  local side=$1 build rc=0
  shift
  if [ "$side" = x87 ]; then build=$hard; else build=$soft; fi
  "$build/bench/bench_execute" --benchmark_filter='^BM_Execute$' \
    --benchmark_repetitions="$repetitions" --benchmark_out="$work/out.csv" \
    --benchmark_out_format=csv "$@" >"$work/log" 2>&1 || rc=$?
  # Only Execute runs, so the program's own summary misses its other
  # figures (exit status 3); anything else is a failure.
  if ((rc != 0 && rc != 3)); then
    cat "$work/log" >&2
    echo "bench_execute of $build failed (exit status $rc)" >&2
    return 1
  fi
  awk -F, '
    $1 == "name" { for (i = 1; i <= NF; ++i) { gsub(/"/, "", $i); col[$i] = i } next }
    $1 == "\"BM_Execute\"" && col["cpu_time"] {
      scale = $col["time_unit"] == "ns" ? 0.001 : $col["time_unit"] == "ms" ? 1000 : 1
      print $col["cpu_time"] * scale
    }' "$work/out.csv" >>"$work/$side"
}

for round in $(seq "$rounds"); do
  if ((round % 2)); then order="x87 soft"; else order="soft x87"; fi
  for side in $order; do
    run "$side" "$@"
  done
done

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
for side in x87 soft; do
  [ -s "$work/$side" ] || { echo "no Execute measured for $side" >&2; exit 1; }
done
hard_us=$(median <"$work/x87")
soft_us=$(median <"$work/soft")

awk -v hard="$hard_us" -v soft="$soft_us" -v rounds="$rounds" -v reps="$(wc -l <"$work/x87")" '
function row(name, figure, target) { printf "  %-46s %22s   %s\n", name, figure, target }
BEGIN {
  printf "\nExecute with the software 80-bit type against the x87, offscreen (median CPU time of %d repetitions each, %d alternating rounds)\n", reps, rounds
  r = soft / hard
  row("Execute, software type / x87", sprintf("%.2f x", r), sprintf("%-28s %s", "target <= 3.00 x", r <= 3 ? "met" : "MISSED"))
  row("  Execute on the x87", sprintf("%.1f us", hard), "")
  row("  Execute with the software type", sprintf("%.1f us", soft), "")
  print (r <= 3 ? "ALL TARGETS MET" : "TARGETS MISSED: Execute, software type / x87")
  exit (r <= 3 ? 0 : 3)
}'
