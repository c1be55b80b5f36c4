// Decimal digits, reading numbers and the hexadecimal form, for both types:
// the cases where rounding decides (ties at the last digit, the subnormal
// boundary, overflow) with values worked out by hand or taken from MPFR.
#include "ExtendedTypes.h"

#include "platform/ExtendedMpfr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

constexpr std::uint64_t kOnes = ~std::uint64_t(0);

template <class T> class ExtendedText : public ::testing::Test {};
TYPED_TEST_SUITE(ExtendedText, TExtendedTypes, TExtendedTypeNames);

struct TDigitsCase {
    TExtendedBits Value;
    int Count;
    const char* Digits;
    int Exponent;
};

TYPED_TEST(ExtendedText, DecimalDigitsAreExactlyRoundedToNearestEven)
{
    using T = TypeParam;
    if constexpr (kHasLibrary<T>)
    {
        const TDigitsCase cases[] = {
            // 0.1 is 0.1000000000000000000013552527156068805425...
            {{0xcccccccccccccccd, 0x3ffb}, 18, "100000000000000000", -1},
            {{0xcccccccccccccccd, 0x3ffb}, 21, "100000000000000000001", -1},
            // 10^18 + 5 and 10^18 + 15 are exact: ties at the 18th digit.
            {Exact(1000000000000000005, 0), 18, "100000000000000000", 18},
            {Exact(1000000000000000015, 0), 18, "100000000000000002", 18},
            // 1.125 at three digits is a tie: to the even 1.12.
            {Exact(9, -3), 3, "112", 0},
            {Exact(5, -1), 1, "2", 0},
            {Exact(7, -1), 1, "4", 0},
            // A carry out of the first digit: 9.96 at two digits.
            {Exact(0x9f5c28f5c28f5c29, -60), 2, "10", 1},
            {kMaxBits, 18, "118973149535723177", 4932},
            {kMinNormalBits, 18, "336210314311209351", -4932},
            {kMinSubnormalBits, 18, "364519953188247460", -4951},
            {kMinSubnormalBits, 3, "365", -4951},
        };
        for (const TDigitsCase& c : cases)
        {
            SCOPED_TRACE(Hex(c.Value));
            char digits[40];
            const int exponent = ext::DecimalDigits(ext::FromBits<T>(c.Value), c.Count, digits);
            EXPECT_EQ(std::string(digits, c.Count), c.Digits);
            EXPECT_EQ(exponent, c.Exponent);
        }
    }
    else
    {
        GTEST_SKIP() << "the software type's texts are only built with the software type";
    }
}

struct TReadCase {
    const char* Text;
    bool Ok;
    TExtendedBits Value;  // when Ok
};

TYPED_TEST(ExtendedText, ReadNumberRoundsToNearestEvenWithSubnormalsAndRange)
{
    using T = TypeParam;
    if constexpr (kHasLibrary<T>)
    {
        const TReadCase cases[] = {
            {"0.1", true, {0xcccccccccccccccd, 0x3ffb}},
            {"-0.4", true, {0xcccccccccccccccd, 0xbffd}},
            {"1", true, Exact(1, 0)},
            {"-0", true, kNegativeZeroBits},
            {"0x1p-70", true, Exact(1, -70)},
            {"18446744073709551617", true, Exact(1, 64)},  // 2^64 + 1: below the half, down
            {"18446744073709551619", true,
             Exact((std::uint64_t(1) << 63) + 2, 1)},  // 2^64 + 3: a tie, to the even 2^64 + 4
            // The subnormal boundary: half the smallest subnormal is a tie
            // that goes to the even 0, anything above it to the smallest.
            {"0x1p-16446", true, kZeroBits},
            {"0x1.0000000000000002p-16446", true, kMinSubnormalBits},
            {"0x3p-16446", true, Exact(1, -16444)},
            {"1e-4951", true, kZeroBits},
            {"2e-4951", true, kMinSubnormalBits},
            {"3.3621031431120935063e-4932", true, kMinNormalBits},
            // The top: up to the largest value plus just under half its last
            // unit; from there on beyond the range.
            {"1.18973149535723176502e4932", true, kMaxBits},
            {"1.18973149535723176505e4932", true, kMaxBits},
            {"1.1897314953572317651e4932", false, {}},
            {"1e4933", false, {}},
            {"-1e5000", false, {}},
            {"", false, {}},
            {"1e", false, {}},
            {"1.5x", false, {}},
            {"x", false, {}},
        };
        for (const TReadCase& c : cases)
        {
            SCOPED_TRACE(c.Text);
            T value = 42;
            const bool ok = ext::ReadNumber(c.Text, value);
            EXPECT_EQ(ok, c.Ok);
            if (c.Ok)
                EXPECT_EQ(Hex(value), Hex(c.Value));
            else
                EXPECT_EQ(Hex(value), Hex(Exact(42, 0)));
        }
    }
    else
    {
        GTEST_SKIP() << "the software type's texts are only built with the software type";
    }
}

// The literal reads its text exactly as ReadNumber does.
TEST(ExtendedLiteral, IsTheCorrectlyRoundedValueOfItsText)
{
    using namespace ext::literals;
    EXPECT_EQ(Hex(0.1_ext), Hex(TExtendedBits{0xcccccccccccccccd, 0x3ffb}));
    EXPECT_EQ(Hex(-0.4_ext), Hex(TExtendedBits{0xcccccccccccccccd, 0xbffd}));
    EXPECT_EQ(Hex(0x1p-16445_ext), Hex(kMinSubnormalBits));
    EXPECT_EQ(Hex(1e-4951_ext), Hex(kZeroBits));
    EXPECT_THROW(1e4933_ext, EOverflow);
}

struct THexCase {
    TExtendedBits Value;
    const char* Text;
};

// The texts the C++ library writes for the x87's long double, worked out
// from the bits: sixteen hex digits, the first before the point.
TEST(ExtendedHex, WritesTheSignificandsDigitsAndThePowerOfTheFirst)
{
    const THexCase cases[] = {
        {{0xcccccccccccccccd, 0x3ffb}, "0xc.ccccccccccccccdp-7"},
        {Negative(Exact(1, 0)), "-0x8p-3"},
        {Exact(3, -1), "0xcp-3"},
        {kMaxBits, "0xf.fffffffffffffffp+16380"},
        {kMinNormalBits, "0x8p-16385"},
        {kMinSubnormalBits, "0x0.000000000000001p-16385"},
        {Exact(3, -16401), "0x0.0003p-16385"},
        {kZeroBits, "0x0p+0"},
        {kNegativeZeroBits, "-0x0p+0"},
        {kInfinityBits, "inf"},
        {Negative(kInfinityBits), "-inf"},
        {kDefaultNaNBits, "-nan"},
        {{0xc000000000000000, 0x7fff}, "nan"},
    };
    for (const THexCase& c : cases)
        EXPECT_EQ(Hex(c.Value), c.Text);
}

}  // namespace
