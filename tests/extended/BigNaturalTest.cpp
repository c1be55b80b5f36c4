// The natural numbers of the exact decimal conversions: every operation on
// values that cross limb boundaries (carries, borrows, the top limb's bits),
// with the expected results worked out with Python's integers and written
// here in hexadecimal.
#include "extended/BigNatural.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace {

using u64 = std::uint64_t;

// Reads lower-case hexadecimal digits from the top down: each one shifts the value up four bits
// and is added below. "1f" gives 1, then 1 * 16 + 15 = 31. An empty string gives zero, and other
// characters are not checked for.
TBigNatural Hex(const char* digits)
{
    TBigNatural value;
    for (const char* c = digits; *c; ++c)
    {
        value <<= 4;
        value.AddSmall(static_cast<u64>(*c <= '9' ? *c - '0' : *c - 'a' + 10));
    }
    return value;
}

// The way back, used to compare results as text. The parameter is a copy because the loop shifts
// it down to nothing. No leading zeros are written, so equal numbers give equal strings; zero
// needs its own case, as the loop would leave the string empty.
std::string Hex(TBigNatural value)
{
    if (value.IsZero())
        return "0";
    std::string digits;
    while (!value.IsZero())
    {
        // The lowest digit comes out first, so each next one goes in front: 0x1f gives "f", then
        // "1f".
        digits.insert(digits.begin(), "0123456789abcdef"[value.Low64() & 15]);
        value >>= 4;
    }
    return digits;
}

// The largest limb, which makes the largest carries.
constexpr u64 kOnes = ~u64(0);

// One row of the table: A Op B must print as Expected, all three in hexadecimal. For '<' and '>' B
// is the number of bits to shift, so "4d" means 77 and "40" means 64, one whole limb.
struct TBinaryCase {
    char Op;
    const char* A;
    const char* B;
    const char* Expected;
};

TEST(BigNatural, SumDifferenceProductAndShiftsCarryAcrossLimbs)
{
    const TBinaryCase cases[] = {
        {'+', "ffffffffffffffffffffffffffffffff", "1", "100000000000000000000000000000000"},
        {'+', "ffffffffffffffffffffffffffffffffffffffffffffffff", "10000000000000005",
         "1000000000000000000000000000000010000000000000004"},
        {'+', "0", "0", "0"},
        {'-', "1000000000000000000000000000000000000000000000000", "10000000000000005",
         "fffffffffffffffffffffffffffffffefffffffffffffffb"},
        {'-', "1000000000000000000000000000000000000000000000000", "1",
         "ffffffffffffffffffffffffffffffffffffffffffffffff"},
        {'-', "123456789abcdef0fedcba987654321", "123456789abcdef0fedcba987654321", "0"},
        {'*', "ffffffffffffffff", "ffffffffffffffff", "fffffffffffffffe0000000000000001"},
        {'*', "400000000000000000000000000000003", "3fffffffffffffffff",
         "fffffffffffffffffc00000000000000bffffffffffffffffd"},
        {'*', "123456789abcdef0fedcba987654321", "fedcba9876543210123456789",
         "121fa00ad77d74232273b07252285cfeec436ac971170dccce1833a9"},
        {'*', "123456789abcdef0fedcba987654321", "0", "0"},
        // Shifts by the bits (a number, in hexadecimal, as B).
        {'<', "deadbeefcafebabe1234", "4d", "1bd5b7ddf95fd757c24680000000000000000000"},
        {'<', "deadbeefcafebabe1234", "40", "deadbeefcafebabe12340000000000000000"},
        {'>', "deadbeefcafebabe1234", "d", "6f56df77e57f5d5f0"},
        {'>', "1000000000000000000000000000000000000000000000000010000000000000000000000000", "64",
         "100000000000000000000000000000000000000000000000001"},
        {'>', "deadbeefcafebabe1234", "50", "0"},
    };
    for (const TBinaryCase& c : cases)
    {
        // Names the row in a failure message, since all rows share the one check below.
        SCOPED_TRACE(std::string(c.A) + " " + c.Op + " " + c.B);
        const TBigNatural a = Hex(c.A);
        const TBigNatural b = Hex(c.B);
        TBigNatural result;
        switch (c.Op)
        {
        case '+':
            result = a + b;
            break;
        case '-':
            result = a - b;
            break;
        case '*':
            result = a * b;
            break;
        case '<':
            result = a << static_cast<int>(b.Low64());
            break;
        // Stands for '>', the one operator of the table without a case of its own; a row with a
        // new operator needs a case above, or it would be run as a right shift.
        default:
            result = a >> static_cast<int>(b.Low64());
            break;
        }
        EXPECT_EQ(Hex(result), c.Expected);
    }
    // A natural number cannot go below zero: 2^64 - 1 less 2^64 has to throw, not wrap round.
    EXPECT_THROW(Hex("ffffffffffffffff") - Hex("10000000000000000"), std::domain_error);
}

