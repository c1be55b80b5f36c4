// The fast reference against the oracle (MPFR alone), bit for bit: cases
// built to defeat the double word, which must go to the exact path and say so
// in the fallback counts; the same with a bound weakened on purpose, so that rows the
// proven bound accepts go through the fallback too; a large sample; and the
// digit counts at powers of ten, where the old 53-bit logarithm was wrong.
#include "ReadBack.h"
#include "Sample.h"

#include "computation/TextbookFrac.h"
#include "reference/Reference.h"
#include "ReferenceOracle.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cfloat>
#include <concepts>
#include <limits>
#include <string>
#include <vector>

// Written in the x87's long double, with the C library's functions of it:
// only where that is the processor's format. OracleAgreementTest.cpp runs
// everywhere.
#ifdef LNCHAIN_HAS_X87

namespace {

// The tests work in the fast path's own type, the hardware long double (on
// x86 whichever type Extended is), so that their cases are written and
// checked with the C library and MPFR's long double functions; the
// references take and give Extended, crossing through the bits (exact).
template <class TRef> class TOnReal {
public:
    TOnReal() = default;
    explicit TOnReal(int widenBits) : F(widenBits) {}
    bool Set(ref::TReal x) { return F.Set(ref::ToExtended(x)); }
    ref::TReal Rounded() const { return ref::ToReal(F.Rounded()); }
    ref::TReal ErrorOf(ref::TReal approx) const { return ref::ToReal(F.ErrorOf(ref::ToExtended(approx))); }
    TCorrectDigits DigitsOf(ref::TReal approx) const { return F.DigitsOf(ref::ToExtended(approx)); }
    const TReferenceFallbacks& Fallbacks() const
        requires std::same_as<TRef, TReference>
    {
        return F.Fallbacks();
    }

private:
    TRef F;
};
using TFastReference = TOnReal<TReference>;
using TOracleReference = TOnReal<TReferenceOracle>;

#ifdef LNCHAIN_SOFT_EXTENDED
bool SameBits(ref::TReal a, ref::TReal b)
{
    return ext::ToBits(a) == ext::ToBits(b);
}
#endif

constexpr ref::TReal kLargest = std::numeric_limits<ref::TReal>::max();
constexpr ref::TReal kSmallestSubnormal = std::numeric_limits<ref::TReal>::denorm_min();

std::string Text(ref::TReal value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.21Lg", value);
    return text;
}

// The fallbacks one call added.
TReferenceFallbacks Added(const TReferenceFallbacks& before, const TReferenceFallbacks& after)
{
    return {after.Tiny - before.Tiny, after.Rounded - before.Rounded, after.Error - before.Error,
            after.Digits - before.Digits};
}

// --- cases built to defeat the double word ----------------------------------

// x = ±(2^-63 + k·2^-126), an ulp of 2^-126: x²/2 = 2^-127 + k·2^-189 + ... is
// half an ulp plus a little, and x³/3 = ±2^-189/3 + ..., so
// ln(1 + x) = x - 2^-127 - (k ∓ 1/3)·2^-189 + O(2^-250): beyond the midpoint
// x - 2^-127 by about 2^-189, which is 2^-126 of |ln(1 + x)|, far inside the
// double word's bound. Either way the correctly rounded value is x - 2^-126.
TEST(ReferenceHardCases, TinyXWhereXSquaredOverTwoIsHalfAnUlp)
{
    TFastReference reference;
    TOracleReference oracle;
    for (const int k : {1, 2, 3, 1000})
    {
        for (const ref::TReal sign : {1.0L, -1.0L})
        {
            const ref::TReal x = sign * (0x1p-63L + k * 0x1p-126L);
            SCOPED_TRACE("k = " + std::to_string(k) + ", x = " + Text(x));
            const TReferenceFallbacks before = reference.Fallbacks();
            ASSERT_TRUE(reference.Set(x));
            EXPECT_EQ(Added(before, reference.Fallbacks()).Rounded, 1);
            EXPECT_TRUE(SameBits(reference.Rounded(), x - 0x1p-126L));
            ASSERT_TRUE(oracle.Set(x));
            EXPECT_TRUE(SameBits(oracle.Rounded(), x - 0x1p-126L));
        }
    }
}

// Below 2^-8000 (subnormals included) the fast path does not start: x² would
// underflow. ln(1 + x) = x - x²/2 + ... rounds to x, and x has every digit.
// The error of x itself is x²/2 - x³/3 + ...: these x have few significant
// bits, so x·x/2 is exact where it is normal (the next term is 2^-8000 of it)
// and underflows to +0 where the true value is below half the smallest
// subnormal.
TEST(ReferenceHardCases, TinyAndSubnormalXGoToMpfr)
{
    TFastReference reference;
    for (const ref::TReal x : {kSmallestSubnormal, 3 * kSmallestSubnormal, -5 * kSmallestSubnormal,
                             LDBL_MIN / 2, -LDBL_MIN, LDBL_MIN * 1.5L, 0x1p-8001L, -0x1.8p-8001L})
    {
        SCOPED_TRACE(Text(x));
        const TReferenceFallbacks before = reference.Fallbacks();
        ASSERT_TRUE(reference.Set(x));
        EXPECT_TRUE(SameBits(reference.Rounded(), x));
        EXPECT_TRUE(SameBits(reference.ErrorOf(x), x * x / 2)) << Text(reference.ErrorOf(x));
        EXPECT_EQ(reference.DigitsOf(x).Text(), "19");
        const TReferenceFallbacks added = Added(before, reference.Fallbacks());
        EXPECT_EQ(added.Tiny, 1);
        EXPECT_EQ(added.Total(), 1);
    }
}

struct HardX {
    const char* name;
    ref::TReal x;
};

class ReferenceAtHardX : public testing::TestWithParam<HardX> {};

// At every such x the correctly rounded value comes out as MPFR has it, and
// taking the correctly rounded value as the approximation cancels every bit
// the double word holds: |error| ≤ 2^-64 |ln(1 + x)|, far below its bound, so
// the true error must come from the exact path, while the digits (19) need no more than
// the bound.
TEST_P(ReferenceAtHardX, CorrectlyRoundedValueCancelsEveryBitOfTheDoubleWord)
{
    const ref::TReal x = GetParam().x;
    TFastReference reference;
    TOracleReference oracle;
    ASSERT_TRUE(reference.Set(x));
    ASSERT_TRUE(oracle.Set(x));
    EXPECT_TRUE(SameBits(reference.Rounded(), oracle.Rounded()))
        << Text(reference.Rounded()) << " against " << Text(oracle.Rounded());

    const ref::TReal nearest = oracle.Rounded();
    TReferenceFallbacks before = reference.Fallbacks();
    EXPECT_TRUE(SameBits(reference.ErrorOf(nearest), oracle.ErrorOf(nearest)));
    EXPECT_EQ(Added(before, reference.Fallbacks()).Error, 1);

    before = reference.Fallbacks();
    EXPECT_EQ(reference.DigitsOf(nearest).Text(), "19");
    EXPECT_EQ(oracle.DigitsOf(nearest).Text(), "19");
    EXPECT_EQ(Added(before, reference.Fallbacks()).Total(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReferenceAtHardX,
    testing::Values(
        HardX{"-1 + 2^-64", -1 + 0x1p-64L}, HardX{"-1 + 2^-63", -1 + 0x1p-63L},
        HardX{"-1 + 3 * 2^-64", -1 + 3 * 0x1p-64L}, HardX{"-1 + 2^-20", -1 + 0x1p-20L},
        HardX{"largest", kLargest}, HardX{"largest / 2", kLargest / 2},
        HardX{"smallest of the fast path", 0x1p-8000L}, HardX{"2^-64", 0x1p-64L}, HardX{"-2^-9", -0x1p-9L},
        HardX{"2^-1", 0.5L}, HardX{"-2^-1", -0.5L}, HardX{"2", 2.0L}, HardX{"2^10", 0x1p10L},
        HardX{"2^63", 0x1p63L}, HardX{"2^64", 0x1p64L}, HardX{"2^1000", 0x1p1000L},
        HardX{"2^16383", 0x1p16383L}, HardX{"10^-19", 1e-19L}, HardX{"-10^-5", -1e-5L},
        HardX{"10^-1", 0.1L}, HardX{"10", 10.0L}, HardX{"10^5", 1e5L}, HardX{"10^19", 1e19L},
        HardX{"10^100", 1e100L}, HardX{"10^4000", 1e4000L}, HardX{"10^4932", 1e4932L},
        HardX{"-0.4", -0.4L}, HardX{"1", 1.0L}));

TEST(ReferenceHardCases, ZeroIsExact)
{
    TFastReference reference;
    TOracleReference oracle;
    for (const ref::TReal x : {0.0L, -0.0L})
    {
        ASSERT_TRUE(reference.Set(x));
        ASSERT_TRUE(oracle.Set(x));
        EXPECT_TRUE(SameBits(reference.Rounded(), x));
        for (const ref::TReal approx : {0.0L, -0.0L, 1e-30L, -2.5L})
        {
            SCOPED_TRACE(Text(x) + " with " + Text(approx));
            EXPECT_TRUE(SameBits(reference.ErrorOf(approx), oracle.ErrorOf(approx)));
            EXPECT_EQ(reference.DigitsOf(approx), oracle.DigitsOf(approx));
        }
        EXPECT_EQ(reference.DigitsOf(-0.0L).Text(), "exact");
        EXPECT_EQ(reference.DigitsOf(1e-4000L).Text(), "0");
    }
    EXPECT_EQ(reference.Fallbacks().Total(), 0);
}

// --- digit counts at the powers of ten ---------------------------------------

// floor(-log10(rel)) as the reference worked it out before: log10 of the
// relative error in 53 bits. Kept here to show what the exact count changed.
int DigitsIn53Bits(ref::TReal x, ref::TReal approx)
{
    mpfr_t exact, relative;
    mpfr_init2(exact, 320);
    mpfr_init2(relative, 53);
    mpfr_set_ld(exact, x, MPFR_RNDN);
    mpfr_log1p(exact, exact, MPFR_RNDN);
    mpfr_t difference;
    mpfr_init2(difference, 320);
    mpfr_set_ld(difference, approx, MPFR_RNDN);
    mpfr_sub(difference, difference, exact, MPFR_RNDN);
    mpfr_div(relative, difference, exact, MPFR_RNDN);
    mpfr_abs(relative, relative, MPFR_RNDN);
    mpfr_log10(relative, relative, MPFR_RNDN);
    const double digits = std::floor(-mpfr_get_d(relative, MPFR_RNDN));
    mpfr_clears(exact, relative, difference, static_cast<mpfr_ptr>(nullptr));
    return static_cast<int>(digits);
}

// The approximation of ln(1 + x) just beyond ln(1 + x)·(1 + 10^-j): its
// relative error exceeds 10^-j by less than one step of the 64-bit grid, a
// few parts in 10^17 for j = 3. Found and checked with MPFR at 400 bits.
ref::TReal JustBeyondAPowerOfTen(ref::TReal x, int j)
{
    mpfr_t exact, target, scaled;
    mpfr_inits2(400, exact, target, scaled, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_ld(exact, x, MPFR_RNDN);
    mpfr_log1p(exact, exact, MPFR_RNDN);
    mpfr_ui_pow_ui(scaled, 10, static_cast<unsigned long>(j), MPFR_RNDN);  // 10^j exactly
    mpfr_div(target, exact, scaled, MPFR_RNDN);
    mpfr_add(target, exact, target, MPFR_RNDN);  // ln(1 + x)·(1 + 10^-j)
    ref::TReal approx = mpfr_get_ld(target, MPFR_RNDN);
    const ref::TReal outward = x > 0 ? kLargest : -kLargest;
    for (;;)
    {
        // relative error > 10^-j  <=>  |approx - exact|·10^j > |exact|
        mpfr_set_ld(target, approx, MPFR_RNDN);
        mpfr_sub(target, target, exact, MPFR_RNDN);
        mpfr_ui_pow_ui(scaled, 10, static_cast<unsigned long>(j), MPFR_RNDN);
        mpfr_mul(scaled, target, scaled, MPFR_RNDN);
        if (mpfr_cmpabs(scaled, exact) > 0)
            break;
        approx = std::nextafter(approx, outward);
    }
    mpfr_clears(exact, target, scaled, static_cast<mpfr_ptr>(nullptr));
    return approx;
}

// With a relative error a hair above 10^-j the count is j - 1. In 53 bits
// log10 of it rounds to -j exactly and the old count said j.
TEST(ReferenceDigits, ExactJustAbovePowersOfTen)
{
    TFastReference reference;
    TOracleReference oracle;
    const struct {
        ref::TReal x;
        int j;
    } cases[] = {{1.0L, 3}, {1.0L, 1}, {-0.4L, 2}, {1e10L, 2}, {0.25L, 3}, {-0.99L, 3}};
    for (const auto& c : cases)
    {
        const ref::TReal approx = JustBeyondAPowerOfTen(c.x, c.j);
        SCOPED_TRACE("x = " + Text(c.x) + ", 10^-" + std::to_string(c.j));
        ASSERT_TRUE(reference.Set(c.x));
        ASSERT_TRUE(oracle.Set(c.x));
        EXPECT_EQ(reference.DigitsOf(approx).Count, c.j - 1);
        EXPECT_EQ(oracle.DigitsOf(approx).Count, c.j - 1);
        EXPECT_EQ(DigitsIn53Bits(c.x, approx), c.j);
        // One step back toward ln(1 + x) the error is below 10^-j.
        const ref::TReal inward = std::nextafter(approx, 0.0L);
        EXPECT_EQ(reference.DigitsOf(inward).Count, c.j);
    }
}

// --- the large sample ----------------------------------------------------------

// Approximations of ln(1 + x) from every distance: the library logarithm of
// the rounded sum, the textbook fraction with a few links (from one digit to
// all) and the correctly rounded value (every bit cancels).
std::vector<ref::TReal> Approximations(ref::TReal x, ref::TReal nearest, std::size_t index)
{
    std::vector<ref::TReal> approx = {std::log(x + 1), nearest};
    try
    {
        approx.push_back(ref::ToReal(TextbookLnFrac(static_cast<std::int32_t>(1 + index % 24), ref::ToExtended(x))));
    }
    catch (const EMathError&)
    {
    }
    return approx;
}

// Approximations whose relative error is within a step of the 64-bit grid of
// a power of ten, where the digit count is hardest to decide.
std::vector<ref::TReal> AtAPowerOfTen(ref::TReal nearest, std::size_t index)
{
    const ref::TReal power = std::pow(10.0L, -static_cast<ref::TReal>(1 + index % kMaxCorrectDigits));
    return {nearest + nearest * power, nearest - nearest * power};
}

struct SampleCounts {
    int Tiny = 0;
    int TinyQuestions = 0;  // approximations asked about for those rows
    int Errors = 0;
    int ErrorsFarFromCancelling = 0;  // where |error| ≥ 2^-30 |ln(1 + x)|
    int ErrorFallbacksFar = 0;
    int Digits = 0;  // of the approximations that are not at a power of ten
    int DigitFallbacks = 0;
};

// One approximation: both answers against the oracle's.
void Compare(const TFastReference& reference, const TOracleReference& oracle, ref::TReal approx, bool atAPowerOfTen,
             SampleCounts& counts)
{
    SCOPED_TRACE("approximation " + Text(approx));
    TReferenceFallbacks before = reference.Fallbacks();
    const ref::TReal error = oracle.ErrorOf(approx);
    ASSERT_TRUE(SameBits(reference.ErrorOf(approx), error))
        << Text(reference.ErrorOf(approx)) << " against " << Text(error);
    ++counts.Errors;
    if (std::fabs(error) >= 0x1p-30L * std::fabs(oracle.Rounded()))
    {
        ++counts.ErrorsFarFromCancelling;
        counts.ErrorFallbacksFar += Added(before, reference.Fallbacks()).Error;
    }
    before = reference.Fallbacks();
    ASSERT_EQ(reference.DigitsOf(approx), oracle.DigitsOf(approx));
    if (!atAPowerOfTen)
    {
        ++counts.Digits;
        counts.DigitFallbacks += Added(before, reference.Fallbacks()).Digits;
    }
}

// Every answer of `reference` against the oracle's, bit for bit; stops at
// the first difference.
void CompareWithOracle(TFastReference& reference, const std::vector<ref::TReal>& xs, SampleCounts& counts)
{
    TOracleReference oracle;
    for (std::size_t n = 0; n < xs.size(); ++n)
    {
        const ref::TReal x = xs[n];
        SCOPED_TRACE("x = " + Text(x));
        ASSERT_TRUE(reference.Set(x));
        ASSERT_TRUE(oracle.Set(x));
        ASSERT_TRUE(SameBits(reference.Rounded(), oracle.Rounded()));
        const bool tiny = std::fabs(x) < 0x1p-8000L;
        counts.Tiny += tiny;
        const int before = counts.Errors;
        for (const ref::TReal approx : Approximations(x, oracle.Rounded(), n))
            ASSERT_NO_FATAL_FAILURE(Compare(reference, oracle, approx, false, counts));
        for (const ref::TReal approx : AtAPowerOfTen(oracle.Rounded(), n))
            ASSERT_NO_FATAL_FAILURE(Compare(reference, oracle, approx, true, counts));
        if (tiny)
            counts.TinyQuestions += counts.Errors - before;
    }
}

TEST(ReferenceSample, EqualsTheOracleBitForBit)
{
    const std::vector<ref::TReal> xs = SampleOfX(100000, 2);
    TFastReference reference;
    SampleCounts counts;
    ASSERT_NO_FATAL_FAILURE(CompareWithOracle(reference, xs, counts));
    const TReferenceFallbacks& fallbacks = reference.Fallbacks();
    // The fast path answers almost everything: no row of the sample comes
    // within the bound of a rounding boundary of ln(1 + x) or of a power of
    // ten, and only the true errors of approximations that agree with
    // ln(1 + x) to more than 30 bits need MPFR.
    EXPECT_EQ(fallbacks.Tiny, counts.Tiny);
    EXPECT_EQ(fallbacks.Rounded, 0);
    EXPECT_EQ(counts.ErrorFallbacksFar, 0) << "of " << counts.ErrorsFarFromCancelling;
    EXPECT_GT(counts.ErrorsFarFromCancelling, counts.Errors / 3);
    EXPECT_LE(counts.DigitFallbacks, counts.Digits / 1000);
    RecordProperty("fallbacks", std::to_string(fallbacks.Tiny) + " tiny, " + std::to_string(fallbacks.Rounded) +
                                    " rounded, " + std::to_string(fallbacks.Error) + " error of " +
                                    std::to_string(counts.Errors) + ", " + std::to_string(fallbacks.Digits) +
                                    " digits (" + std::to_string(counts.DigitFallbacks) + " of " +
                                    std::to_string(counts.Digits) + " not at a power of ten)");
}

// With an infinite bound the exact path answers every question: the same
// sample, every answer from integer arithmetic, against MPFR.
TEST(ReferenceSample, ExactPathAloneEqualsTheOracle)
{
    const std::vector<ref::TReal> xs = SampleOfX(100000, 4);
    TFastReference exact(TReference::kExactOnly);
    SampleCounts counts;
    ASSERT_NO_FATAL_FAILURE(CompareWithOracle(exact, xs, counts));
    const TReferenceFallbacks& fallbacks = exact.Fallbacks();
    EXPECT_EQ(fallbacks.Tiny + fallbacks.Rounded, static_cast<std::int64_t>(xs.size()));
    // Every question of a row above 2^-8000 was counted as the exact path's.
    EXPECT_EQ(fallbacks.Error, counts.Errors - counts.TinyQuestions);
    EXPECT_EQ(fallbacks.Digits, counts.Errors - counts.TinyQuestions);
}

// A bound 2^48 times too large declines about half the roundings of
// ln(1 + x) and most true errors; 2^100 times too large (2^-13 of
// |ln(1 + x)|) also many digit counts. Whatever the fast path declines must
// come out of the fallback the same.
TEST(ReferenceSample, WeakenedBoundDeclinesMoreWithTheSameAnswers)
{
    const std::vector<ref::TReal> xs = SampleOfX(20000, 3);
    for (const int widen : {48, 100})
    {
        SCOPED_TRACE("bound 2^" + std::to_string(widen) + " times too large");
        TFastReference weakened(widen);
        SampleCounts counts;
        ASSERT_NO_FATAL_FAILURE(CompareWithOracle(weakened, xs, counts));
        const TReferenceFallbacks& fallbacks = weakened.Fallbacks();
        EXPECT_GT(fallbacks.Rounded, static_cast<int>(xs.size()) / 5);
        EXPECT_GT(fallbacks.Error, counts.Errors / 2);
        if (widen == 100)
        {
            EXPECT_GT(counts.DigitFallbacks, counts.Digits / 100);
        }
    }
}

}  // namespace

#endif  // LNCHAIN_HAS_X87
