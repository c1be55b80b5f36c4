// The double word of the fast path against ln(1 + x) from MPFR at 400 bits:
// its error must stay within the bound the rounding tests rely on, at the
// places where the evaluation takes another way and over a large sample.
// An error beyond the bound would show as a wrong rounding only once in
// billions of rows; measured directly it shows at once.
#include "Sample.h"

#include "reference/FastLog1p.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cfloat>
#include <limits>

// Written in the x87's long double, with the C library's functions of it:
// only where that is the processor's format. OracleAgreementTest.cpp runs
// everywhere.
#ifdef LNCHAIN_HAS_X87

namespace {

// log2 of |hi + lo - ln(1 + x)| / |ln(1 + x)|, from MPFR.
double ErrorExponent(ref::TReal x, const ref::TDoubleWord& value)
{
    mpfr_t exact, approx, low;
    mpfr_inits2(400, exact, approx, low, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_ld(approx, x, MPFR_RNDN);
    mpfr_log1p(exact, approx, MPFR_RNDN);
    mpfr_set_ld(approx, value.Hi, MPFR_RNDN);
    mpfr_set_ld(low, value.Lo, MPFR_RNDN);
    mpfr_add(approx, approx, low, MPFR_RNDN);
    mpfr_sub(approx, approx, exact, MPFR_RNDN);
    mpfr_div(approx, approx, exact, MPFR_RNDN);
    mpfr_abs(approx, approx, MPFR_RNDN);
    const double exponent = mpfr_zero_p(approx) ? -1000.0 : mpfr_get_d(approx, MPFR_RNDU);
    mpfr_clears(exact, approx, low, static_cast<mpfr_ptr>(nullptr));
    return exponent == -1000.0 ? exponent : std::log2(exponent);
}

// |lo| at most half an ulp of hi: the low word must not hold what belongs to
// the high one, or the rounding test would look at the wrong value.
bool Normalized(const ref::TDoubleWord& value)
{
    return std::fabs(value.Lo) <= std::ldexp(1.0L, std::ilogb(value.Hi) - LDBL_MANT_DIG);
}

struct EdgeCase {
    const char* name;
    ref::TReal x;
};

class FastLog1pEdges : public testing::TestWithParam<EdgeCase> {};

TEST_P(FastLog1pEdges, WithinTheBound)
{
    const ref::TReal x = GetParam().x;
    const ref::TDoubleWord value = ref::FastLog1p(x);
    EXPECT_LE(ErrorExponent(x, value), ref::kFastLog1pBoundExponent) << GetParam().name;
    EXPECT_TRUE(Normalized(value)) << GetParam().name;
}

const ref::TReal kUlpOfOne = std::numeric_limits<ref::TReal>::epsilon();  // 2^-63

INSTANTIATE_TEST_SUITE_P(
    Ways, FastLog1pEdges,
    testing::Values(
        // z = x, no table
        EdgeCase{"smallest of the fast path", ref::kFastLog1pSmallest},
        EdgeCase{"smallest of the fast path, negative", -ref::kFastLog1pSmallest},
        EdgeCase{"2^-63", 0x1p-63L}, EdgeCase{"-2^-63", -0x1p-63L},
        EdgeCase{"largest x of the first entry", 0x1p-9L}, EdgeCase{"-2^-9", -0x1p-9L},
        // first and last entries of the table, the binade changes of 1 + x
        EdgeCase{"just above 2^-9", 0x1p-9L + 0x1p-70L}, EdgeCase{"just below -2^-9", -0x1p-9L - 0x1p-70L},
        EdgeCase{"1 + x just below 1.5", 0.5L - kUlpOfOne}, EdgeCase{"1 + x = 1.5", 0.5L},
        EdgeCase{"1 + x = 0.75", -0.25L}, EdgeCase{"1 + x just below 0.75", -0.25L - kUlpOfOne / 2},
        EdgeCase{"1 + x = 2", 1.0L}, EdgeCase{"1 + x just below 2", 1.0L - kUlpOfOne},
        EdgeCase{"1 + x = 1/2", -0.5L}, EdgeCase{"1 + x just above 1/2", -0.5L + kUlpOfOne / 4},
        // 1 + x far from 1
        EdgeCase{"-1 + 2^-64", -1.0L + 0x1p-64L}, EdgeCase{"-1 + 2^-63", -1.0L + 0x1p-63L},
        EdgeCase{"-0.4", -0.4L}, EdgeCase{"1", 1.0L}, EdgeCase{"3", 3.0L}, EdgeCase{"2^64", 0x1p64L},
        EdgeCase{"2^64 - 1", 0x1p64L - 1}, EdgeCase{"10^20", 1e20L}, EdgeCase{"10^4000", 1e4000L},
        EdgeCase{"largest", std::numeric_limits<ref::TReal>::max()}));

TEST(FastLog1p, WithinTheBoundOverALargeSample)
{
    double worst = -1000;
    ref::TReal worstX = 0;
    int checked = 0;
    for (const ref::TReal x : SampleOfX(100000, 1))
    {
        if (std::fabs(x) < ref::kFastLog1pSmallest)
            continue;
        const ref::TDoubleWord value = ref::FastLog1p(x);
        const double exponent = ErrorExponent(x, value);
        ASSERT_TRUE(Normalized(value)) << static_cast<double>(x);
        if (exponent > worst)
        {
            worst = exponent;
            worstX = x;
        }
        ++checked;
    }
    EXPECT_GT(checked, 80000);
    // The derivation gives 2^-116.7 at worst; the measured error is lower.
    EXPECT_LE(worst, ref::kFastLog1pBoundExponent) << "at x = " << static_cast<double>(worstX);
    RecordProperty("worst_error_log2", std::to_string(worst));
}

}  // namespace

#endif  // LNCHAIN_HAS_X87
