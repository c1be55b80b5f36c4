// atanh of a ratio in fixed point of any width, every step rounded down: the
// series the exact logarithms are built from (the software type's ln x and
// the reference's ln(1 + x)).
#pragma once

#include "extended/BigNatural.h"

#include <cstdint>

namespace ext {

struct TFixedAtanh {
    TBigNatural Value;  // at most atanh(s)·2^bits
    std::uint64_t Terms = 0;
};

// atanh(s)·2^bits for s = numerator/denominator in [0, 1/3], rounded down.
// Every product and quotient is rounded down, so the result is at most the
// true value and short of it by less than:
//   s (one quotient):                          1 unit
//   s² (from the rounded s, s <= 1/3):         2s + 1 < 1.67 units
//   the i-th power s^(2i+1), e_i <= e_(i-1)·s² + s·1.67 + 1:  1.75 units
//   that power over 2i + 1:                    2.75 units
// and the terms left off once a power rounds to zero sum to less than
// 1.75·9/8 < 2 units: over n = Terms terms, less than 2.75·n + 2 units.
TFixedAtanh FixedAtanh(const TBigNatural& numerator, const TBigNatural& denominator, int bits);

// A logarithm in the two parts they are built from, k·ln 2 and ln m: the
// magnitude and the sign of ±kLn2 ± lnM, exactly. A k of zero has kLn2 zero.
struct TSignedFixed {
    TBigNatural Magnitude;
    bool Negative = false;
};
inline TSignedFixed AddLogParts(const TBigNatural& kLn2, bool kNegative, const TBigNatural& lnM, bool mBelowOne)
{
    if (kLn2.IsZero() || kNegative == mBelowOne)
        return {kLn2 + lnM, mBelowOne};
    if (kLn2 >= lnM)
        return {kLn2 - lnM, kNegative};
    return {lnM - kLn2, mBelowOne};
}

}  // namespace ext
