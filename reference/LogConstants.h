// The constants of the fast ln(1 + x), worked out once on first use by the
// exact path (ExactLog1p) and integer quotients: a short table of logarithms,
// ln 2 in three pieces, the Taylor coefficients 1/k and bounds of the powers
// of ten that decide the correct digits. Each is first rounded to nearest at
// 256 bits and split from there, exactly as the tests' MPFR makes them.
#pragma once

#include "reference/DoubleWord.h"

#include <array>

namespace ref {

// The table's resolution: 2^-8. A significand m in [0.75, 1.5) is taken to
// the nearest c = 1 + i/256, i from -64 to 128.
inline constexpr int kTableBits = 8;
inline constexpr int kFirstIndex = -64;
inline constexpr int kLastIndex = 128;

struct TLogTableEntry {
    // 1/c rounded to 32 significant bits, so that either 32-bit half of a
    // 64-bit significand times it is exact. Exactly 1 for i = 0.
    TReal Reciprocal = 1;
    // -ln(Reciprocal) (≈ ln c), within 1.01·2^-128 of its magnitude.
    TDoubleWord MinusLogReciprocal;
};

// Highest Taylor term of ln(1 + z) that the fast path keeps.
inline constexpr int kTaylorTerms = 14;

struct TLogConstants {
    std::array<TLogTableEntry, kLastIndex - kFirstIndex + 1> Table;
    // ln 2 = Ln2Head + Ln2Middle + Ln2Tail + t, |t| < 2^-160: the first two
    // have 48 significant bits, so k times them is exact for |k| < 2^16.
    TReal Ln2Head = 0;
    TReal Ln2Middle = 0;
    TReal Ln2Tail = 0;
    // (-1)^(k+1)/k for k = 1 to kTaylorTerms (index k; 0 unused) as double
    // words, within 1.01·2^-128 of their magnitude.
    std::array<TDoubleWord, kTaylorTerms + 1> Taylor;
    // 10^-j rounded down and up to 64 bits, j = 0 to 19 (0 and 1 are exact).
    std::array<TReal, 20> TenthPowerBelow;
    std::array<TReal, 20> TenthPowerAbove;
};

const TLogConstants& LogConstants();

}  // namespace ref
