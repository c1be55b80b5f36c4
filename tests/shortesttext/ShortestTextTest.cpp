// The shortest texts: the C++ library's std::to_chars for the x87's long
// double is the oracle for the decimal text (same digits, same layout),
// whichever type Extended is, strtold for reading both forms back. The fast
// path decides most values itself and leaves the close calls to std::to_chars
// (or, with the software type, to exact conversions), so values over the
// whole range, the binade edges, exact powers of ten and integers are all
// compared, and the exact conversions on their own over the whole range.
// MPFR is the oracle of the integer arithmetic beneath: the powers of ten the
// fast path scales by, and the directed roundings of the exact conversions.
#include "ReadBack.h"

#include "ExtendedMpfr.h"
#include "shortesttext/ShortestText.h"
#include "shortesttext/ShortestTextExact.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace ext::literals;
using u128 = unsigned __int128;

// 2^e, subnormals included.
Extended Power(int e)
{
    if (e >= -16382)
        return ext::FromBits({ext::kIntegerBit, static_cast<std::uint16_t>(e + ext::kExponentBias)});
    return ext::FromBits({std::uint64_t(1) << (e + 16445), 0});
}

// A finite value of any biased exponent, subnormals included, with the
// integer bit as the format requires it.
Extended RandomFinite(std::mt19937_64& random, bool negative)
{
    const unsigned exponent = static_cast<unsigned>(random() % 0x7fff);
    std::uint64_t significand = random();
    if (exponent == 0)
        significand &= ~ext::kIntegerBit;
    else
        significand |= ext::kIntegerBit;
    return ext::FromBits(
        {significand, static_cast<std::uint16_t>(exponent | (negative ? ext::kSignBit : 0))});
}

// A subnormal: biased exponent 0, no integer bit.
Extended RandomSubnormal(std::mt19937_64& random)
{
    return ext::FromBits({(random() & ~ext::kIntegerBit) | 1, 0});
}

std::string Text(u128 n)
{
    std::string digits;
    do
    {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(n % 10)));
        n /= 10;
    } while (n != 0);
    return digits;
}

TEST(ShortestTextExact, PowersOfTenAreMpfrsRoundedDown)
{
    // Every power the fast path can ask for, against 10^-k that MPFR rounds
    // down to the same number of bits, with its exactness.
    mpfr_t power;
    mpfr_init2(power, shortest::kPowerBits);
    mpz_t significand;
    mpz_init(significand);
    for (int k = shortest::kMinK; k <= shortest::kMaxK; ++k)
    {
        mpfr_set_ui(power, 10, MPFR_RNDN);
        const int ternary = mpfr_pow_si(power, power, -k, MPFR_RNDD);
        const long exponent = mpfr_get_z_2exp(significand, power);
        ASSERT_EQ(mpz_sizeinbase(significand, 2), static_cast<std::size_t>(shortest::kPowerBits));
        const u128 expected = (u128(mpz_getlimbn(significand, 1)) << 64) | mpz_getlimbn(significand, 0);
        const shortest::TPowerOfTen& made = shortest::PowerOfTen(k);
        const bool same =
            made.Significand == expected && made.Exponent == exponent && made.Exact == (ternary == 0);
        EXPECT_TRUE(same) << "k " << k << ": " << Text(made.Significand) << "·2^" << made.Exponent
                          << (made.Exact ? " exact" : "") << ", MPFR " << Text(expected) << "·2^" << exponent
                          << (ternary == 0 ? " exact" : "");
        if (!same)
            break;
    }
    mpz_clear(significand);
    mpfr_clear(power);
    // Asked again, from the cache.
    EXPECT_EQ(shortest::PowerOfTen(0).Significand, u128(1) << (shortest::kPowerBits - 1));
    EXPECT_EQ(shortest::PowerOfTen(0).Exponent, 1 - shortest::kPowerBits);
    EXPECT_TRUE(shortest::PowerOfTen(0).Exact);
}

// What mpfr_get_str writes for v at count digits: its digits, and its
// exponent (the first digit's plus one) turned into the last digit's.
shortest::TDecimal MpfrDecimal(mpfr_srcptr v, int count, mpfr_rnd_t rounding)
{
    char digits[64];
    mpfr_exp_t exponent = 0;
    mpfr_get_str(digits, &exponent, 10, static_cast<std::size_t>(count), v, rounding);
    u128 n = 0;
    for (int i = 0; i < count; ++i)
        n = n * 10 + static_cast<unsigned>(digits[i] - '0');
    return {n, static_cast<int>(exponent) - count};
}

