#include "reference/ReferenceOracle.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// Far more than the 64 bits of the values compared: the difference between a
// 64-bit value and a logarithm keeps its leading bits even when they agree to
// well beyond twice the format's precision.
constexpr mpfr_prec_t kPreciseBits = 320;

// Near 0, ln(1 + x) = x - x²/2 + ...: an approximation equal to x differs
// from it by x²/2, which is |x|/2 of it. So the working precision grows with
// -log2 |x|, or that difference (and the digits it decides) would be lost
// below 2^-320 and misrounded from about 2^-250 on.
mpfr_prec_t PreciseBits(Extended x)
{
    return kPreciseBits + (x == 0 ? 0 : std::max(0, -std::ilogb(x)));
}

// MPFR counts exponents for significands in [1/2, 1): the extended format's
// largest values are below 2^16384 and its smallest subnormal is 2^-16445.
constexpr mpfr_exp_t kExtendedEmax = LDBL_MAX_EXP;
constexpr mpfr_exp_t kExtendedEmin = LDBL_MIN_EXP - LDBL_MANT_DIG + 1;

// MPFR's exponent range narrowed to the extended format's for one rounding.
class TExtendedRange {
public:
    TExtendedRange() : FEmin(mpfr_get_emin()), FEmax(mpfr_get_emax())
    {
        mpfr_set_emin(kExtendedEmin);
        mpfr_set_emax(kExtendedEmax);
    }
    ~TExtendedRange()
    {
        mpfr_set_emin(FEmin);
        mpfr_set_emax(FEmax);
    }
    TExtendedRange(const TExtendedRange&) = delete;
    TExtendedRange& operator=(const TExtendedRange&) = delete;

private:
    mpfr_exp_t FEmin;
    mpfr_exp_t FEmax;
};

}  // namespace

Extended RoundToExtended(mpfr_srcptr value)
{
    mpfr_t target;
    mpfr_init2(target, LDBL_MANT_DIG);
    // First to 64 bits in the wide range, then into the narrow one: the
    // ternary value carried along lets MPFR round a subnormal result
    // correctly, without a second rounding error.
    int ternary = mpfr_set(target, value, MPFR_RNDN);
    Extended result;
    {
        TExtendedRange range;
        ternary = mpfr_check_range(target, ternary, MPFR_RNDN);
        mpfr_subnormalize(target, ternary, MPFR_RNDN);
        result = mpfr_get_ld(target, MPFR_RNDN);
    }
    mpfr_clear(target);
    return result;
}

TReferenceOracle::TReferenceOracle()
{
    mpfr_init2(FX, LDBL_MANT_DIG);
    mpfr_init2(FPrecise, kPreciseBits);
    mpfr_init2(FTarget, LDBL_MANT_DIG);
    mpfr_init2(FApprox, LDBL_MANT_DIG);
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
    FDefined = std::isfinite(x) && x > -1;
    if (!FDefined)
        return false;
    const mpfr_prec_t bits = PreciseBits(x);
    if (mpfr_get_prec(FPrecise) != bits)
    {
        mpfr_set_prec(FPrecise, bits);
        mpfr_set_prec(FDiff, bits);
        mpfr_set_prec(FScaled, bits + 64);  // 10^19 < 2^64: FDiff·10^j is exact
    }
    mpfr_set_ld(FX, x, MPFR_RNDN);  // exact: both have 64 bits
    mpfr_log1p(FPrecise, FX, MPFR_RNDN);
    {
        // Correct rounding straight to the target format.
        TExtendedRange range;
        const int ternary = mpfr_log1p(FTarget, FX, MPFR_RNDN);
        mpfr_subnormalize(FTarget, ternary, MPFR_RNDN);
        FRounded = mpfr_get_ld(FTarget, MPFR_RNDN);
    }
    return true;
}

void TReferenceOracle::Difference(Extended approx) const
{
    mpfr_set_ld(FApprox, approx, MPFR_RNDN);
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
