#!/usr/bin/env bash
# The same bits on processors without the x87: cross-builds the Qt-free part
# (the extended arithmetic, the computation, the plot, the form's logic, the
# charts, the reference, the shortest texts and their tests) for each target
# named, where Extended is the software type, runs its tests there under
# qemu-user, and compares the computation's results as bit patterns
# (tests/computation/ComputationBits.cpp) with two x86-64 builds of the same
# part, one on the x87, one with the software type forced.
#
#   scripts/cross-test.sh TARGET...     TARGET: aarch64, s390x, ppc64el
#
#   aarch64   64-bit ARM: little-endian, long double is IEEE binary128;
#   s390x     IBM Z: big-endian, binary128: any assumption about byte order;
#   ppc64el   64-bit POWER: long double is IBM's double-double (106 bits):
#             any value that passes through the processor's long double.
#
# Per target:
#   - its test programs (test_extended, test_computation, test_plot, test_form, test_chart,
#     test_reference, test_shortesttext, test_svg) pass
#     under qemu;
#   - LnChainFrac for N = 2 to 8 (the window's and the benchmarks') at a table
#     of points: the same bits as the x87 path and x86-64 with the software type;
#   - BuildSeries over the window's default interval -0.4 .. 1, N = 2 to 8: the
#     same bits as x86-64 with the software type; against the x87 path the
#     abscissas and fractions are the same, and the library logarithm (with the
#     error that follows from it) differs at some points by exactly one unit in
#     the last place, because logl is not correctly rounded. Those points are
#     counted.
#
# Build directories: build/core-x87 and build/core-soft (built once per run,
# whatever the number of targets), build/cross-TARGET. scripts/setup.sh test
# installs what it needs: the cross compilers, qemu-user, GoogleTest's sources
# and the targets' MPFR. Exit status 0 when everything agrees, 1 otherwise,
# 2 for a wrong command line.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: scripts/cross-test.sh TARGET...   (TARGET: aarch64, s390x, ppc64el)" >&2
  exit 2
}
(($#)) || usage
declare -A triples=([aarch64]=aarch64-linux-gnu [s390x]=s390x-linux-gnu [ppc64el]=powerpc64le-linux-gnu)
for target in "$@"; do
  [ -n "${triples[$target]:-}" ] || usage
done

programs=(test_extended test_computation test_plot test_form test_chart test_reference test_shortesttext test_svg computation_bits)
core=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DLNCHAIN_WITH_QT=OFF -DLNCHAIN_BUILD_BENCH=OFF)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
started_all=$SECONDS

# The two x86-64 references, once for all targets.
started=$SECONDS
for type in x87 soft; do
  soft=OFF
  [ "$type" = soft ] && soft=ON
  cmake -S . -B "build/core-$type" "${core[@]}" -DLNCHAIN_SOFT_EXTENDED=$soft >/dev/null
  cmake --build "build/core-$type" -j 2 --target computation_bits
  "build/core-$type/tests/computation/computation_bits" >"$work/$type"
done
echo "x86-64 references (x87, software type): $((SECONDS - started)) s"

# Compares the bits of one target ($2) with the references, all in $1.
compare() {
  python3 - "$1" "$2" <<'EOF'
import sys

work, target = sys.argv[1:]
runs = {name: open(f"{work}/{name}").read().splitlines() for name in ("x87", "soft", target)}
failed = False

def lines(run, kind):
    return [line for line in runs[run] if line.startswith(kind + " ")]

def fields(line):
    return dict(item.split("=", 1) for item in line.split()[1:] if "=" in item)

def check(ok, text):
    global failed
    print(("  agree: " if ok else "  DIFFER: ") + text)
    failed |= not ok

links = list(range(2, 9))

fractions = {run: lines(run, "fraction") for run in runs}
points = len({fields(line)["x"] for line in fractions[target]})
check(sorted({int(fields(line)["N"]) for line in fractions[target]}) == links
      and fractions["x87"] == fractions["soft"] == fractions[target],
      f"LnChainFrac, N = 2..8 at {points} points: {len(fractions[target])} results the same "
      f"on {target}, the x87 and x86-64 with the software type")

series = {run: lines(run, "series") for run in runs}
check(sorted({int(fields(line)["N"]) for line in series[target]}) == links
      and series["soft"] == series[target],
      f"BuildSeries -0.4..1, N = 2..8: {len(series[target])} points of x, fraction, library and error "
      f"the same on {target} and x86-64 with the software type")

def position(bits):
    # Consecutive values of one sign are consecutive in (exponent, significand
    # without the integer bit); the sign bit puts the two signs far apart.
    word, significand = (int(part, 16) for part in bits.split(":"))
    magnitude = ((word & 0x7FFF) << 63) + (significand & ((1 << 63) - 1))
    return -magnitude if word & 0x8000 else magnitude

same_xy = len(series["x87"]) == len(series[target]) > 0
library_apart = []
error_apart = []
for hard, soft in zip(series["x87"], series[target]):
    h, s = fields(hard), fields(soft)
    same_xy &= all(h[key] == s[key] for key in ("N", "i", "x", "fraction"))
    library_apart.append(abs(position(h["library"]) - position(s["library"])))
    error_apart.append(h["error"] != s["error"])
check(same_xy, f"BuildSeries: abscissas and fractions the same on {target} and the x87 path")
differing = sum(1 for d in library_apart if d)
check(bool(library_apart) and max(library_apart) <= 1,
      f"BuildSeries: the library logarithm differs from logl at {differing} of {len(library_apart)} points, "
      "by one unit in the last place at most")
check(all(apart or not e for apart, e in zip(library_apart, error_apart)),
      f"BuildSeries: the error differs only where the library logarithm does ({sum(error_apart)} points)")
print(f"{target}: ALL BITS AGREE" if not failed else f"{target}: BITS DIFFER")
sys.exit(1 if failed else 0)
EOF
}

failures=()
for target in "$@"; do
  started=$SECONDS
  build=build/cross-$target
  echo "=== $target: build ==="
  cmake -S . -B "$build" "${core[@]}" --toolchain cmake/cross-linux-gnu.cmake \
    -DLNCHAIN_CROSS_TRIPLE="${triples[$target]}" -DLNCHAIN_GTEST_SOURCE_DIR=/usr/src/googletest >/dev/null
  cmake --build "$build" -j 2 --target "${programs[@]}"
  built=$((SECONDS - started))

  echo "=== $target: the tests, under qemu ==="
  ctest --test-dir "$build" -j 2 --output-on-failure || failures+=("$target: tests")
  tested=$((SECONDS - started - built))

  echo "=== $target: the computation's bits against the x87 and x86-64 software builds ==="
  # The program runs under the emulator ctest runs the tests with.
  read -ra emulator <<<"$(sed -n 's/^CMAKE_CROSSCOMPILING_EMULATOR:STRING=//p' "$build/CMakeCache.txt" | tr ';' ' ')"
  if "${emulator[@]}" "$build/tests/computation/computation_bits" >"$work/$target"; then
    compare "$work" "$target" || failures+=("$target: bits")
  else
    failures+=("$target: computation_bits failed")
  fi
  echo "$target: $((SECONDS - started)) s (build $built s, tests $tested s)"
done

echo "cross test of $*: $((SECONDS - started_all)) s in all"
if ((${#failures[@]})); then
  printf 'FAILED: %s\n' "${failures[@]}"
  exit 1
fi
echo "ALL TARGETS AGREE"
