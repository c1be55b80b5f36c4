// ln(1 + x) from MPFR alone: correctly rounded to the extended format, and
// precise enough to measure the error of any 64-bit approximation of it. This
// was the whole reference before the fast path and the exact path; it stays
// as the oracle the tests compare the reference with, bit for bit,
// independent of the reference's own arithmetic. It costs two MPFR
// logarithms (64 and at least 320 bits) a point.
#pragma once

#include "reference/CorrectDigits.h"
#include "extended/Extended.h"

#include <mpfr.h>

class TReferenceOracle {
public:
    TReferenceOracle();
    ~TReferenceOracle();
    TReferenceOracle(const TReferenceOracle&) = delete;
    TReferenceOracle& operator=(const TReferenceOracle&) = delete;

    // Takes x; false (and nothing defined) when ln(1 + x) is not a finite real
    // number: x <= -1, or x not finite.
    bool Set(Extended x);
    bool Defined() const { return FDefined; }

    // ln(1 + x) rounded to the nearest extended value, subnormals included,
    // exactly as the 80-bit format would hold the true value.
    Extended Rounded() const { return FRounded; }

    // approx - ln(1 + x), worked out with 320 bits (more for |x| < 1: 320 +
    // -log2 |x|) and rounded to extended.
    Extended ErrorOf(Extended approx) const;

    // The exact floor of -log10 of the relative error: |approx - ln(1 + x)|
    // times 10^j (exact) compared with |ln(1 + x)| for j = 1 to 19, at the
    // same precision.
    TCorrectDigits DigitsOf(Extended approx) const;

private:
    // Sets FDiff = approx - ln(1 + x).
    void Difference(Extended approx) const;

    bool FDefined = false;
    Extended FRounded = 0;
    mpfr_t FX;        // x, exactly (64 bits)
    mpfr_t FPrecise;  // ln(1 + x) to 320 bits or more
    mpfr_t FTarget;   // 64 bits: rounding to the extended format
    mutable mpfr_t FApprox;
    mutable mpfr_t FDiff;
    mutable mpfr_t FScaled;  // FDiff times a power of ten, exactly
};

// Rounds an MPFR number to the nearest extended value, with the exponent range
// and the subnormals of the 80-bit format.
Extended RoundToExtended(mpfr_srcptr value);
