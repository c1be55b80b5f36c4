#!/usr/bin/env bash
# Builds the benchmarks and runs every one of them. Each target is a ratio to
# a yardstick measured in the same run, so the verdict does not follow the
# speed of the day of a shared machine: the numerics and the window in process
# (Google Benchmark, medians of interleaved repetitions), Execute at device
# pixel ratio 2 against ratio 1 (alternating processes), start-up time and
# memory against the same window built from stock widgets (on a virtual
# screen), and the command-line program's parts where they exist. The page's
# Lighthouse audit is the exception: its targets (an accessibility score of 1.0,
# no illegible text) are absolute, and its speed figures are only shown.
#
# Every part is a program that prints its figures beside their targets and
# ends with "ALL TARGETS MET" or "TARGETS MISSED: ..."; the last lines here
# gather the target lines of all parts and give the overall verdict.
#
#   scripts/bench.sh [benchmark options]     e.g. --benchmark_repetitions=41
#   LNCHAIN_BENCH_BUILD=build/bench          build directory (default build/release,
#                                            the release preset); any other directory
#                                            is configured as a Release build without tests
#   LNCHAIN_BENCH_SOFT_BUILD=build/soft      a build with the software 80-bit type (default
#                                            build/soft, the soft preset): when it exists,
#                                            its Execute is held against the x87 build's
#
# Google Benchmark options go to the in-process parts (bench_computation,
# bench_extended, bench_execute, device_ratio.sh, soft_execute.sh, bench_table).
#
# Exit status: 0 all targets met, 3 some missed, 1 a benchmark failed to run.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
build=${LNCHAIN_BENCH_BUILD:-build/release}
case $build in /*) ;; *) build=$repo/$build ;; esac

# Configured every time, so that targets added since the last run are known.
if [ "$build" = "$repo/build/release" ]; then
  cmake --preset release >/dev/null
elif [ -f "$build/CMakeCache.txt" ]; then
  cmake -S "$repo" -B "$build" >/dev/null
else
  cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLNCHAIN_BUILD_TESTS=OFF >/dev/null
fi
# The programs the parts run. The command-line program's parts are run when
# they exist: bench_table when the build knows it, lnchain-cli for
# bench/render_vs_gnuplot.sh.
targets=(LnChain bench_computation bench_extended bench_execute stock_form minimal_window label_window)
known() { grep -q "/CMakeFiles/$1\.dir$" "$build/CMakeFiles/TargetDirectories.txt"; }
if known bench_table; then targets+=(bench_table); fi
if [ -x bench/render_vs_gnuplot.sh ] && known lnchain-cli; then targets+=(lnchain-cli offscreen_app); fi
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"
for exe in bench/bench_computation bench/bench_execute bench/stock_form bench/minimal_window; do
  [ -x "$build/$exe" ] || { echo "$build/$exe is not built (is LNCHAIN_BUILD_BENCH off?)" >&2; exit 1; }
done

# CPU time of the whole machine (busy, all) in clock ticks, to tell at the end
# how much of it other processes took while the benchmarks ran.
machine_ticks() {
  local label user nice system idle iowait irq softirq steal rest
  read -r label user nice system idle iowait irq softirq steal rest </proc/stat
  echo "$((user + nice + system + irq + softirq + steal)) $((user + nice + system + idle + iowait + irq + softirq + steal))"
}
read -r busy_start all_start < <(machine_ticks)

log=$(mktemp)
targets_met=$(mktemp)
# Qt wants a private runtime folder; without one it warns on every start.
runtime=
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  runtime=$(mktemp -d)
  export XDG_RUNTIME_DIR=$runtime
fi
trap 'rm -f "$log" "$targets_met"; [ -z "$runtime" ] || rm -rf "$runtime"' EXIT
missed=()
broken=0

# Runs one part, shows its output and collects its target lines and verdict.
part() {
  local name=$1 rc verdict
  shift
  echo
  echo "=== $name ==="
  set +e
  "$@" 2>&1 | tee "$log"
  rc=${PIPESTATUS[0]}
  set -e
  grep -E 'target [<>]= ' "$log" | sed "s/^/$name: /" >>"$targets_met" || true
  verdict=$(grep -E '^(ALL TARGETS MET|TARGETS MISSED: )' "$log" | tail -1 || true)
  if [[ $verdict == "TARGETS MISSED: "* ]]; then
    missed+=("$name: ${verdict#TARGETS MISSED: }")
  elif [[ $verdict != "ALL TARGETS MET" || ($rc -ne 0 && $rc -ne 3) ]]; then
    missed+=("$name: did not finish (exit status $rc)")
    broken=1
  fi
}

# The in-process figures are taken at device pixel ratio 1 whatever the
# environment says; device_ratio.sh sets the ratio itself.
part computation "$build/bench/bench_computation" "$@"
part "software type" "$build/bench/bench_extended" "$@"
part window env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS "$build/bench/bench_execute" "$@"
part "device ratio 2" bench/device_ratio.sh "$build" "$@"
# Execute with the software 80-bit type against the x87 needs a build with the
# software type (cmake --preset soft); it runs when there is one.
soft=${LNCHAIN_BENCH_SOFT_BUILD:-build/soft}
case $soft in /*) ;; *) soft=$repo/$soft ;; esac
if [ -f "$soft/CMakeCache.txt" ]; then
  cmake --build "$soft" -j "$(nproc)" --target bench_execute
  part "software Execute" bench/soft_execute.sh "$build" "$soft" "$@"
fi
part start-up bench/startup.sh "$build"
# The command-line program: "table" against printf, "render" against gnuplot.
if [ -x "$build/bench/bench_table" ]; then
  part table "$build/bench/bench_table" "$@"
fi
if [ -x bench/render_vs_gnuplot.sh ]; then
  part render bench/render_vs_gnuplot.sh "$build"
fi
# The page against the soft window, when both are built (scripts/web.sh --build).
if [ -f build/web/web/site/lnchain.wasm ] && [ -x "$soft/bench/bench_execute" ] && [ -x /usr/bin/chromium ]; then
  part page /usr/bin/python3 bench/web_page.py build/web/web/site "$soft"
fi
# Lighthouse on the page (its default mobile preset): an accessibility score of
# 1.0 and no illegible text; Lighthouse as pinned by bench/lighthouse/package-lock.json.
if [ -f build/web/web/site/index.html ] && [ -x /usr/bin/chromium ]; then
  npm ci --prefix bench/lighthouse --no-audit --no-fund >/dev/null
  part lighthouse /usr/bin/python3 bench/lighthouse.py build/web/web/site
fi

echo
echo "=== every target ==="
cat "$targets_met"
# The CPU time of this script's own processes is in the children's line of
# `times`; the rest of the machine's busy time went to other processes.
read -r busy_end all_end < <(machine_ticks)
times >"$log"  # in this shell: a command substitution would report its own subshell
ours=$(awk 'NR == 2 { t = 0; for (i = 1; i <= 2; ++i) { split($i, p, /[ms]/); t += p[1] * 60 + p[2] } print t }' "$log")
awk -v busy=$((busy_end - busy_start)) -v all=$((all_end - all_start)) -v ours="$ours" \
  -v tick="$(getconf CLK_TCK)" 'BEGIN {
  other = all > 0 ? (busy - ours * tick) / all * 100 : 0
  printf "\nOther processes used %.0f %% of the machine'"'"'s CPU time during this run (a quiet machine: about 0 %%).\n", other < 0 ? 0 : other
}'
echo
if ((${#missed[@]} == 0)); then
  echo "ALL TARGETS MET"
  exit 0
fi
summary=$(printf '%s | ' "${missed[@]}")
echo "TARGETS MISSED: ${summary% | }"
((broken)) && exit 1
exit 3
