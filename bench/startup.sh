#!/usr/bin/env bash
# Start-up time to the first shown window and peak memory at that moment:
# LnChain against the smallest Qt Widgets program (minimal_window), both as
# whole processes on a virtual X screen (Xvfb, the xcb platform).
#
# The time runs from the launch to the MapNotify of the window on the root
# window (an xev listener, so nothing polls while the program starts); the
# peak resident memory is VmHWM of the process read at that moment. Runs of
# the two programs alternate, after one unmeasured warm-up run of each, and
# the medians are compared. The CPU time the process had used by then (all
# its threads, from /proc/<pid>/task/*/schedstat) is printed for orientation:
# on a busy machine it shows how much of the wall time was waiting.
#
#   bench/startup.sh [build-dir]     (default: build/release)
#   STARTUP_RUNS=11                  runs per program
#
# Prints each figure beside its target and ends with "ALL TARGETS MET" or
# "TARGETS MISSED: ...". Exit status 0 when met, 3 when missed, 1 on failure.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$repo/build/release}" && pwd)
runs=${STARTUP_RUNS:-11}
program=$build/LnChain
yardstick=$build/bench/minimal_window
program_title="Вычисление Ln"
yardstick_title="LnChain yardstick window"
# For context only: the empty window with a single label.
labelled=$build/bench/label_window
labelled_title="LnChain one-label window"
for exe in "$program" "$yardstick" "$labelled"; do
  [ -x "$exe" ] || { echo "not built: $exe" >&2; exit 1; }
done

source "$repo/tests/e2e/xsession.sh"
start_virtual_screen
export QT_QPA_PLATFORM=xcb
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
work=$(mktemp -d)
listener_pid=
cleanup() {
  [ -n "$listener_pid" ] && kill "$listener_pid" 2>/dev/null || true
  kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$work" "$XDG_RUNTIME_DIR"
}
trap cleanup EXIT

# Every window mapped on the screen, as xev reports it, line by line.
mkfifo "$work/events"
stdbuf -oL xev -root -event substructure >"$work/events" 2>/dev/null &
listener_pid=$!
exec 3<"$work/events"
sleep 0.5  # xev selects its events right after connecting

# Launches $1, waits for the map of a window whose title contains $2 and
# prints "<milliseconds> <VmHWM kB> <CPU milliseconds>"; the process is then ended.
measure() {
  local exe=$1 title=$2 line wid t0 t1 hwm= key value rest pid cpu task
  t0=$EPOCHREALTIME
  "$exe" 2>>"$work/stderr" &
  pid=$!
  while :; do
    if ! read -r -t 30 line <&3; then
      echo "no window titled '$title' appeared for $exe" >&2
      kill "$pid" 2>/dev/null || true
      return 1
    fi
    [[ $line == MapNotify* ]] || continue
    t1=$EPOCHREALTIME
    while read -r key value rest; do
      [[ $key == VmHWM: ]] && { hwm=$value; break; }
    done </proc/$pid/status
    cpu=0
    for task in /proc/$pid/task/*/schedstat; do
      read -r value rest <"$task" && cpu=$((cpu + value))
    done
    read -r -t 5 line <&3 || continue
    [[ $line =~ window\ (0x[0-9a-fA-F]+) ]] || continue
    wid=${BASH_REMATCH[1]}
    [[ $(xdotool getwindowname "$wid" 2>/dev/null) == *"$title"* ]] && break
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  # $EPOCHREALTIME is seconds with six decimals.
  local us0=${t0/./} us1=${t1/./}
  echo "$(((10#$us1 - 10#$us0) / 1000)).$(printf '%03d' $(((10#$us1 - 10#$us0) % 1000))) $hwm" \
    "$((cpu / 1000000)).$(printf '%03d' $((cpu / 1000 % 1000)))"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

measure "$program" "$program_title" >/dev/null        # warm-up: caches, fonts
measure "$yardstick" "$yardstick_title" >/dev/null
measure "$labelled" "$labelled_title" >/dev/null
: >"$work/program" >"$work/yardstick" >"$work/labelled"
for i in $(seq "$runs"); do
  measure "$program" "$program_title" >>"$work/program"
  measure "$yardstick" "$yardstick_title" >>"$work/yardstick"
  measure "$labelled" "$labelled_title" >>"$work/labelled"
done

p_ms=$(cut -d' ' -f1 "$work/program" | median)
p_kb=$(cut -d' ' -f2 "$work/program" | median)
y_ms=$(cut -d' ' -f1 "$work/yardstick" | median)
y_kb=$(cut -d' ' -f2 "$work/yardstick" | median)
p_cpu=$(cut -d' ' -f3 "$work/program" | median)
y_cpu=$(cut -d' ' -f3 "$work/yardstick" | median)
l_ms=$(cut -d' ' -f1 "$work/labelled" | median)
l_kb=$(cut -d' ' -f2 "$work/labelled" | median)

awk -v runs="$runs" -v lms="$l_ms" -v lkb="$l_kb" -v pms="$p_ms" -v pkb="$p_kb" -v yms="$y_ms" -v ykb="$y_kb" -v pcpu="$p_cpu" -v ycpu="$y_cpu" '
function row(name, figure, target) { printf "  %-46s %22s   %s\n", name, figure, target }
BEGIN {
  printf "\nStart-up to the first shown window, Xvfb (median of %d runs each)\n", runs
  row("LnChain: time to window", sprintf("%.1f ms", pms), "")
  row("minimal Qt Widgets window: time to window", sprintf("%.1f ms", yms), "")
  row("  CPU time used by then: LnChain", sprintf("%.1f ms", pcpu), "")
  row("  CPU time used by then: minimal window", sprintf("%.1f ms", ycpu), sprintf("(ratio %.2f x)", pcpu / ycpu))
  row("LnChain: peak resident memory (VmHWM)", sprintf("%.1f MB", pkb / 1024), "")
  row("minimal window: peak resident memory", sprintf("%.1f MB", ykb / 1024), "")
  row("for context, one-label window / minimal: time", sprintf("%.2f x", lms / yms), "(no target)")
  row("for context, one-label window / minimal: memory", sprintf("%.2f x", lkb / ykb), "(no target)")
  tr = pms / yms; mr = pkb / ykb; missed = ""
  row("start-up time ratio", sprintf("%.2f x", tr), sprintf("%-28s %s", "target <= 1.25 x", tr <= 1.25 ? "met" : "MISSED"))
  row("peak memory ratio", sprintf("%.2f x", mr), sprintf("%-28s %s", "target <= 1.25 x", mr <= 1.25 ? "met" : "MISSED"))
  if (tr > 1.25) missed = "start-up time ratio"
  if (mr > 1.25) missed = missed (missed == "" ? "" : "; ") "peak memory ratio"
  print (missed == "" ? "ALL TARGETS MET" : "TARGETS MISSED: " missed)
  exit (missed == "" ? 0 : 3)
}'
