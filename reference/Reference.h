// The reference of lnchain-cli: ln(1 + x) correctly rounded to the extended
// format, the true error of an approximation and its correct digits, at about
// the cost of a table row.
//
// Per x, Set(x), then Rounded(), ErrorOf(approx) and DigitsOf(approx) as often
// as needed. Each answer is the correctly rounded or exact one (the tests
// hold it to MPFR's, bit for bit), but comes from a double word (FastLog1p,
// about 116 correct bits) and a rounding test in the manner of Ziv: when
// every value within the proven error bound rounds to the same 80-bit value,
// that value is the correctly rounded one. Only when it does not, or the question is too close to call
// (a relative error within the bound of a power of ten), does the exact path
// answer (TExactLog1p: integer arithmetic, its precision raised until the
// question is decided); Fallbacks() counts how often.
#pragma once

#include "reference/CorrectDigits.h"
#include "reference/DoubleWord.h"
#include "reference/ExactLog1p.h"
#include "extended/Extended.h"

#include <cstdint>

// How often the exact path answered for the fast path.
struct TReferenceFallbacks {
    // Set: 0 < |x| < 2^-8000 (subnormals included), where x² underflows;
    // every answer for such an x comes from the exact path and is not
    // counted again.
    std::int64_t Tiny = 0;
    // Set: the bound straddles the rounding boundary of ln(1 + x).
    std::int64_t Rounded = 0;
    // ErrorOf: the same for approx - ln(1 + x), which happens where approx
    // agrees with ln(1 + x) to so many bits that the difference has fewer
    // correct bits than the 64 it is rounded to.
    std::int64_t Error = 0;
    // DigitsOf: the relative error within the bound of a power of ten.
    std::int64_t Digits = 0;

    std::int64_t Total() const { return Tiny + Rounded + Error + Digits; }
};

class TReference {
public:
    TReference();
    // The tests' handle on the bound: every decision is taken with the proven
    // error bound made 2^widenBits times larger (0 to 100), so that rows that
    // would pass the rounding tests go to the exact path instead; above 100
    // the bound is infinite and the exact path answers everything.
    explicit TReference(int widenBits);
    static constexpr int kExactOnly = 101;
    ~TReference();
    TReference(const TReference&) = delete;
    TReference& operator=(const TReference&) = delete;

    // Takes x; false (and nothing defined) when ln(1 + x) is not a finite real
    // number: x <= -1, or x not finite.
    bool Set(Extended x);
    bool Defined() const { return FMode != TMode::Undefined; }

    // ln(1 + x) rounded to the nearest extended value, subnormals included.
    Extended Rounded() const { return FRounded; }

    // approx - ln(1 + x), correctly rounded to extended.
    Extended ErrorOf(Extended approx) const;

    // floor(-log10(|approx - ln(1 + x)| / |ln(1 + x)|)) from 0 to 19, exactly;
    // "exact" when approx equals ln(1 + x) (only at x = 0).
    TCorrectDigits DigitsOf(Extended approx) const;

    const TReferenceFallbacks& Fallbacks() const { return FFallbacks; }

private:
    enum class TMode { Undefined, Zero, Fast, Exact };

    // approx - ln(1 + x) as a double word, and a bound on its error.
    ref::TDoubleWord Difference(Extended approx, ref::TReal& bound) const;

    int FWidenBits = 0;
    TMode FMode = TMode::Undefined;
    Extended FX = 0;
    Extended FRounded = 0;
    ref::TDoubleWord FLog;  // ln(1 + x) within FBound
    ref::TReal FBound = 0;  // a bound on |ln(1 + x) - FLog|
    ref::TExactLog1p FExact;  // set to the current x as well
    mutable TReferenceFallbacks FFallbacks;
};
