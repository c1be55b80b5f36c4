// The natural logarithm of both types. The software type's is correctly
// rounded by code of its own; MPFR is only the oracle here: the result must
// equal MPFR's logarithm rounded once to the format, at arguments from every
// region (around 1, where the result is tiny; at the
// edges of its reduction tables; subnormals; the range ends). The x87 path
// takes the C library's logl, which is within one unit in the last place of
// that value and not always on it.
#include "ExtendedTypes.h"

#include "ExtendedMpfr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <type_traits>
#include <vector>

namespace {

using u64 = std::uint64_t;

// ln x correctly rounded to the format, by MPFR at 256 bits and one rounding.
TExtendedBits CorrectlyRounded(TExtendedBits x)
{
    mpfr_t v;
    mpfr_init2(v, 256);
    ext::SetMpfr(v, ext::FromBits<TSoftExtended>(x));
    mpfr_log(v, v, MPFR_RNDN);
    const TExtendedBits result = ext::ToBits(ext::RoundToFormat<TSoftExtended>(v));
    mpfr_clear(v);
    return result;
}

// How many units in the last place apart two normal values are (a large
// number when their signs differ): values of one sign are consecutive in
// (exponent, significand without its integer bit).
u64 UnitsApart(TExtendedBits a, TExtendedBits b)
{
    if ((a.SignExponent ^ b.SignExponent) & ext::kSignBit)
        return ~u64(0);
    const auto position = [](TExtendedBits v) {
        return (static_cast<unsigned __int128>(v.SignExponent & ext::kExponentMask) << 63) +
               (v.Significand - ext::kIntegerBit);
    };
    const unsigned __int128 pa = position(a);
    const unsigned __int128 pb = position(b);
    const unsigned __int128 d = pa > pb ? pa - pb : pb - pa;
    return d > ~u64(0) ? ~u64(0) : static_cast<u64>(d);
}

template <class T> class ExtendedLn : public ::testing::Test {};
TYPED_TEST_SUITE(ExtendedLn, TExtendedTypes, TExtendedTypeNames);

TYPED_TEST(ExtendedLn, FaultsAndExactValues)
{
    using T = TypeParam;
    EXPECT_EQ(Hex(ext::Ln(T(1))), Hex(kZeroBits));
    EXPECT_EQ(Hex(ext::Ln(std::numeric_limits<T>::infinity())), Hex(kInfinityBits));
    EXPECT_THROW(ext::Ln(T(0)), EZeroDivide);
    EXPECT_THROW(ext::Ln(-T(0)), EZeroDivide);
    EXPECT_THROW(ext::Ln(T(-0.5)), EInvalidOp);
    EXPECT_THROW(ext::Ln(-std::numeric_limits<T>::infinity()), EInvalidOp);
    EXPECT_THROW(ext::Ln(std::numeric_limits<T>::quiet_NaN()), EInvalidOp);
}

// The point docs/arithmetic.md names: ln(1 + x) at x = -0.48828125, that is ln of
// 0.51171875 = 131/256, is -0xab83d135dc633301p-64 correctly rounded (the
// true value is -0xab83d135dc633301.7fe66...p-64, just short of the half-way
// point); the x87 path's library gives the next value away from zero.
TYPED_TEST(ExtendedLn, AtMinusHalfPlusAFortyEighthTheTwoPathsDiffer)
{
    using T = TypeParam;
    const T sum = ext::Add(T(1), T(-0.48828125));
    const TExtendedBits correctlyRounded = Negative(Exact(0xab83d135dc633301, -64));
    EXPECT_EQ(Hex(CorrectlyRounded(ext::ToBits(sum))), Hex(correctlyRounded));
    if constexpr (std::is_same_v<T, TSoftExtended>)
        EXPECT_EQ(Hex(ext::Ln(sum)), Hex(correctlyRounded));
    else
        EXPECT_EQ(Hex(ext::Ln(sum)), Hex(Negative(Exact(0xab83d135dc633302, -64))));
}

// Arguments from every region of the format, the same each run.
std::vector<TExtendedBits> Arguments()
{
    std::vector<TExtendedBits> arguments;
    std::mt19937_64 random(16445);
    const u64 top = ext::kIntegerBit;
    // Around 1: 1 ± k·2^-64 and 1 ± random small offsets, where ln x is
    // tiny and must be right relative to its own size.
    for (u64 k = 1; k <= 64; ++k)
    {
        arguments.push_back(Exact(top + k, -63));
        arguments.push_back(Exact(~u64(0) - k + 1, -64));
        arguments.push_back(Exact(top + (random() >> (k - 1)), -63));
        arguments.push_back(Exact(~u64(0) - (random() >> (k - 1)), -64));
    }
    // The edges of the reduction's cells: m = i/256 and (2^16 + j)/2^16
    // around 1, and the halving point √2.
    for (u64 i = 181; i <= 363; ++i)
        for (int d = -2; d <= 2; ++d)
            arguments.push_back(Exact((i << 55) + static_cast<u64>(d), -63));
    for (int j = -300; j <= 300; ++j)
        for (int d = -1; d <= 1; ++d)
            arguments.push_back(Exact((top + (static_cast<u64>(j) << 47)) + static_cast<u64>(d), -63));
    for (int d = -3; d <= 3; ++d)
        arguments.push_back(
            Exact(0xb504f333f9de6484 + static_cast<u64>(d), static_cast<int>(random() % 200) - 100));
    // Subnormals, the range ends, powers of two.
    arguments.push_back(kMinSubnormalBits);
    arguments.push_back(kMinNormalBits);
    arguments.push_back(kMaxBits);
    for (int p = -16445; p < 16384; p += 97)
        arguments.push_back(Exact(1, p));
    // And anywhere.
    for (int n = 0; n < 100000; ++n)
    {
        const int kind = n % 3;
        const unsigned exponent =
            kind == 0 ? 1 + unsigned(random() % 0x7ffe) : 16383 - 8 + unsigned(random() % 16);
        arguments.push_back({random() | top, static_cast<std::uint16_t>(exponent)});
        if (kind == 0)
            arguments.push_back({(random() >> (1 + random() % 63)) | 1, 0});
    }
    return arguments;
}

TYPED_TEST(ExtendedLn, IsCorrectlyRoundedOnTheSoftwarePathAndWithinAUnitOnTheX87)
{
    using T = TypeParam;
    int failures = 0;
    for (const TExtendedBits& x : Arguments())
    {
        const TExtendedBits got = ext::ToBits(ext::Ln(ext::FromBits<T>(x)));
        const TExtendedBits expected = CorrectlyRounded(x);
        const bool right = std::is_same_v<T, TSoftExtended> ? got == expected : UnitsApart(got, expected) <= 1;
        if (!right && failures++ < 10)
            ADD_FAILURE() << "ln " << Hex(x) << ": " << Hex(got) << ", correctly rounded " << Hex(expected);
    }
}

// The exact path alone, which the fast path hands over to only near a
// half-way point: it must give MPFR's rounding everywhere, also when it
// starts too coarse to decide and has to raise its precision (from 64 bits:
// too few to hold even the significand, then 128, then 256).
TEST(SoftExtendedExactLn, IsCorrectlyRoundedAtAnyStartingPrecision)
{
    const std::vector<TExtendedBits> arguments = Arguments();
    int failures = 0;
    for (std::size_t n = 0; n < arguments.size(); n += 7)
    {
        const TExtendedBits& x = arguments[n];
        if (x == ext::ToBits(TSoftExtended(1)))
            continue;
        const TExtendedBits expected = CorrectlyRounded(x);
        for (const int precision : {64, 192})
        {
            const TExtendedBits got = ext::ToBits(ext::ExactLn(ext::FromBits<TSoftExtended>(x), precision));
            if (got != expected && failures++ < 10)
                ADD_FAILURE() << "exact ln " << Hex(x) << " from " << precision << " bits: " << Hex(got)
                              << ", correctly rounded " << Hex(expected);
        }
    }
}

// Arguments whose logarithm lies just beyond a half-way point, worked out by
// hand from the series: for x = 1 - t, -ln x = t + t²/2 + t³/3 + ..., and
// with t = 12·2^-64 the term t²/2 is 4.5 units of the result's last place
// (2^-124), so t³/3 alone decides that the magnitude rounds up; likewise for
// t = 40·2^-64 and 56·2^-64 (12.5 and 24.5 units of 2^-122), and for
// x = 1 + 6·2^-63, where ln x = t - t²/2 + t³/3 with t²/2 = 4.5 units of
// 2^-124 and the magnitude rounds down.
TEST(SoftExtendedExactLn, DecidesNextToAHalfWayPoint)
{
    struct TCase {
        TExtendedBits X;
        TExtendedBits Ln;
    };
    const TCase cases[] = {
        {Exact(~u64(0) - 11, -64), Negative(Exact(0xc000000000000005, -124))},
        {Exact(~u64(0) - 39, -64), Negative(Exact(0xa00000000000000d, -122))},
        {Exact(~u64(0) - 55, -64), Negative(Exact(0xe000000000000019, -122))},
        {Exact(ext::kIntegerBit + 6, -63), Exact(0xbffffffffffffffc, -124)},
    };
    for (const TCase& c : cases)
    {
        const TSoftExtended x = ext::FromBits<TSoftExtended>(c.X);
        EXPECT_EQ(Hex(ext::ExactLn(x)), Hex(c.Ln)) << "exact path, ln " << Hex(c.X);
        EXPECT_EQ(Hex(ext::Ln(x)), Hex(c.Ln)) << "ln " << Hex(c.X);
        EXPECT_EQ(Hex(CorrectlyRounded(c.X)), Hex(c.Ln)) << "MPFR, ln " << Hex(c.X);
    }
}

}  // namespace
