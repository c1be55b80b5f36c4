// ln(1 + x) from MPFR: correctly rounded to the extended format, and precise
// enough to measure the error of any 64-bit approximation of it.
#pragma once

#include "platform/Extended.h"

#include <mpfr.h>

#include <string>

// Correct significant digits of an approximation a of r = ln(1 + x):
// floor(-log10(|a - r| / |r|)), from 0 up to 19, the most that a 64-bit
// significand holds (a correctly rounded value always scores 19). "exact" when
// a equals r, which happens only at x = 0 (elsewhere r is irrational); any
// other a scores 0 there.
struct TCorrectDigits {
    bool Exact = false;
    int Count = 0;

    std::string Text() const { return Exact ? "exact" : std::to_string(Count); }
};

inline constexpr int kMaxCorrectDigits = 19;  // floor(64·log10 2)

class TReference {
public:
    TReference();
    ~TReference();
    TReference(const TReference&) = delete;
    TReference& operator=(const TReference&) = delete;

    // Takes x; false (and nothing defined) when ln(1 + x) is not a finite real
    // number: x <= -1, or x not finite.
    bool Set(Extended x);
    bool Defined() const { return FDefined; }

    // ln(1 + x) rounded to the nearest extended value, subnormals included,
    // exactly as the 80-bit format would hold the true value.
    Extended Rounded() const { return FRounded; }

    // approx - ln(1 + x), worked out with 320 bits and rounded to extended.
    Extended ErrorOf(Extended approx) const;

    TCorrectDigits DigitsOf(Extended approx) const;

private:
    // Sets FDiff = approx - ln(1 + x).
    void Difference(Extended approx) const;

    bool FDefined = false;
    Extended FRounded = 0;
    mpfr_t FX;        // x, exactly (64 bits)
    mpfr_t FPrecise;  // ln(1 + x) to 320 bits
    mpfr_t FTarget;   // 64 bits: rounding to the extended format
    mutable mpfr_t FApprox;
    mutable mpfr_t FDiff;
};

// Rounds an MPFR number to the nearest extended value, with the exponent range
// and the subnormals of the 80-bit format.
Extended RoundToExtended(mpfr_srcptr value);
