#!/usr/bin/env bash
# Builds the release preset and runs every benchmark: the numerics and the
# window in process (Google Benchmark, medians of repeated runs), then
# start-up time and memory against a minimal Qt Widgets program on a virtual
# screen. Each part prints its figures beside their targets; the last line
# is the overall verdict: "ALL TARGETS MET" or "TARGETS MISSED: ...".
#
#   scripts/bench.sh [benchmark options]   e.g. --benchmark_repetitions=21
#
# Exit status: 0 all targets met, 3 some missed, 1 a benchmark failed to run.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release
build=build/release
for exe in bench/bench_computation bench/bench_execute bench/minimal_window; do
  [ -x "$build/$exe" ] || { echo "$build/$exe is not built (is LNCHAIN_BUILD_BENCH off?)" >&2; exit 1; }
done

log=$(mktemp)
# Qt wants a private runtime folder; without one it warns on every start.
runtime=
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  runtime=$(mktemp -d)
  export XDG_RUNTIME_DIR=$runtime
fi
trap 'rm -f "$log"; [ -z "$runtime" ] || rm -rf "$runtime"' EXIT
missed=()
broken=0

# Runs one part, shows its output and collects its verdict line.
part() {
  local name=$1 rc verdict
  shift
  echo
  echo "=== $name ==="
  set +e
  "$@" 2>&1 | tee "$log"
  rc=${PIPESTATUS[0]}
  set -e
  verdict=$(grep -E '^(ALL TARGETS MET|TARGETS MISSED: )' "$log" | tail -1 || true)
  if [[ $verdict == "TARGETS MISSED: "* ]]; then
    missed+=("$name: ${verdict#TARGETS MISSED: }")
  elif [[ $verdict != "ALL TARGETS MET" || ( $rc -ne 0 && $rc -ne 3 ) ]]; then
    missed+=("$name: did not finish (exit status $rc)")
    broken=1
  fi
}

part computation "$build/bench/bench_computation" "$@"
part window "$build/bench/bench_execute" "$@"
part start-up bench/startup.sh "$build"

echo
if ((${#missed[@]} == 0)); then
  echo "ALL TARGETS MET"
  exit 0
fi
summary=$(printf '%s | ' "${missed[@]}")
echo "TARGETS MISSED: ${summary% | }"
((broken)) && exit 1
exit 3
