// ln(1 + x) in integer arithmetic of any width: the reference's exact path.
//
// ln(1 + x) is enclosed in an interval at a chosen precision, every step
// rounded one way and each step's error bound carried along (ExactLog1p.cpp
// derives them); a question is answered when every value of the interval
// gives the same answer, and the precision is doubled until it does. That
// ends: ln(1 + x) of a representable x ≠ 0 is transcendental, so it is never
// a half-way point of a rounding, never approx minus such a point, and its
// relative distance from approx is never a power of ten.
//
// The reference (TReference) asks it what the fast path's double word cannot
// decide, and the fast path's constants (LogConstants) are made with its
// RoundedLn.
#pragma once

#include "reference/CorrectDigits.h"
#include "extended/BigNatural.h"
#include "extended/Extended.h"

#include <cstdint>
#include <optional>

namespace ref {

// ±Magnitude·2^-Scale, and a bound on how far ln(1 + x)·2^Scale may be from
// ±Magnitude, in units of the last place.
struct TLogEnclosure {
    TBigNatural Magnitude;
    bool Negative = false;
    std::uint64_t Error = 0;
    int Scale = 0;
    // The precision asked for: about the number of correct bits relative to
    // |ln(1 + x)|, less the few that the error bound takes.
    int Precision = 0;
};

class TExactLog1p {
public:
    // Takes x: finite, above -1 and not zero.
    void Set(Extended x);

    // ln(1 + x) rounded to the nearest extended value, subnormals included.
    Extended Rounded() const;
    // approx - ln(1 + x) correctly rounded, for a finite approx.
    Extended ErrorOf(Extended approx) const;
    // floor(-log10(|approx - ln(1 + x)| / |ln(1 + x)|)), capped at 19, for a
    // finite approx.
    TCorrectDigits DigitsOf(Extended approx) const;

    // The enclosure at (at least) `precision`, kept for the next questions.
    const TLogEnclosure& Enclosure(int precision) const;

private:
    bool FNegative = false;
    std::uint64_t FSignificand = 0;  // x = ±FSignificand·2^FExponent, top bit set
    int FExponent = 0;
    mutable std::optional<TLogEnclosure> FEnclosure;
};

// A binary number ±Magnitude·2^Exponent.
struct TBinaryNumber {
    TBigNatural Magnitude;
    int Exponent = 0;
    bool Negative = false;
};

// v rounded to nearest (ties to even) to `bits` significant bits, its
// magnitude then of exactly that many bits (zero stays zero).
TBinaryNumber RoundedTo(const TBinaryNumber& v, int bits);

// ln(numerator·2^-fractionBits) rounded to nearest (ties to even) to `bits`
// significant bits; numerator·2^-fractionBits must not be 1.
TBinaryNumber RoundedLn(const TBigNatural& numerator, int fractionBits, int bits);

}  // namespace ref
