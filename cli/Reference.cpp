#include "cli/Reference.h"

#include <cfloat>
#include <cmath>

namespace {

// Far more than the 64 bits of the values compared: the difference between a
// 64-bit value and a logarithm keeps its leading bits even when they agree to
// well beyond twice the format's precision.
constexpr mpfr_prec_t kPreciseBits = 320;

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

TReference::TReference()
{
    mpfr_init2(FX, LDBL_MANT_DIG);
    mpfr_init2(FPrecise, kPreciseBits);
    mpfr_init2(FTarget, LDBL_MANT_DIG);
    mpfr_init2(FApprox, LDBL_MANT_DIG);
    mpfr_init2(FDiff, kPreciseBits);
}

TReference::~TReference()
{
    mpfr_clear(FX);
    mpfr_clear(FPrecise);
    mpfr_clear(FTarget);
    mpfr_clear(FApprox);
    mpfr_clear(FDiff);
}

bool TReference::Set(Extended x)
{
    FDefined = std::isfinite(x) && x > -1;
    if (!FDefined)
        return false;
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

void TReference::Difference(Extended approx) const
{
    mpfr_set_ld(FApprox, approx, MPFR_RNDN);
    mpfr_sub(FDiff, FApprox, FPrecise, MPFR_RNDN);
}

Extended TReference::ErrorOf(Extended approx) const
{
    Difference(approx);
    return RoundToExtended(FDiff);
}

TCorrectDigits TReference::DigitsOf(Extended approx) const
{
    Difference(approx);
    if (mpfr_zero_p(FDiff))
        return {true, 0};
    if (mpfr_zero_p(FPrecise))
        return {false, 0};
    // log10 of the relative error; 53 bits are plenty for its integer part.
    mpfr_t relative;
    mpfr_init2(relative, 53);
    mpfr_div(relative, FDiff, FPrecise, MPFR_RNDN);
    mpfr_abs(relative, relative, MPFR_RNDN);
    mpfr_log10(relative, relative, MPFR_RNDN);
    const double digits = std::floor(-mpfr_get_d(relative, MPFR_RNDN));
    mpfr_clear(relative);
    if (digits < 0)
        return {false, 0};
    if (digits > kMaxCorrectDigits)
        return {false, kMaxCorrectDigits};
    return {false, static_cast<int>(digits)};
}