// The roundings at every number of digits against mpfr_get_str's; false
// (after reporting) on the first difference.
bool RoundsAsMpfr(Extended value)
{
    mpfr_t v;
    mpfr_init2(v, 64);
    ext::SetMpfr(v, value);
    mpfr_abs(v, v, MPFR_RNDN);
    const shortest::TDecimalRounding rounding(ext::ToBits(value));
    bool same = true;
    for (int count = 1; count <= shortest::TDecimalRounding::kMaxCount && same; ++count)
    {
        const struct {
            const char* Name;
            shortest::TDecimal Made;
            mpfr_rnd_t Rounding;
        } ways[] = {
            {"down", rounding.Down(count), MPFR_RNDD},
            {"up", rounding.Up(count), MPFR_RNDU},
            {"nearest", rounding.Nearest(count), MPFR_RNDN},
        };
        shortest::TDecimal expected[3];
        for (int i = 0; i < 3; ++i)
        {
            expected[i] = MpfrDecimal(v, count, ways[i].Rounding);
            if (ways[i].Made.Digits != expected[i].Digits || ways[i].Made.Exponent != expected[i].Exponent)
            {
                ADD_FAILURE() << HexText(value) << " " << ways[i].Name << " at " << count
                              << " digits: " << Text(ways[i].Made.Digits) << "e" << ways[i].Made.Exponent
                              << ", MPFR " << Text(expected[i].Digits) << "e" << expected[i].Exponent;
                same = false;
            }
        }
        // Inexact exactly where rounding down and up part.
        const bool parted =
            expected[0].Digits != expected[1].Digits || expected[0].Exponent != expected[1].Exponent;
        if (rounding.Inexact(count) != parted)
        {
            ADD_FAILURE() << HexText(value) << " at " << count << " digits: inexact "
                          << rounding.Inexact(count);
            same = false;
        }
    }
    mpfr_clear(v);
    return same;
}

TEST(ShortestTextExact, DecimalRoundingsAreMpfrs)
{
    // Ties (a 5 and nothing after it) at the digits where they fall, carries
    // out of the top (9.5 up, 99.5 to nearest), exact values, and the edges
    // of the range.
    const Extended rows[] = {
        2.5_ext,
        -3.5_ext,
        0.125_ext,
        0.375_ext,
        9.5_ext,
        99.5_ext,
        0.96875_ext,
        Power(-10),
        Power(-20),
        1e-5_ext,
        0.1_ext,
        1.0_ext,
        1000.0_ext,
        12345678901234567890.0_ext,
        Power(64),
        Power(70),
        std::numeric_limits<Extended>::max(),
        std::numeric_limits<Extended>::min(),
        std::numeric_limits<Extended>::denorm_min(),
        ext::NextAfter(std::numeric_limits<Extended>::min(), 0.0_ext),
    };
    for (const Extended value : rows)
        if (!RoundsAsMpfr(value))
            return;
    std::mt19937_64 random(20260101);
    // n + 1/2 is a tie at the digits of n.
    for (int i = 0; i < 200; ++i)
    {
        const std::uint64_t n = random() >> (2 + random() % 60);
        if (!RoundsAsMpfr(Extended(n) + 0.5_ext))
            return;
    }
    for (int i = 0; i < 1500; ++i)
        if (!RoundsAsMpfr(RandomFinite(random, false)))
            return;
    for (int i = 0; i < 200; ++i)
        if (!RoundsAsMpfr(RandomSubnormal(random)))
            return;
}

