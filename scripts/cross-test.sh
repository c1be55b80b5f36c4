#!/usr/bin/env bash
# The same bits on a processor without the x87: cross-builds the Qt-free part
# (the extended arithmetic, the computation and their tests) for 64-bit ARM,
# where long double has a 113-bit significand and Extended is the software
# type, runs its tests under qemu-aarch64, and compares the computation's
# results as bit patterns (tests/computation/ComputationBits.cpp) with two
# x86-64 builds of the same part, one on the x87, one with the software type
# forced:
#   - LnChainFrac at every N of the window at a table of points: the same bits
#     on all three;
#   - BuildSeries over the window's default interval: the same bits on ARM and
#     on x86-64 with the software type; against the x87 path the abscissas and
#     fractions are the same, and the library logarithm (with the error that
#     follows from it) differs at some points by exactly one unit in the last
#     place, because logl is not correctly rounded. Those points are counted.
#
#   scripts/cross-test.sh        builds, runs, compares (scripts/setup.sh test installs what it needs)
#
# Build directories: build/core-x87, build/core-soft, build/aarch64.
# Exit status 0 when everything agrees, 1 otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."

# What the cross build needs (the cross compiler, qemu, GoogleTest's sources
# and MPFR for arm64) comes with scripts/setup.sh test.
targets=(test_extended test_computation computation_bits)
core=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DLNCHAIN_WITH_QT=OFF -DLNCHAIN_BUILD_BENCH=OFF)
cmake -S . -B build/core-x87 "${core[@]}" -DLNCHAIN_SOFT_EXTENDED=OFF >/dev/null
cmake -S . -B build/core-soft "${core[@]}" -DLNCHAIN_SOFT_EXTENDED=ON >/dev/null
cmake --preset aarch64 >/dev/null
for build in build/core-x87 build/core-soft build/aarch64; do
  cmake --build "$build" --target "${targets[@]}"
done

echo "=== the tests on aarch64, under qemu-aarch64 ==="
ctest --preset aarch64

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/core-x87/tests/computation/computation_bits >"$work/x87"
build/core-soft/tests/computation/computation_bits >"$work/soft"
qemu-aarch64 -L /usr/aarch64-linux-gnu build/aarch64/tests/computation/computation_bits >"$work/aarch64"

echo "=== the computation's bits: x87, x86-64 software, aarch64 software ==="
python3 - "$work" <<'EOF'
import sys

work = sys.argv[1]
runs = {name: open(f"{work}/{name}").read().splitlines() for name in ("x87", "soft", "aarch64")}
failed = False

def lines(run, kind):
    return [line for line in runs[run] if line.startswith(kind + " ")]

def check(ok, text):
    global failed
    print(("  agree: " if ok else "  DIFFER: ") + text)
    failed |= not ok

fractions = {run: lines(run, "fraction") for run in runs}
check(fractions["x87"] == fractions["soft"] == fractions["aarch64"] and fractions["x87"],
      f"LnChainFrac, N = 2..7 at {len(fractions['x87']) // 6} points: "
      f"{len(fractions['x87'])} results the same on all three")

series = {run: lines(run, "series") for run in runs}
check(series["soft"] == series["aarch64"] and series["soft"],
      f"BuildSeries -0.4..1, N = 2..7: {len(series['soft'])} points of x, fraction, library and error "
      "the same on aarch64 and x86-64 with the software type")

def fields(line):
    return dict(item.split("=", 1) for item in line.split()[1:])

def position(bits):
    # Consecutive values of one sign are consecutive in (exponent, significand
    # without the integer bit); the sign bit puts the two signs far apart.
    word, significand = (int(part, 16) for part in bits.split(":"))
    magnitude = ((word & 0x7FFF) << 63) + (significand & ((1 << 63) - 1))
    return -magnitude if word & 0x8000 else magnitude

same_xy = True
library_apart = []
error_apart = []
for hard, soft in zip(series["x87"], series["soft"]):
    h, s = fields(hard), fields(soft)
    same_xy &= h["N"] == s["N"] and h["i"] == s["i"] and h["x"] == s["x"] and h["fraction"] == s["fraction"]
    library_apart.append(abs(position(h["library"]) - position(s["library"])))
    error_apart.append(h["error"] != s["error"])
check(same_xy and len(series["x87"]) == len(series["soft"]),
      "BuildSeries: abscissas and fractions the same on the x87 path and the software type")
differing = sum(1 for d in library_apart if d)
check(max(library_apart) <= 1,
      f"BuildSeries: the library logarithm differs from logl at {differing} of {len(library_apart)} points, "
      "by one unit in the last place at most")
check(all(apart or not e for apart, e in zip(library_apart, error_apart)),
      f"BuildSeries: the error differs only where the library logarithm does ({sum(error_apart)} points)")
print("ALL BITS AGREE" if not failed else "BITS DIFFER")
sys.exit(1 if failed else 0)
EOF
