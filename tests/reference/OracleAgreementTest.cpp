// The reference against the MPFR oracle with nothing but Extended values made
// from their bits, so that it runs on every processor (the other tests of
// this folder are written in the x87's long double): random x over the whole
// range, each with approximations from every distance, answered on the fast
// path and again with every question forced onto the exact path.
#include "ReadBack.h"
#include "ReferenceOracle.h"

#include "reference/Reference.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

std::string Hex(Extended v)
{
    const TExtendedBits bits = ext::ToBits(v);
    char text[48];
    std::snprintf(text, sizeof text, "%04x:%016llx", unsigned(bits.SignExponent),
                  static_cast<unsigned long long>(bits.Significand));
    return text;
}

// A finite x of any binade, subnormals included, both signs (those at or
// below -1 are left to the caller).
Extended RandomX(std::mt19937_64& random)
{
    std::uint64_t significand = random();
    // Half of them within 2^±70 of 1, where ln(1 + x) is neither x nor ln x.
    const int exponent = (random() & 1) ? std::uniform_int_distribution<int>(0x3fff - 70, 0x3fff + 70)(random)
                                        : std::uniform_int_distribution<int>(0, 0x7ffe)(random);
    if (exponent != 0)
        significand |= std::uint64_t{1} << 63;
    else
        significand &= ~(std::uint64_t{1} << 63);
    const bool negative = random() & 1;
    return ext::FromBits(TExtendedBits{significand, static_cast<std::uint16_t>(exponent | (negative ? 0x8000 : 0))});
}

// Approximations of ln(1 + x) = rounded: itself, its neighbours a few steps
// away, x (right where x is tiny) and the library logarithm of the rounded
// sum (from every digit count down to none).
std::vector<Extended> Approximations(Extended x, Extended rounded)
{
    std::vector<Extended> approx = {rounded, x};
    Extended up = rounded;
    Extended down = rounded;
    for (int step = 1; step <= 3; ++step)
    {
        up = ext::NextAfter(up, ext::FromBits(TExtendedBits{std::uint64_t{1} << 63, 0x7ffe}));
        down = ext::NextAfter(down, ext::FromBits(TExtendedBits{std::uint64_t{1} << 63, 0xfffe}));
        approx.push_back(up);
        approx.push_back(down);
    }
    try
    {
        approx.push_back(ext::Ln(x + 1));
    }
    catch (const EMathError&)
    {
    }
    return approx;
}

TEST(ReferenceAgreement, FastAndExactPathsEqualTheOracleOnEveryProcessor)
{
    std::mt19937_64 random(20261218);
    TReference fast;
    TReference exact(TReference::kExactOnly);
    TReferenceOracle oracle;
    int rows = 0;
    while (rows < 20000)
    {
        const Extended x = RandomX(random);
        const bool defined = oracle.Set(x);
        ASSERT_EQ(fast.Set(x), defined) << Hex(x);
        ASSERT_EQ(exact.Set(x), defined) << Hex(x);
        if (!defined)
            continue;
        ++rows;
        SCOPED_TRACE("x = " + Hex(x));
        ASSERT_TRUE(SameBits(fast.Rounded(), oracle.Rounded())) << Hex(fast.Rounded()) << " " << Hex(oracle.Rounded());
        ASSERT_TRUE(SameBits(exact.Rounded(), oracle.Rounded())) << Hex(exact.Rounded());
        for (const Extended approx : Approximations(x, oracle.Rounded()))
        {
            SCOPED_TRACE("approximation " + Hex(approx));
            const Extended error = oracle.ErrorOf(approx);
            EXPECT_TRUE(SameBits(fast.ErrorOf(approx), error)) << Hex(fast.ErrorOf(approx)) << " " << Hex(error);
            EXPECT_TRUE(SameBits(exact.ErrorOf(approx), error)) << Hex(exact.ErrorOf(approx)) << " " << Hex(error);
            EXPECT_EQ(fast.DigitsOf(approx), oracle.DigitsOf(approx));
            EXPECT_EQ(exact.DigitsOf(approx), oracle.DigitsOf(approx));
        }
    }
    // Every question of the forced reference went the exact way.
    EXPECT_GE(exact.Fallbacks().Total(), rows);
}

}  // namespace
