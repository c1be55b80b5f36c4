// The exact path against MPFR (the oracle) where it is delicate: arguments
// built next to half-way points of the rounding, the edges of the range
// (tiny, subnormal, near -1, huge), and its own rounded logarithms against
// hand-worked values.
#include "ReferenceOracle.h"

#include "reference/ExactLog1p.h"
#include "reference/Reference.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

// Written in the x87's long double, with the C library's functions of it:
// only where that is the processor's format. OracleAgreementTest.cpp runs
// everywhere.
#ifdef LNCHAIN_HAS_X87

namespace {

std::string Text(ref::TReal value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%La", value);
    return text;
}

bool Same(ref::TReal a, ref::TReal b)
{
    return ext::ToBits(a) == ext::ToBits(b);
}

// Both references in the fast path's type; `exact` takes the exact path for
// every question.
struct TReferences {
    TReference Fast;
    TReference Exact{TReference::kExactOnly};
    TReferenceOracle Oracle;

    void Set(ref::TReal x)
    {
        ASSERT_TRUE(Fast.Set(ref::ToExtended(x)));
        ASSERT_TRUE(Exact.Set(ref::ToExtended(x)));
        ASSERT_TRUE(Oracle.Set(ref::ToExtended(x)));
    }
    ref::TReal Nearest() const { return ref::ToReal(Oracle.Rounded()); }