TEST(ShortestText, KnownTexts)
{
    const struct {
        Extended value;
        const char* text;
    } rows[] = {
        {0.1_ext, "0.1"},
        {-0.39453125_ext, "-0.39453125"},
        {1.0_ext, "1"},
        {1000.0_ext, "1000"},
        {100000.0_ext, "1e+05"},
        {1e-5_ext, "1e-05"},
        {0.0_ext, "0"},
        {-0.0_ext, "-0"},
        {0.75_ext, "0.75"},
        {std::numeric_limits<Extended>::max(), "1.189731495357231765e+4932"},
        {std::numeric_limits<Extended>::denorm_min(), "4e-4951"},
        // 1/3 needs all 20 digits to come back.
        {1.0_ext / 3, "0.33333333333333333334"},
        {std::numeric_limits<Extended>::infinity(), "inf"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ShortestText(row.value), row.text);
    EXPECT_EQ(HexText(-1.0_ext), "-0x8p-3");
    EXPECT_EQ(HexText(0.1_ext), "0xc.ccccccccccccccdp-7");
}

#ifdef LNCHAIN_HAS_X87

// What std::to_chars writes for the x87's long double of the same bits.
std::string LibraryText(Extended value)
{
    char text[64];
    return std::string(
        text, std::to_chars(text, text + sizeof text, ext::FromBits<long double>(ext::ToBits(value))).ptr);
}

// Checks one value; returns false (after reporting) on the first difference.
bool Agrees(Extended value)
{
    const std::string text = ShortestText(value);
    const std::string expected = LibraryText(value);
    EXPECT_EQ(text, expected) << "value " << HexText(value);
    const std::optional<Extended> back = ReadBack(text);
    EXPECT_TRUE(back && SameBits(*back, value)) << text;
    const std::optional<Extended> hexBack = ReadBack(HexText(value));
    EXPECT_TRUE(hexBack && SameBits(*hexBack, value)) << HexText(value);
    return text == expected && back && SameBits(*back, value) && hexBack && SameBits(*hexBack, value);
}

TEST(ShortestText, AgreesWithTheLibraryOverTheWholeRange)
{
    std::mt19937_64 random(20261217);
    for (int i = 0; i < 200000; ++i)
    {
        if (!Agrees(RandomFinite(random, (random() & 1) != 0)))
            return;
    }
}

TEST(ShortestText, AgreesWithTheLibraryOnEdgesAndExactValues)
{
    // The bottom of a binade (its lower neighbour is closer), the values
    // beside it, exact powers of ten and small integers, whose shortest texts
    // lie exactly on the interval's ends or need the exact comparisons.
    for (int e = -16445; e <= 16383; ++e)
    {
        const Extended power = Power(e);
        if (!Agrees(power) || !Agrees(ext::NextAfter(power, 0.0_ext)) ||
            !Agrees(ext::NextAfter(power, 1e4000_ext)) || !Agrees(3 * power))
            return;
    }
    for (int k = -4950; k <= 4932; ++k)
        if (!Agrees(*ReadBack("1e" + std::to_string(k))))
            return;
    for (int i = 1; i <= 100000; ++i)
        if (!Agrees(static_cast<Extended>(i)) || !Agrees(i / 1024.0_ext) || !Agrees(i * 0.001_ext))
            return;
}

TEST(ShortestText, AgreesWhereAShortDecimalLiesExactlyHalfWay)
{
    // (2m + 1)·2^t = r·10^t when 2m + 1 = r·5^t: that short decimal lies
    // exactly halfway between m·2^(t+1) and (m + 1)·2^(t+1), and reads back
    // as the even one of the two (ties to even), so only that one may use it.
    for (int t = 1; t <= 27; ++t)
    {
        unsigned __int128 five = 1;
        for (int i = 0; i < t; ++i)
            five *= 5;
        const unsigned __int128 least = (static_cast<unsigned __int128>(1) << 64) / five + 1;
        for (unsigned __int128 r = least | 1, count = 0; count < 4; r += 2, ++count)
        {
            const unsigned __int128 odd = r * five;
            if (odd >> 65)
                break;
            const Extended m = static_cast<Extended>(static_cast<std::uint64_t>(odd >> 1));
            if (!Agrees(m * Power(t + 1)) || !Agrees((m + 1) * Power(t + 1)))
                return;
        }
    }
}

// The exact conversions alone (the fallback of builds with the software
// type) against the library; false (after reporting) on a difference.
bool ExactAgrees(Extended value)
{
    char text[kMaxNumberText];
    const std::string exact(text, PutShortestByConversion(text, value));
    EXPECT_EQ(exact, LibraryText(value)) << "value " << HexText(value);
    return exact == LibraryText(value);
}

TEST(ShortestText, ExactConversionsAgreeWithTheLibrary)
{
    // Over the whole range and at binade edges.
    std::mt19937_64 random(20261231);
    for (int i = 0; i < 20000; ++i)
    {
        if (!ExactAgrees(RandomFinite(random, i % 2 != 0)))
            return;
    }
    for (int e = -16445; e <= 16383; e += 7)
        if (!ExactAgrees(Power(e)) || !ExactAgrees(ext::NextAfter(Power(e), Extended(0))))
            return;
    for (const Extended v : {Extended(0), -Extended(0), std::numeric_limits<Extended>::infinity(),
                             std::numeric_limits<Extended>::max(), 123456789012345678900.0_ext})
        ExactAgrees(v);
}

TEST(ShortestText, ExactConversionsAgreeWithTheLibraryOnExactValuesAndEnds)
{
    std::vector<Extended> values;
    // Powers of ten, one digit each, over the whole range.
    for (int k = -4950; k <= 4932; ++k)
        values.push_back(*ReadBack("1e" + std::to_string(k)));
    // Integers: small ones, and wide ones around 2^64 and up whose texts are
    // fixed with zeros after the shortest digits, which the library fills
    // with the exact integer's.
    for (int i = 1; i <= 3000; ++i)
        values.insert(values.end(), {static_cast<Extended>(i), i * 1000.0_ext, i * 100000.0_ext});
    for (int e = 60; e <= 96; ++e)
        values.insert(values.end(), {Power(e), ext::NextAfter(Power(e), 0.0_ext), 3 * Power(e),
                                     ext::NextAfter(Power(e), 1e4000_ext) * 7});
    // Subnormals, the normals next to them, and the largest values.
    std::mt19937_64 random(20260202);
    for (int i = 0; i < 2000; ++i)
        values.push_back(RandomSubnormal(random));
    const Extended min = std::numeric_limits<Extended>::min();
    const Extended max = std::numeric_limits<Extended>::max();
    values.insert(values.end(), {std::numeric_limits<Extended>::denorm_min(), ext::NextAfter(min, 0.0_ext),
                                 min, ext::NextAfter(min, 1.0_ext), max, -max, ext::NextAfter(max, 0.0_ext)});
    for (const Extended value : values)
        if (!ExactAgrees(value))
            return;
}

#endif

}  // namespace
