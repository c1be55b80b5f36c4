#!/usr/bin/env bash
# Start-up time to the first shown window and peak memory at that moment:
# LnChain against the same window built from stock Qt widgets (stock_form:
# the same controls, font, title and colours, the plot panels empty), all as
# whole processes on a virtual X screen (Xvfb, the xcb platform). For context,
# without a target: the smallest Qt Widgets program (minimal_window, one empty
# window that never draws text) and that window with one label (label_window).
#
# The time runs from the launch to the MapNotify of the window on the root
# window (an xev listener, so nothing polls while the program starts); the
# peak resident memory is VmHWM of the process read at that moment. Runs of
# the programs alternate, after one unmeasured warm-up run of each, and the
# medians are compared. The CPU time the process had used by then (all its
# threads, from /proc/<pid>/task/*/schedstat) is printed for orientation: on a
# busy machine it shows how much of the wall time was waiting.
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
program_title="Вычисление Ln"
# The yardstick carries the program's own title.
stock=$build/bench/stock_form
stock_title="Вычисление Ln"
# For context only: the empty window, and the empty window with a single label.
empty=$build/bench/minimal_window
empty_title="LnChain yardstick window"
labelled=$build/bench/label_window
labelled_title="LnChain one-label window"
for exe in "$program" "$stock" "$empty" "$labelled"; do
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

measure "$program" "$program_title" >/dev/null  # warm-up: caches, fonts
measure "$stock" "$stock_title" >/dev/null
measure "$empty" "$empty_title" >/dev/null
measure "$labelled" "$labelled_title" >/dev/null
: >"$work/program" >"$work/stock" >"$work/empty" >"$work/labelled"
for i in $(seq "$runs"); do
  measure "$program" "$program_title" >>"$work/program"
  measure "$stock" "$stock_title" >>"$work/stock"
  measure "$empty" "$empty_title" >>"$work/empty"
  measure "$labelled" "$labelled_title" >>"$work/labelled"
done

# Median of field $2 (1 milliseconds, 2 kB, 3 CPU milliseconds) of runs $1.
figure() { cut -d' ' -f"$2" "$work/$1" | median; }

awk -v runs="$runs" \
  -v pms="$(figure program 1)" -v pkb="$(figure program 2)" -v pcpu="$(figure program 3)" \
  -v sms="$(figure stock 1)" -v skb="$(figure stock 2)" -v scpu="$(figure stock 3)" \
  -v ems="$(figure empty 1)" -v ekb="$(figure empty 2)" \
  -v lms="$(figure labelled 1)" -v lkb="$(figure labelled 2)" '
function row(name, figure, target) { printf "  %-46s %22s   %s\n", name, figure, target }
function target(name, ratio, limit) {
  row(name, sprintf("%.2f x", ratio), sprintf("%-28s %s", sprintf("target <= %.2f x", limit), ratio <= limit ? "met" : "MISSED"))
  if (ratio > limit) missed = missed (missed == "" ? "" : "; ") name
}
BEGIN {
  printf "\nStart-up to the first shown window, Xvfb (median of %d alternating runs each)\n", runs
  target("start-up time: LnChain / stock-widget form", pms / sms, 1.10)
  row("  LnChain: time to window", sprintf("%.1f ms", pms), "")
  row("  stock-widget form: time to window", sprintf("%.1f ms", sms), "")
  row("  CPU time used by then: LnChain", sprintf("%.1f ms", pcpu), "")
  row("  CPU time used by then: stock-widget form", sprintf("%.1f ms", scpu), sprintf("(ratio %.2f x)", pcpu / scpu))
  target("peak memory: LnChain / stock-widget form", pkb / skb, 1.10)
  row("  LnChain: peak resident memory (VmHWM)", sprintf("%.1f MB", pkb / 1024), "")
  row("  stock-widget form: peak resident memory", sprintf("%.1f MB", skb / 1024), "")
  row("for context: empty window, time / memory", sprintf("%.1f ms / %.1f MB", ems, ekb / 1024), "(no target)")
  row("  LnChain / empty window: time, memory", sprintf("%.2f x, %.2f x", pms / ems, pkb / ekb), "(no target)")
  row("  one-label window / empty: time, memory", sprintf("%.2f x, %.2f x", lms / ems, lkb / ekb), "(no target)")
  print (missed == "" ? "ALL TARGETS MET" : "TARGETS MISSED: " missed)
  exit (missed == "" ? 0 : 3)
}'
