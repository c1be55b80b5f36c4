#!/usr/bin/env bash
# One Execute with the software 80-bit type against one Execute on the x87.
# The type is chosen when the program is built, so bench_execute of two
# builds runs as two processes in alternating rounds (bench/execute_runs.sh).
# The target: Execute with the software type takes at most three times as
# long.
#
#   bench/soft_execute.sh [x87-build-dir [soft-build-dir]] [benchmark options]
#                         (default: build/release and build/soft)
#   SOFT_EXECUTE_ROUNDS=3   rounds; SOFT_EXECUTE_REPETITIONS=5 repetitions per process
#
# Prints each figure beside its target and ends with "ALL TARGETS MET" or
# "TARGETS MISSED: ...". Exit status 0 when met, 3 when missed, 1 on failure.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
source "$repo/bench/execute_runs.sh"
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

with_type() {
  local side=$1 build=$hard
  shift
  [ "$side" = x87 ] || build=$soft
  execute_run "$work/$side" "$repetitions" "$build/bench/bench_execute" "$@"
}
alternate_rounds "$rounds" x87 soft with_type "$@"

for side in x87 soft; do
  [ -s "$work/$side" ] || { echo "no Execute measured for $side" >&2; exit 1; }
done
ratio_verdict \
  "Execute with the software 80-bit type against the x87, offscreen (median CPU time of $(wc -l <"$work/x87") repetitions each, $rounds alternating rounds)" \
  "Execute, software type / x87" 3 \
  "Execute on the x87" "$(median <"$work/x87")" \
  "Execute with the software type" "$(median <"$work/soft")"