    // Every answer for x and these approximations, bit for bit.
    void ExpectSameAnswers(const std::vector<ref::TReal>& approximations) const
    {
        EXPECT_TRUE(Same(ref::ToReal(Exact.Rounded()), Nearest()))
            << Text(ref::ToReal(Exact.Rounded())) << " against " << Text(Nearest());
        EXPECT_TRUE(Same(ref::ToReal(Fast.Rounded()), Nearest()));
        for (const ref::TReal approx : approximations)
        {
            SCOPED_TRACE("approximation " + Text(approx));
            const Extended a = ref::ToExtended(approx);
            const ref::TReal error = ref::ToReal(Oracle.ErrorOf(a));
            EXPECT_TRUE(Same(ref::ToReal(Exact.ErrorOf(a)), error))
                << Text(ref::ToReal(Exact.ErrorOf(a))) << " against " << Text(error);
            EXPECT_TRUE(Same(ref::ToReal(Fast.ErrorOf(a)), error));
            EXPECT_EQ(Exact.DigitsOf(a), Oracle.DigitsOf(a));
            EXPECT_EQ(Fast.DigitsOf(a), Oracle.DigitsOf(a));
        }
    }
};

// The nearest value, its neighbours, x itself, zero and approximations at
// every distance down to a relative 10^-19.
std::vector<ref::TReal> ApproximationsOf(ref::TReal x, ref::TReal nearest)
{
    const ref::TReal inf = std::numeric_limits<ref::TReal>::infinity();
    std::vector<ref::TReal> approx = {
        nearest, std::nextafter(nearest, inf), std::nextafter(nearest, -inf), x, 0, std::log1p(x)};
    for (int j = 1; j <= 19; j += 3)
        approx.push_back(nearest + nearest * std::pow(10.0L, -j));
    return approx;
}

// ln(1 + x) = x - c with c = x²/2 - x³/3 + ... > 0 for either sign of x.
// In units u of x's last place, g(x) = c/u; ln(1 + x) lies on a half-way
// point of the 64-bit rounding where g is a half-integer (x and ln(1 + x) in
// the same binade). Stepping x by u moves g by x/(1 + x), so a Newton step
// in whole steps of u lands within |x| of a half-integer: for |x| ≤ 2^-52,
// ln(1 + x) is within 2^-53 ulp of the half-way point, closer than the fast
// path's bound. g from MPFR at 400 bits.
struct THalfWay {
    ref::TReal X;
    long double Offset;   // g(x) - floor(g(x)) - 1/2: tiny
    ref::TReal Expected;  // the rounded value from g alone
};

void GAndOffset(ref::TReal x, int binade, long double& offset, long long& whole)
{
    mpfr_t vx, l, g;
    mpfr_inits2(400, vx, l, g, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_ld(vx, x, MPFR_RNDN);
    mpfr_log1p(l, vx, MPFR_RNDN);
    mpfr_sub(g, vx, l, MPFR_RNDN);
    mpfr_mul_2si(g, g, 63 - binade, MPFR_RNDN);  // over u = 2^(binade - 63)
    mpfr_t floor;
    mpfr_init2(floor, 400);
    mpfr_floor(floor, g);
    whole = mpfr_get_si(floor, MPFR_RNDN);
    mpfr_sub(g, g, floor, MPFR_RNDN);
    mpfr_sub_d(g, g, 0.5, MPFR_RNDN);  // exact: kept apart, so that 1/2 does not swallow it
    offset = mpfr_get_ld(g, MPFR_RNDN);
    mpfr_clears(vx, l, g, floor, static_cast<mpfr_ptr>(nullptr));
}

THalfWay NextToHalfWay(std::mt19937_64& random, int binade, bool negative)
{
    // Away from the binade's ends, so that x ± a few ulps and ln(1 + x) stay
    // in it: bit 62 set for x > 0 (ln(1 + x) < x), clear for x < 0.
    std::uint64_t significand = random() | (std::uint64_t{1} << 63);
    significand = negative ? significand & ~(std::uint64_t{1} << 62) : significand | (std::uint64_t{1} << 62);
    const ref::TReal u = std::ldexp(1.0L, binade - 63);
    ref::TReal x = std::ldexp(static_cast<ref::TReal>(significand), binade - 63) * (negative ? -1 : 1);
    long double offset = 0;  // g - floor(g) - 1/2
    long long whole = 0;
    for (int iteration = 0; iteration < 10; ++iteration)
    {
        GAndOffset(x, binade, offset, whole);
        const long double slope = static_cast<long double>(x / (1 + x));
        const long double steps = std::round(-offset / slope);
        if (steps == 0)
            break;
        x += steps * u;
    }
    GAndOffset(x, binade, offset, whole);
    // ln(1 + x) = x - (whole + 1/2 + offset)·u: the nearer of x - whole·u and
    // x - (whole + 1)·u (for x < 0 the magnitudes grow: the same formula).
    const ref::TReal expected = offset < 0 ? x - whole * u : x - (whole + 1) * u;
    return {x, offset, expected};
}

TEST(ExactLog1p, DecidesNextToHalfWayPoints)
{
    std::mt19937_64 random(11);
    TReferences references;
    int cases = 0;
    for (int binade = -63; binade <= -52; ++binade)
    {
        for (const bool negative : {false, true})
        {
            for (int n = 0; n < 4; ++n)
            {
                const THalfWay h = NextToHalfWay(random, binade, negative);
                SCOPED_TRACE("x = " + Text(h.X) + ", g - floor(g) - 1/2 = " + Text(h.Offset));
                // The construction did its job: within 2^-40 ulp of the half-way point.
                ASSERT_LT(std::fabs(h.Offset), 0x1p-40L);
                ASSERT_NE(h.Offset, 0);
                ASSERT_EQ(std::ilogb(h.X), binade);
                const TReferenceFallbacks before = references.Fast.Fallbacks();
                ASSERT_NO_FATAL_FAILURE(references.Set(h.X));
                EXPECT_TRUE(Same(ref::ToReal(references.Fast.Rounded()), h.Expected));
                EXPECT_TRUE(Same(references.Nearest(), h.Expected));
                references.ExpectSameAnswers(ApproximationsOf(h.X, h.Expected));
                // Too close for the double word: the exact path decided.
                EXPECT_EQ(references.Fast.Fallbacks().Rounded - before.Rounded, 1);
                ++cases;
            }
        }
    }
    EXPECT_EQ(cases, 96);
}

// The edges of the range, each with every kind of approximation.
TEST(ExactLog1p, EdgesOfTheRangeEqualTheOracle)
{
    const ref::TReal largest = std::numeric_limits<ref::TReal>::max();
    const ref::TReal smallest = std::numeric_limits<ref::TReal>::denorm_min();
    const ref::TReal rows[] = {
        // subnormal and tiny: the series in x, relative to x's scale
        smallest,
        -smallest,
        3 * smallest,
        smallest * 0x1p40L,
        -LDBL_MIN / 3,
        LDBL_MIN,
        -LDBL_MIN * 1.75L,
        0x1p-8000L,
        -0x1.fffffffffffffffep-8001L,
        0x1.23456789abcdef01p-5000L,
        -0x1p-100L,
        // where the series meets the reduction: |x| around 2^-8
        0x1.fffffffffffffffep-9L,
        -0x1.fffffffffffffffep-9L,
        0x1p-8L,
        -0x1p-8L,
        0x1.0000000000000002p-8L,
        // just above -1: 1 + x from 2^-64 up
        -1 + 0x1p-64L,
        -1 + 3 * 0x1p-64L,
        -0x1.fffffffffffffffcp-1L,
        -0.75L,
        -0.5L,
        // huge: 1 + x needs thousands of bits, cut to the precision
        0x1p63L,
        0x1.fffffffffffffffep63L,
        0x1p64L,
        1e300L,
        0x1.8p8000L,
        largest / 3,
        largest,
        // ordinary
        1.0L,
        0.5L,
        -0.4L,
        2.0L,
        10.0L,
        0x1.6a09e667f3bcc908p0L,
    };
    TReferences references;
    for (const ref::TReal x : rows)
    {
        SCOPED_TRACE("x = " + Text(x));
        ASSERT_NO_FATAL_FAILURE(references.Set(x));
        references.ExpectSameAnswers(ApproximationsOf(x, references.Nearest()));
    }
}

// Approximations that are not finite numbers keep the answers they always
// had (those of MPFR's arithmetic).
TEST(ExactLog1p, NonFiniteApproximations)
{
    const ref::TReal inf = std::numeric_limits<ref::TReal>::infinity();
    TReferences references;
    for (const ref::TReal x : {0.5L, 0x1p-9000L})
    {
        ASSERT_NO_FATAL_FAILURE(references.Set(x));
        references.ExpectSameAnswers({inf, -inf});
        const Extended nan = ref::ToExtended(std::numeric_limits<ref::TReal>::quiet_NaN());
        EXPECT_EQ(references.Exact.DigitsOf(nan), references.Oracle.DigitsOf(nan));
        EXPECT_EQ(ext::ToBits(references.Exact.ErrorOf(nan)), ext::ToBits(references.Oracle.ErrorOf(nan)));
    }
}

// The rounded logarithms the constants come from, against values known by
// hand: ln 2 = 0x0.b17217f7d1cf79abc9e3b398...; ln(3/2) = 0.405465108108164381978013115464...
TEST(ExactLog1p, RoundedLnOfSmallRatios)
{
    const ref::TBinaryNumber ln2 = ref::RoundedLn(TBigNatural(std::uint64_t{2}), 0, 64);
    EXPECT_FALSE(ln2.Negative);
    EXPECT_EQ(ln2.Magnitude.Low64(), 0xb17217f7d1cf79acu);  // ...ab|c9: rounded up
    EXPECT_EQ(ln2.Exponent, -64);
    const ref::TBinaryNumber ln2to16 = ref::RoundedLn(TBigNatural(std::uint64_t{2}), 0, 16);
    EXPECT_EQ(ln2to16.Magnitude.Low64(), 0xb172u);
    // ln(1/2) = -ln 2, the same magnitude.
    const ref::TBinaryNumber half = ref::RoundedLn(TBigNatural(std::uint64_t{1}), 1, 64);
    EXPECT_TRUE(half.Negative);
    EXPECT_EQ(half.Magnitude, ln2.Magnitude);
    // ln 1.5 = 0x0.67cc8fb2fe612fcc...: 0.405465108108164382 to 19 digits.
    const ref::TBinaryNumber ln15 = ref::RoundedLn(TBigNatural(std::uint64_t{3}), 1, 64);
    const long double value = std::ldexp(static_cast<long double>(ln15.Magnitude.Low64()), ln15.Exponent);
    EXPECT_NEAR(static_cast<double>(value), 0.405465108108164381978, 1e-17);
    EXPECT_EQ(ln15.Magnitude.BitLength(), 64);
}

// Rounding of a binary number: ties to even, carries out of the top.
TEST(ExactLog1p, RoundedToTiesToEven)
{
    const struct {
        std::uint64_t magnitude;
        int bits;
        std::uint64_t expected;
        int exponent;
    } rows[] = {
        {0b1011, 3, 0b110, 1},    // 5.5 -> 6 (tie, to even)
        {0b1001, 3, 0b100, 1},    // 4.5 -> 4 (tie, to even)
        {0b10011, 3, 0b101, 2},   // 4.75 -> 5
        {0b1111, 3, 0b100, 2},    // 7.5 -> 8: a carry out of the top
        {0b101, 5, 0b10100, -2},  // widened exactly
    };
    for (const auto& row : rows)
    {
        const ref::TBinaryNumber r = ref::RoundedTo({TBigNatural(row.magnitude), 0, false}, row.bits);
        EXPECT_EQ(r.Magnitude.Low64(), row.expected) << row.magnitude;
        EXPECT_EQ(r.Exponent, row.exponent) << row.magnitude;
    }
}

}  // namespace

#endif  // LNCHAIN_HAS_X87
