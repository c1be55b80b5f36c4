# Shared by the benchmarks that hold one Execute against another when the two
# sides cannot share a process (bench/device_ratio.sh: the device pixel ratio
# belongs to the process; bench/soft_execute.sh: the type of Extended is
# chosen when the program is built). Sourced, not run.
#
# The two sides run as separate processes in alternating rounds, the order
# swapped from round to round, so that a slower spell of the machine falls on
# both; the medians of all repetitions of each side are compared.

# execute_run FILE REPETITIONS COMMAND... [benchmark options]
# Runs BM_Execute of the bench_execute program COMMAND starts and appends
# "<CPU us> <bitmap width> <bitmap height> <ratio seen>" per repetition to FILE.
execute_run() {
  local file=$1 repetitions=$2 rc=0 csv log
  shift 2
  csv=$(mktemp) log=$(mktemp)
  "$@" --benchmark_filter='^BM_Execute$' --benchmark_repetitions="$repetitions" \
    --benchmark_out="$csv" --benchmark_out_format=csv >"$log" 2>&1 || rc=$?
  # Only Execute runs, so the program's own summary misses its other
  # figures (exit status 3); anything else is a failure.
  if ((rc != 0 && rc != 3)); then
    cat "$log" >&2
    echo "$* failed (exit status $rc)" >&2
    rm -f "$csv" "$log"
    return 1
  fi
  awk -F, '
    $1 == "name" { for (i = 1; i <= NF; ++i) { gsub(/"/, "", $i); col[$i] = i } next }
    $1 == "\"BM_Execute\"" && col["cpu_time"] {
      scale = $col["time_unit"] == "ns" ? 0.001 : $col["time_unit"] == "ms" ? 1000 : 1
      print $col["cpu_time"] * scale, $col["bitmap_w"], $col["bitmap_h"], $col["ratio"]
    }' "$csv" >>"$file"
  rm -f "$csv" "$log"
}

# alternate_rounds ROUNDS SIDE1 SIDE2 FUNCTION [benchmark options]
# Calls FUNCTION SIDE [options] for both sides in every round, the order
# swapped from round to round.
alternate_rounds() {
  local rounds=$1 first=$2 second=$3 function=$4 round
  shift 4
  for round in $(seq "$rounds"); do
    local order=("$first" "$second")
    ((round % 2)) || order=("$second" "$first")
    "$function" "${order[0]}" "$@"
    "$function" "${order[1]}" "$@"
  done
}

# The median of the numbers of the first column on standard input.
median() {
  cut -d' ' -f1 | sort -g |
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# ratio_verdict HEADING NAME TARGET LABEL1 US1 LABEL2 US2
# Prints US2 / US1 beside its target (at most TARGET) and the two medians,
# then "ALL TARGETS MET" or "TARGETS MISSED: NAME"; returns 0 when met, 3
# when missed.
ratio_verdict() {
  awk -v heading="$1" -v name="$2" -v target="$3" -v label1="$4" -v us1="$5" -v label2="$6" -v us2="$7" '
function row(name, figure, target) { printf "  %-46s %22s   %s\n", name, figure, target }
BEGIN {
  printf "\n%s\n", heading
  r = us2 / us1
  row(name, sprintf("%.2f x", r), sprintf("%-28s %s", sprintf("target <= %.2f x", target), r <= target ? "met" : "MISSED"))
  row("  " label1, sprintf("%.1f us", us1), "")
  row("  " label2, sprintf("%.1f us", us2), "")
  print (r <= target ? "ALL TARGETS MET" : "TARGETS MISSED: " name)
  exit (r <= target ? 0 : 3)
}'
}
