// The software type against the x87 itself, where both exist: random
// operands over the whole format (subnormals, the range ends, near-equal
// pairs for cancellation, infinities and NaNs) must give the same bits from
// every operation. The hard cases have their exact expectations elsewhere
// (ExtendedHardCasesTest.cpp); this covers the space between them.
#include "ExtendedTypes.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#ifdef LNCHAIN_HAS_X87

namespace {

using u64 = std::uint64_t;

// Carries the value over bit for bit, so no conversion under test has a part in making the
// operands.
TSoftExtended Soft(long double v)
{
    return ext::FromBits<TSoftExtended>(ext::ToBits(v));
}

// Operands from every region of the format, the same each run.
class TOperands {
public:
    // Draws a region of exponents first, then shapes the significand to suit it. The draws come
    // from one seeded sequence, so adding or removing one changes all later operands.
    long double Next()
    {
        TExtendedBits bits{FRandom(), 0};
        unsigned exponent;
        switch (FRandom() % 8)
        {
        case 0:
            exponent = 0;
            break;  // subnormal or zero
        case 1:
            exponent = 1 + unsigned(FRandom() % 70);
            break;  // near the bottom
        case 2:
            exponent = 0x7ffe - unsigned(FRandom() % 70);
            break;  // near the top
        case 3:
            // Infinity needs a bare integer bit, which random significands hardly ever give; the
            // step for few bits below supplies it.
            exponent = ext::kExponentMask;
            break;  // infinity or NaN
        default:
            // Exponents -40 to 39: magnitudes from 2^-40 to just below 2^40, close enough for sums
            // to interact.
            exponent = 16383 - 40 + unsigned(FRandom() % 80);
            break;
        }
        if (FRandom() % 4 == 0)
            bits.Significand = ext::kIntegerBit | (FRandom() % 4 == 0 ? 0 : FRandom() & 0xff);  // few bits
        // With exponent 0 the shift by 1 to 63 clears the integer bit, which makes a subnormal;
        // one draw in eight is zero outright. Any other exponent needs the integer bit set, as the
        // x87 takes a number without it for an invalid operand.
        if (exponent == 0)
            bits.Significand = FRandom() % 8 == 0 ? 0 : bits.Significand >> (1 + FRandom() % 63);
        else
            bits.Significand |= ext::kIntegerBit;
        bits.SignExponent = static_cast<std::uint16_t>(exponent | (FRandom() % 2 ? ext::kSignBit : 0));
        return ext::FromBits<long double>(bits);
    }
    u64 Random() { return FRandom(); }

private:
    std::mt19937_64 FRandom{20261231};
};

// Two NaNs with the same significand: which one the x87 returns follows the
// order in which the compiler loaded them, not the values.
bool SameNaNs(long double a, long double b)
{
    // Setting bit 62, the quiet bit, on both sides makes a signalling NaN match its quiet form.
    // The sign is left out.
    return std::isnan(a) && std::isnan(b) &&
           (ext::ToBits(a).Significand | (u64(1) << 62)) == (ext::ToBits(b).Significand | (u64(1) << 62));
}

TEST(SoftAgreesWithX87, ArithmeticAndComparisonsOnRandomOperands)
{
    TOperands operands;
    int mismatches = 0;
    // Stops once ten mismatches are reported, so one broad error does not flood the log.
    for (int i = 0; i < 400000 && mismatches < 10; ++i)
    {
        const long double a = operands.Next();
        long double b = operands.Next();
        switch (i % 4)
        {
        case 1:
            // The neighbour of a nearer to zero: a - b leaves only the last bit.
            b = std::nextafter(a, 0.0L);
            break;  // cancellation
        case 2:
            // Scaled down by 0 to 69 binary places, so the smaller operand can also lie wholly
            // beyond the 64-bit significand of the larger.
            b = std::ldexp(a, -static_cast<int>(operands.Random() % 70));
            break;  // every alignment
        default:
            break;
        }
        if (SameNaNs(a, b))
            continue;
        const TSoftExtended sa = Soft(a);
        const TSoftExtended sb = Soft(b);
        const long double hardware[] = {a + b, a - b, a * b, a / b};
        const TSoftExtended software[] = {sa + sb, sa - sb, sa * sb, sa / sb};
        for (int op = 0; op < 4; ++op)
        {
            // Bits, not values: == would call 0 and -0 the same and a NaN different from itself.
            if (ext::ToBits(hardware[op]) != software[op].Bits())
            {
                ADD_FAILURE() << "operation "
                              << "+-*/"[op] << " of " << Hex(a) << " and " << Hex(b) << ": x87 "
                              << Hex(hardware[op]) << ", software " << Hex(software[op]);
                ++mismatches;
            }
        }
        // With a NaN on either side, != is true and the other five are false; the software type
        // must follow.
        const bool same = (a < b) == (sa < sb) && (a <= b) == (sa <= sb) && (a == b) == (sa == sb) &&
                          (a > b) == (sa > sb) && (a >= b) == (sa >= sb) && (a != b) == (sa != sb);
        if (!same)
        {
            ADD_FAILURE() << "comparison of " << Hex(a) << " and " << Hex(b);
            ++mismatches;
        }
    }
}

TEST(SoftAgreesWithX87, ConversionsAndNeighbours)
{
    TOperands operands;
    int mismatches = 0;
    for (int i = 0; i < 200000 && mismatches < 10; ++i)
    {
        const long double a = operands.Next();
        const TSoftExtended sa = Soft(a);
        if (!std::isnan(a))
        {
            const double hardware = static_cast<double>(a);
            const double software = static_cast<double>(sa);
            if (std::bit_cast<u64>(hardware) != std::bit_cast<u64>(software))
            {
                ADD_FAILURE() << "to double: " << Hex(a);
                ++mismatches;
            }
            // Odd passes step up, toward infinity; even ones step toward -a, through the side of
            // zero. When a is zero, the target is the zero of the other sign.
            const long double toward = i % 2 ? std::numeric_limits<long double>::infinity() : -a;
            if (ext::ToBits(std::nextafter(a, toward)) != ext::NextAfter(sa, Soft(toward)).Bits())
            {
                ADD_FAILURE() << "neighbour of " << Hex(a) << " toward " << Hex(toward);
                ++mismatches;
            }
        }
        // The bound is twice the range of int64, so the out-of-range answer is tested as well.
        if (std::isfinite(a) && std::fabs(a) < 0x1p64L)
        {
            // Judged after rounding: 2^63 - 0.5 is a tie that rounds to 2^63 and so is out of
            // range, while -2^63 is still in. The integers are compared only in range, where
            // llrint has a defined result.
            const bool inRange = std::rint(a) >= -0x1p63L && std::rint(a) < 0x1p63L;
            bool softInRange = false;
            const std::int64_t rounded = sa.RoundToInt64(softInRange);
            if (softInRange != inRange || (inRange && rounded != std::llrint(a)))
            {
                ADD_FAILURE() << "rounding to an integer: " << Hex(a);
                ++mismatches;
            }
        }
        const u64 word = operands.Random();
        const double d = std::bit_cast<double>(word);
        if (!std::isnan(d) && ext::ToBits(static_cast<long double>(d)) != TSoftExtended(d).Bits())
        {
            ADD_FAILURE() << "from double " << d;
            ++mismatches;
        }
        // The arithmetic shift by 0 to 63 keeps the sign and gives integers of every size.
        const auto integer = static_cast<std::int64_t>(word) >> (word % 64);
        if (ext::ToBits(static_cast<long double>(integer)) != TSoftExtended(integer).Bits())
        {
            ADD_FAILURE() << "from integer " << integer;
            ++mismatches;
        }
    }
}

// The hexadecimal form against the C++ library's for the x87 type.
TEST(SoftAgreesWithX87, HexTextIsTheCppLibrarys)
{
    TOperands operands;
    for (int i = 0; i < 20000; ++i)
    {
        const long double a = operands.Next();
        char expected[64];
        char* end = expected;
        // to_chars writes no 0x, so the sign and prefix are put in first and the magnitude
        // follows. Infinities and NaNs take no prefix.
        if (std::signbit(a))
            *end++ = '-';
        if (std::isfinite(a))
        {
            *end++ = '0';
            *end++ = 'x';
        }
        end = std::to_chars(end, expected + sizeof expected, std::fabs(a), std::chars_format::hex).ptr;
        ASSERT_EQ(Hex(a), std::string(expected, end));
    }
}

}  // namespace

#endif
