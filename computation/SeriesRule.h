// The sampling rule of the comparison series, one point at a time, for any
// number of points: BuildSeries fills the window's 257 points with it, and a
// table of millions of rows needs no more memory than one row.
//
// step = (Xe - Xb) / (P - 1), x_i = i·step + Xb (the product rounded to
// extended, then the sum), the fraction LnChainFrac(N, x_i), the library
// value ln(x_i + 1) and the error fraction - library, every operation checked.
#pragma once

#include "computation/LnChainFrac.h"
#include "platform/Extended.h"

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
    // false when either fails (x < -1): the point's library and error are missing.
    bool Library(Extended x, Extended fraction, Extended& library, Extended& error) const
    {
        // x + 1 <= 0 is by far the most common failure; it is caught without
        // an exception, which would cost microseconds a row.
        if (!(x + 1.0L > 0))
            return false;
        try
        {
            library = ext::Ln(ext::Add(x, 1.0L));
            error = ext::Sub(fraction, library);
            return true;
        }
        catch (const EMathError&)
        {
            return false;
        }
    }

private:
    std::int32_t FLinks;
    Extended FXb;
    Extended FStep;
    std::int64_t FPoints;
};
