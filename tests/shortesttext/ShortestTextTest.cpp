// The shortest texts: the C++ library's std::to_chars for the x87's long
// double is the oracle for the decimal text (same digits, same layout),
// whichever type Extended is, strtold for reading both forms back. The fast
// path decides most values itself and leaves the close calls to std::to_chars
// (or, with the software type, to exact conversions), so values over the
// whole range, the binade edges, exact powers of ten and integers are all
// compared, and the exact conversions on their own over the whole range.
#include "ReadBack.h"

#include "shortesttext/ShortestText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace {

using namespace ext::literals;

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
    return ext::FromBits({significand, static_cast<std::uint16_t>(exponent | (negative ? ext::kSignBit : 0))});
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
// type) against the library, over the whole range and at binade edges.
TEST(ShortestText, ExactConversionsAgreeWithTheLibrary)
{
    std::mt19937_64 random(20261231);
    const auto agrees = [](Extended value) {
        char text[kMaxNumberText];
        const std::string exact(text, PutShortestByConversion(text, value));
        EXPECT_EQ(exact, LibraryText(value)) << "value " << HexText(value);
        return exact == LibraryText(value);
    };
    for (int i = 0; i < 20000; ++i)
    {
        if (!agrees(RandomFinite(random, i % 2 != 0)))
            return;
    }
    for (int e = -16445; e <= 16383; e += 7)
        if (!agrees(Power(e)) || !agrees(ext::NextAfter(Power(e), Extended(0))))
            return;
    for (const Extended v : {Extended(0), -Extended(0), std::numeric_limits<Extended>::infinity(),
                             std::numeric_limits<Extended>::max(), 123456789012345678900.0_ext})
        agrees(v);
}

#endif

}  // namespace
