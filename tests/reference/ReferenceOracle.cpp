#include "ReferenceOracle.h"

#include "ExtendedMpfr.h"

#include <algorithm>
#include <cmath>

namespace {

// Far more than the 64 bits of the values compared: the difference between a
// 64-bit value and a logarithm keeps its leading bits even when they agree to
// well beyond twice the format's precision.
constexpr mpfr_prec_t kPreciseBits = 320;
// The format's precision.
constexpr mpfr_prec_t kFormatBits = 64;

// Near 0, ln(1 + x) = x - x²/2 + ...: an approximation equal to x differs
// from it by x²/2, which is |x|/2 of it. So the working precision grows with
// -log2 |x|, or that difference (and the digits it decides) would be lost
// below 2^-320 and misrounded from about 2^-250 on. x is the exact MPFR copy
// of the argument (MPFR's exponent is one more than log2 of its leading bit).
mpfr_prec_t PreciseBits(mpfr_srcptr x)
{
    return kPreciseBits + (mpfr_zero_p(x) ? 0 : std::max<mpfr_prec_t>(0, 1 - mpfr_get_exp(x)));
}

}  // namespace

Extended RoundToExtended(mpfr_srcptr value)
{
    return ext::RoundToFormat(value);
}

TReferenceOracle::TReferenceOracle()
{
    mpfr_init2(FX, kFormatBits);
    mpfr_init2(FPrecise, kPreciseBits);
    mpfr_init2(FTarget, kFormatBits);
    mpfr_init2(FApprox, kFormatBits);
    mpfr_init2(FDiff, kPreciseBits);
    mpfr_init2(FScaled, kPreciseBits + 64);
}

TReferenceOracle::~TReferenceOracle()
{
    mpfr_clear(FX);
    mpfr_clear(FPrecise);
    mpfr_clear(FTarget);
    mpfr_clear(FApprox);
    mpfr_clear(FDiff);
    mpfr_clear(FScaled);
}

bool TReferenceOracle::Set(Extended x)
{
    FDefined = ext::IsFinite(x) && x > -1;
    if (!FDefined)
        return false;
    ext::SetMpfr(FX, x);  // exact: both have 64 bits
    const mpfr_prec_t bits = PreciseBits(FX);
    if (mpfr_get_prec(FPrecise) != bits)
    {
        mpfr_set_prec(FPrecise, bits);
        mpfr_set_prec(FDiff, bits);
        mpfr_set_prec(FScaled, bits + 64);  // 10^19 < 2^64: FDiff·10^j is exact
    }
    mpfr_log1p(FPrecise, FX, MPFR_RNDN);
    {
        // Correct rounding straight to the target format.
        ext::TMpfrFormatRange range;
        const int ternary = mpfr_log1p(FTarget, FX, MPFR_RNDN);
        mpfr_subnormalize(FTarget, ternary, MPFR_RNDN);
        FRounded = ext::GetMpfr(FTarget);
    }
    return true;
}

void TReferenceOracle::Difference(Extended approx) const
{
    ext::SetMpfr(FApprox, approx);
    mpfr_sub(FDiff, FApprox, FPrecise, MPFR_RNDN);
}

Extended TReferenceOracle::ErrorOf(Extended approx) const
{
    Difference(approx);
    return RoundToExtended(FDiff);
}

TCorrectDigits TReferenceOracle::DigitsOf(Extended approx) const
{
    Difference(approx);
    // ln(1 + x) is irrational for x ≠ 0: a zero difference there only says
    // that the relative error is below the working precision.
    if (mpfr_zero_p(FDiff))
        return mpfr_zero_p(FX) ? TCorrectDigits{true, 0} : TCorrectDigits{false, kMaxCorrectDigits};
    if (mpfr_zero_p(FPrecise))
        return {false, 0};
    // rel <= 10^-j exactly when |diff|·10^j <= |ln(1 + x)|; the count is the
    // largest such j. The products are exact, and diff is within
    // 2^-(PreciseBits - 1) |r| of the true difference; near 10^-19 that is
    // below 2^-255 of it, so only a relative error within 2^-250 of a power of
    // ten could be misjudged.
    int count = 0;
    unsigned long power = 1;
    for (int j = 1; j <= kMaxCorrectDigits; ++j)
    {
        power *= 10;
        mpfr_mul_ui(FScaled, FDiff, power, MPFR_RNDN);
        if (mpfr_cmpabs(FScaled, FPrecise) > 0)
            break;
        count = j;
    }
    return {false, count};
}