TEST(BigNatural, OneLimbOperationsInPlace)
{
    TBigNatural a = Hex("ffffffffffffffffffffffffffffffffffffffffffffffff");
    // These operations change their object, so each check works on a fresh copy and a stays 2^192
    // - 1. The product is 2^256 - 2^192 - 2^64 + 1, one limb longer than a.
    EXPECT_EQ(Hex(TBigNatural(a).MulSmall(kOnes)),
              "fffffffffffffffeffffffffffffffffffffffffffffffff0000000000000001");
    EXPECT_EQ(Hex(TBigNatural(a).MulSmall(0)), "0");
    // The carry runs through all three limbs and opens a fourth: 2^192 + 2^64 - 2.
    EXPECT_EQ(Hex(TBigNatural(a).AddSmall(kOnes)), "100000000000000000000000000000000fffffffffffffffe");
    EXPECT_EQ(Hex(TBigNatural().AddSmall(7)), "7");

    TBigNatural tenTo40 = TBigNatural::Pow10(40);
    // DivSmall returns the remainder and leaves the quotient in the object: 10^40 / 10^19 = 10^21,
    // remainder 0. The divisor 10^19 needs all 64 bits of a limb.
    EXPECT_EQ(tenTo40.DivSmall(10000000000000000000u), 0u);
    EXPECT_EQ(Hex(tenTo40), "3635c9adc5dea00000");  // 10^21
    TBigNatural twoTo200 = TBigNatural(u64(1)) << 200;
    EXPECT_EQ(twoTo200.DivSmall(1000000007), 499445072u);
    EXPECT_EQ(Hex(twoTo200), "44b82f98895147f23df9f377d4795fb1436c44a6bd0");
    EXPECT_THROW(twoTo200.DivSmall(0), std::domain_error);
}

