// The sampling rule of the comparison series, one point at a time, for any
// number of points: BuildSeries fills the window's 257 points with it, and a
// table of millions of rows needs no more memory than one row.
//
// step = (Xe - Xb) / (P - 1), x_i = i·step + Xb (the product rounded to
// extended, then the sum), the fraction LnChainFrac(N, x_i), the library
// value ln(x_i + 1) and the error fraction - library, every operation checked.
#pragma once

#include "computation/LnChainFrac.h"
#include "extended/Extended.h"

#include <cstdint>

class TSeriesRule {
public:
    // Throws EOverflow when Xe - Xb overflows.
    TSeriesRule(std::int32_t links, Extended xb, Extended xe, std::int64_t points);

    std::int64_t Points() const { return FPoints; }

    // x_i; throws EOverflow when it leaves the extended range.
    Extended X(std::int64_t i) const { return ext::Add(ext::Mul(static_cast<Extended>(i), FStep), FXb); }

    // The continued fraction at x; its faults pass to the caller.
    Extended Fraction(Extended x) const { return LnChainFrac(FLinks, x); }

    // The library logarithm ln(x + 1) and the error fraction - library;
    // false when they fail (x < -1): the point's library and error are missing.
    // The one way the logarithm fails is a sum x + 1 that is not positive
    // (x = -1 never gets here: the fraction faults there first), and that is
    // tested before it is taken (ext::Ln tests again, a few compares).
    // Nothing else can fault: x + 1 and the
    // difference of a finite fraction and a logarithm of at most 11357 in
    // magnitude cannot overflow. So the checked operations are not needed,
    // and a failing row costs no exception.
    // The fraction is read only after the logarithm: a value held across the
    // call would be stored and loaded again, an 80-bit store more a point.
    bool Library(Extended x, const Extended& fraction, Extended& library, Extended& error) const
    {
        const Extended sum = x + 1;
        if (!(sum > 0))
            return false;
        library = ext::Ln(sum);
        error = fraction - library;
        return true;
    }

private:
    std::int32_t FLinks;
    Extended FXb;
    Extended FStep;
    std::int64_t FPoints;
};