TEST(BigNatural, LowBitsAndLimbs)
{
    // The top limb begins with the digit 1, so the number has 128 + 61 = 189 bits. Keeping 188
    // drops just that leading 1, and a count of 189 or more changes nothing.
    const TBigNatural a = Hex("123456789abcdef0fedcba9876543210f0e1d2c3b4a59687");
    struct TCase {
        int Count;
        const char* Expected;
    };
    const TCase cases[] = {
        {0, "0"},
        {4, "7"},
        {64, "f0e1d2c3b4a59687"},
        {68, "f0e1d2c3b4a59687"},  // a zero digit above the limb
        {124, "edcba9876543210f0e1d2c3b4a59687"},
        {188, "23456789abcdef0fedcba9876543210f0e1d2c3b4a59687"},
        {189, "123456789abcdef0fedcba9876543210f0e1d2c3b4a59687"},
        {1000, "123456789abcdef0fedcba9876543210f0e1d2c3b4a59687"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Hex(TBigNatural(a).KeepLowBits(c.Count)), c.Expected) << c.Count;
    EXPECT_EQ(a.Limb(0), 0xf0e1d2c3b4a59687u);
    EXPECT_EQ(a.Limb(2), 0x123456789abcdef0u);
    // Limb 0 is the lowest. Reading past the top limb gives zero, also for the number zero, which
    // has no limb to read.
    EXPECT_EQ(a.Limb(3), 0u);
    EXPECT_EQ(TBigNatural().Limb(0), 0u);
}

struct TDivisionCase {
    const char* Name;
    TBigNatural A;
    TBigNatural B;
    // The quotient and remainder, or for the large ones their bit lengths
    // and lowest 64 bits.
    int QuotientBits;
    u64 QuotientLow;
    int RemainderBits;
    u64 RemainderLow;
};

TEST(BigNatural, DivModLeavesARemainderBelowTheDivisor)
{
    const TDivisionCase cases[] = {
        // The estimate of the second quotient limb is one too large and
        // only the full product shows it: the divisor is added back.
        {"a limb estimate one too large",
         Hex("7fffffffffffffff800000000000000000000000000000000000000000000000"),
         Hex("800000000000000000000000000000000000000000000001"), 64, 0xfffffffffffffffe, 191, 2},
        {"the top limbs equal", Hex("8000000000000000fffffffffffffffd00000000000000000000000000000000"),
         Hex("8000000000000000ffffffffffffffffffffffffffffffff"), 64, kOnes, 191, kOnes},
        // 5^4000·3^100 / (5^3999·3^99 + 1) is just below 15.
        {"a quotient just below a whole number", TBigNatural::Pow(5, 4000) * TBigNatural::Pow(3, 100),
         TBigNatural::Pow(5, 3999) * TBigNatural::Pow(3, 99) + TBigNatural(u64(1)), 4, 14, 9443,
         0xcf596e4311158c91},
        {"3^5000 / 7^1000", TBigNatural::Pow(3, 5000), TBigNatural::Pow(7, 1000), 5118, 0x3c03515d92f794f5,
         2807, 0x9cb902ace3df8bec},
        {"a smaller dividend", Hex("ffff"), Hex("10000000000000000"), 0, 0, 16, 0xffff},
        {"a one-limb divisor", Hex("100000000000000000000000000000000000000000000000000"), Hex("3"), 199,
         0x5555555555555555, 1, 1},
    };
    for (const TDivisionCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TBigNatural quotient;
        TBigNatural remainder;
        // Gives A = quotient * B + remainder. For 2^200 / 3 the quotient is 0x55...5 with 199 bits
        // and the remainder is 1.
        TBigNatural::DivMod(c.A, c.B, quotient, remainder);
        EXPECT_EQ(quotient.BitLength(), c.QuotientBits);
        EXPECT_EQ(quotient.Low64(), c.QuotientLow);
        EXPECT_EQ(remainder.BitLength(), c.RemainderBits);
        EXPECT_EQ(remainder.Low64(), c.RemainderLow);
        // This and the next check together admit only one quotient and remainder, so they also
        // cover the middle bits that the lengths and low words above do not show.
        EXPECT_TRUE(remainder < c.B);
        EXPECT_EQ(quotient * c.B + remainder, c.A);
    }
    TBigNatural quotient;
    TBigNatural remainder;
    // The divisor is zero, the default value of a TBigNatural.
    EXPECT_THROW(TBigNatural::DivMod(Hex("1"), TBigNatural(), quotient, remainder), std::domain_error);
}

TEST(BigNatural, PowersBitsAndOrder)
{
    // 5^16445 and 10^4951: the largest powers the conversions meet.
    const TBigNatural five = TBigNatural::Pow(5, 16445);
    EXPECT_EQ(five.BitLength(), 38185);
    EXPECT_EQ(five.Low64(), 0x64b172defe0843d5u);
    // Shifting out all but 64 of the 38185 bits leaves the top 64. With the length and the low
    // word this checks both ends of the number, not its middle.
    EXPECT_EQ((five >> (38185 - 64)).Low64(), 0x89e76c19888c7b61u);
    EXPECT_EQ(five.LowestSetBit(), 0);
    const TBigNatural ten = TBigNatural::Pow10(4951);
    EXPECT_EQ(ten.BitLength(), 16447);
    EXPECT_EQ((ten >> (16447 - 64)).Low64(), 0xe94af2fa351a6c4bu);
    // 10^4951 = 2^4951 * 5^4951, and the power of five is odd, so the lowest set bit is bit 4951.
    EXPECT_EQ(ten.LowestSetBit(), 4951);
    EXPECT_EQ(Hex(TBigNatural::Pow(kOnes, 2)), "fffffffffffffffe0000000000000001");
    EXPECT_EQ(Hex(TBigNatural::Pow(7, 0)), "1");
    EXPECT_EQ(Hex(TBigNatural::Pow(0, 3)), "0");

    const TBigNatural zero;
    EXPECT_TRUE(zero.IsZero());
    EXPECT_EQ(zero.BitLength(), 0);
    // Zero has no set bit; -1 keeps it apart from odd numbers, which give 0.
    EXPECT_EQ(zero.LowestSetBit(), -1);
    EXPECT_EQ(zero.Low64(), 0u);
    // Fills both halves of the 128-bit constructor; the low half 0x10 puts the lowest set bit at
    // 4.
    const unsigned __int128 wide = (static_cast<unsigned __int128>(0x8000000000000001) << 64) | 0x10;
    EXPECT_EQ(Hex(TBigNatural(wide)), "80000000000000010000000000000010");
    EXPECT_EQ(TBigNatural(wide).LowestSetBit(), 4);
    // With an upper half of zero, both constructors must give equal numbers.
    EXPECT_EQ(TBigNatural(static_cast<unsigned __int128>(5)), TBigNatural(u64(5)));

    // Ordered by the value, not by the limbs' count or contents alone.
    const TBigNatural ascending[] = {zero,
                                     Hex("1"),
                                     Hex("ffffffffffffffff"),
                                     Hex("10000000000000000"),
                                     Hex("10000000000000001"),
                                     Hex("20000000000000000")};
    for (std::size_t i = 0; i < std::size(ascending); ++i)
    {
        for (std::size_t j = 0; j < std::size(ascending); ++j)
        {
            // The array ascends, so the order of two indices is the expected order of their
            // values. Every pair is tried both ways round, and each value against itself.
            EXPECT_EQ(ascending[i] <=> ascending[j], i <=> j) << i << " " << j;
            EXPECT_EQ(ascending[i] == ascending[j], i == j) << i << " " << j;
        }
    }
}

}  // namespace
