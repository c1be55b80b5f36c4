// Decimal digits, reading numbers and the hexadecimal form, for both types:
// the cases where rounding decides (ties at the last digit, carries into a
// new first digit, the subnormal boundary, overflow, texts on and beside the
// tie between two neighbours of the format) with values worked out by hand or
// with exact fractions, the C library's syntax of number texts, and random
// values whose texts the software type must write and read exactly as MPFR
// and the x87's C library do.
#include "ExtendedTypes.h"

#include "ExtendedMpfr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using u64 = std::uint64_t;

constexpr u64 kOnes = ~u64(0);
constexpr TExtendedBits kMaxSubnormalBits{kOnes >> 1, 0};
constexpr TExtendedBits kDefaultNaNPositive{0xc000000000000000, ext::kExponentMask};

// The hexadecimal form and the bits themselves, which tell NaNs apart.
std::string Describe(TExtendedBits bits)
{
    char words[40];
    std::snprintf(words, sizeof words, " [%04x %016llx]", bits.SignExponent,
                  static_cast<unsigned long long>(bits.Significand));
    return Hex(bits) + words;
}
template <class T> std::string Describe(T value)
{
    return Describe(ext::ToBits(value));
}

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
        // 9.5 at one digit is a tie: to the even 10, a new first digit.
        {Exact(19, -1), 1, "1", 1},
        // 10^17 + 5 and 10^17 + 15 at 17 digits: ties to even.
        {Exact(100000000000000005, 0), 17, "10000000000000000", 17},
        {Exact(100000000000000015, 0), 17, "10000000000000002", 17},
        // 1 - 2^-64 = 0.99999999999999999994578989137572477829939...:
        // nineteen nines, so up to 1 at 17 and 18 digits.
        {Exact(kOnes, -64), 1, "1", 0},
        {Exact(kOnes, -64), 17, "10000000000000000", 0},
        {Exact(kOnes, -64), 18, "100000000000000000", 0},
        {Exact(kOnes, -64), 21, "999999999999999999946", -1},
        {Exact(kOnes, -64), 40, "9999999999999999999457898913757247782996", -1},
        // 0xc1a12d2fc3978937·2^345 is 10^123 less 9.06·10^100: up to
        // 10^123 at 21 digits, not at 22.
        {Exact(0xc1a12d2fc3978937, 345), 21, "100000000000000000000", 123},
        {Exact(0xc1a12d2fc3978937, 345), 22, "9999999999999999999999", 122},
        {Exact(0xc1a12d2fc3978937, 345), 40, "9999999999999999999999094055576371735256", 122},
        // (2^63 + 1)·2^-31 and (2^63 + 3)·2^-31 have 41 digits, the last
        // a 5: ties at 40 digits, to the even 2 and up to the even 8.
        {Exact(0x8000000000000001, -31), 40, "4294967296000000000465661287307739257812", 9},
        {Exact(0x8000000000000003, -31), 40, "4294967296000000001396983861923217773438", 9},
        {kMaxBits, 1, "1", 4932},
        {kMaxBits, 21, "118973149535723176502", 4932},
        {kMaxBits, 40, "1189731495357231765021263853030970205169", 4932},
        {kMinSubnormalBits, 1, "4", -4951},
        {kMinSubnormalBits, 17, "36451995318824746", -4951},
        {kMinSubnormalBits, 40, "3645199531882474602528405933619419816399", -4951},
        {kMaxSubnormalBits, 21, "336210314311209350590", -4932},
        {kMaxSubnormalBits, 40, "3362103143112093505898157864133505142345", -4932},
        {kMinNormalBits, 40, "3362103143112093506262677817321752602598", -4932},
    };
    for (const TDigitsCase& c : cases)
    {
        SCOPED_TRACE(Hex(c.Value) + " at " + std::to_string(c.Count) + " digits");
        char digits[40];
        const int exponent = ext::DecimalDigits(ext::FromBits<T>(c.Value), c.Count, digits);
        EXPECT_EQ(std::string(digits, c.Count), c.Digits);
        EXPECT_EQ(exponent, c.Exponent);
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
        {"1e99999999999999999999", false, {}},
        {"0x1p99999999999999999999", false, {}},
        {"1e-99999999999999999999", true, kZeroBits},
        {"-1e-99999999999999999999", true, kNegativeZeroBits},
        {"0e99999999999999999999", true, kZeroBits},
        // The C library's syntax: leading white space, a sign, digits
        // with at most one point, an exponent with at least one digit.
        {" \t\n\v\f\r1", true, Exact(1, 0)},
        {"+.5", true, Exact(1, -1)},
        {"5.", true, Exact(5, 0)},
        {"-.5E-1", true, {0xcccccccccccccccd, 0xbffa}},
        {"1e+1", true, Exact(10, 0)},
        {"0001.2500e0002", true, Exact(125, 0)},
        {"", false, {}},
        {" ", false, {}},
        {"1 ", false, {}},
        {"1\n", false, {}},
        {".", false, {}},
        {".e1", false, {}},
        {"1e", false, {}},
        {"1e+", false, {}},
        {"1.5x", false, {}},
        {"1.2.3", false, {}},
        {"x", false, {}},
        {"+-1", false, {}},
        {"1,5", false, {}},
        {"1_000", false, {}},
        {"1f", false, {}},
        {"\xa0"
         "1",
         false,
         {}},
        // Hexadecimal: "0x", digits with at most one point, an optional
        // binary exponent.
        {"0xc.ccccccccccccccdp-7", true, {0xcccccccccccccccd, 0x3ffb}},
        {"0X1P1", true, Exact(2, 0)},
        {"0x1e1", true, Exact(0x1e1, 0)},
        {"0x.8", true, Exact(1, -1)},
        {"0x1.p1", true, Exact(2, 0)},
        {"-0x0", true, kNegativeZeroBits},
        {"0x1.8p-16446", true, kMinSubnormalBits},       // above half the smallest subnormal
        {"0x1.fffffffffffffffffp0", true, Exact(2, 0)},  // 2 - 2^-68: the bits past 64 round
        {"0x1.fffffffffffffffeffffffffffp0", true, Exact(kOnes, -63)},
        {"0x", false, {}},
        {"0x.", false, {}},
        {"0x.p1", false, {}},
        {"0x1p", false, {}},
        {"0xg", false, {}},
        {"0b101", false, {}},
        // Infinities and NaNs in any case; the number in a NaN's
        // parentheses (as strtoull reads it) gives its low bits.
        {"inf", true, kInfinityBits},
        {"-INFINITY", true, Negative(kInfinityBits)},
        {"+Inf", true, kInfinityBits},
        {"infin", false, {}},
        {"infx", false, {}},
        {"nan", true, kDefaultNaNPositive},
        {"-NaN", true, kDefaultNaNBits},
        {"nan()", true, kDefaultNaNPositive},
        {"nan(0x123)", true, {0xc000000000000123, 0x7fff}},
        {"nan(077)", true, {0xc00000000000003f, 0x7fff}},
        {"nan(12)", true, {0xc00000000000000c, 0x7fff}},
        {"nan(0x3fffffffffffffff)", true, {kOnes, 0x7fff}},
        {"nan(0x8000000000000000)", true, kDefaultNaNPositive},
        {"nan(0x10000000000000000)", true, {kOnes, 0x7fff}},  // beyond 64 bits: all ones
        {"nan(abc_1)", true, kDefaultNaNPositive},            // not a number: no payload
        {"nan(08)", true, kDefaultNaNPositive},
        {"nan(-1)", false, {}},
        {"nan( 1)", false, {}},
        {"nan(", false, {}},
        {"nan(1", false, {}},
        {"nanx", false, {}},
    };
    for (const TReadCase& c : cases)
    {
        SCOPED_TRACE(c.Text);
        T value = 42;
        const bool ok = ext::ReadNumber(c.Text, value);
        EXPECT_EQ(ok, c.Ok);
        EXPECT_EQ(Describe(value), Describe(c.Ok ? c.Value : Exact(42, 0)));
    }
}

// A decimal text at or beside the tie half a last place above `low`: the
// tie's exact digits with `extra` zeros appended (or -extra digits cut off)
// and delta added to that integer, then cut to `keep` digits if longer, as
// "N" or "NeE", worked out with GMP.
std::string TieText(TExtendedBits low, int extra, int delta, std::size_t keep = 0)
{
    const int unit = std::max(low.SignExponent & ext::kExponentMask, 1) - ext::kExponentBias - 63;
    const int power = unit - 1;  // the tie is (2·significand + 1)·2^power
    mpz_t n;
    mpz_init_set_ui(n, static_cast<unsigned long>(low.Significand >> 32));
    mpz_mul_2exp(n, n, 32);
    mpz_add_ui(n, n, static_cast<unsigned long>(low.Significand & 0xffffffff));
    mpz_mul_2exp(n, n, 1);
    mpz_add_ui(n, n, 1);
    int fraction = 0;
    if (power >= 0)
        mpz_mul_2exp(n, n, static_cast<mp_bitcnt_t>(power));
    else
    {
        // odd·2^power = odd·5^-power / 10^-power
        mpz_t five;
        mpz_init(five);
        mpz_ui_pow_ui(five, 5, static_cast<unsigned long>(-power));
        mpz_mul(n, n, five);
        mpz_clear(five);
        fraction = -power;
    }
    mpz_t scale;
    mpz_init(scale);
    mpz_ui_pow_ui(scale, 10, static_cast<unsigned long>(extra < 0 ? -extra : extra));
    if (extra >= 0)
        mpz_mul(n, n, scale);
    else
        mpz_tdiv_q(n, n, scale);  // the last digits cut off
    mpz_clear(scale);
    if (delta >= 0)
        mpz_add_ui(n, n, static_cast<unsigned long>(delta));
    else
        mpz_sub_ui(n, n, static_cast<unsigned long>(-delta));
    std::string text(mpz_sizeinbase(n, 10) + 2, '\0');
    mpz_get_str(text.data(), 10, n);
    text.resize(text.find('\0'));
    mpz_clear(n);
    int exponent = -(fraction + extra);
    if (keep != 0 && text.size() > keep)
    {
        exponent += static_cast<int>(text.size() - keep);
        text.resize(keep);
    }
    if (exponent != 0)
        text.append(1, 'e').append(std::to_string(exponent));
    return text;
}

struct TTieCase {
    const char* Name;
    TExtendedBits Low;
    TExtendedBits High;  // the next value up; the infinity past the largest
    bool TieGoesUp;      // to the even one of the two
};

// Texts on the tie between two neighbours of the format, a unit of their last
// digit beside it, far beside it (thirty more digits, the last a 1 or the
// others 9s) and just below it (the tie's digits cut short: by one, or to
// 67, a few of the tie's last digits in either case, none of the ties here
// ending in 0): the tie goes to the even neighbour, the others to their
// side, however many digits the tie's exact decimal expansion has (up to
// 11 500 near the smallest normal).
TYPED_TEST(ExtendedText, TextsOnAndBesideATieRoundToTheirSide)
{
    using T = TypeParam;
    const TTieCase cases[] = {
        {"1 and its successor", Exact(1, 0), Exact(ext::kIntegerBit | 1, -63), false},
        {"1 + 2^-63 and its successor", Exact(ext::kIntegerBit | 1, -63),
         Exact(ext::kIntegerBit | 2, -63), true},
        {"0.1's neighbours", {0xcccccccccccccccc, 0x3ffb}, {0xcccccccccccccccd, 0x3ffb}, false},
        {"2^64 - 1 and 2^64", Exact(kOnes, 0), Exact(1, 64), true},
        {"near 10^123", Exact(0xc1a12d2fc3978937, 345), Exact(0xc1a12d2fc3978938, 345), true},
        {"near 10^-300", Exact(0xab70fe17c79ac6ca, -1060), Exact(0xab70fe17c79ac6cb, -1060), false},
        {"the largest value and beyond", kMaxBits, kInfinityBits, true},
        {"zero and the smallest subnormal", kZeroBits, kMinSubnormalBits, false},
        {"the two smallest subnormals", kMinSubnormalBits, Exact(2, -16445), true},
        {"the largest subnormal and the smallest normal", kMaxSubnormalBits, kMinNormalBits, true},
        {"the smallest normal and its successor", kMinNormalBits, {ext::kIntegerBit | 1, 1}, false},
    };
    struct TText {
        int Extra;
        int Delta;
        std::size_t Keep;
        int Side;  // -1 below the tie, 0 on it, 1 above
    };
    const TText texts[] = {{0, 0, 0, 0},    {0, 1, 0, 1},   {0, -1, 0, -1}, {30, 1, 0, 1},
                           {30, -1, 0, -1}, {-1, 0, 0, -1}, {0, 0, 67, -1}};
    int row = 0;
    for (const TTieCase& c : cases)
    {
        for (const TText& t : texts)
        {
            std::string text = TieText(c.Low, t.Extra, t.Delta, t.Keep);
            if (t.Keep != 0 && text == TieText(c.Low, 0, 0))
                continue;  // a tie of no more digits
            // Every other text negative, its expectation too.
            const bool negative = row++ % 2 != 0;
            if (negative)
                text.insert(text.begin(), '-');
            SCOPED_TRACE(std::string(c.Name) + ": " + text.substr(0, 60) + "... (" +
                         std::to_string(text.size()) + " characters)");
            const bool up = t.Side > 0 || (t.Side == 0 && c.TieGoesUp);
            TExtendedBits expected = up ? c.High : c.Low;
            if (negative)
                expected = Negative(expected);
            T value = 42;
            const bool ok = ext::ReadNumber(text.c_str(), value);
            if (expected == kInfinityBits || expected == Negative(kInfinityBits))
            {
                EXPECT_FALSE(ok);
                EXPECT_EQ(Describe(value), Describe(Exact(42, 0)));
            }
            else
            {
                EXPECT_TRUE(ok);
                EXPECT_EQ(Describe(value), Describe(expected));
            }
        }
    }
}

#ifdef LNCHAIN_SOFT_EXTENDED

// MPFR's digits of a value: mpfr_get_str rounds to nearest with ties to even.
std::pair<std::string, int> MpfrDigits(TExtendedBits bits, int count)
{
    mpfr_t v;
    mpfr_init2(v, 64);
    ext::SetMpfr(v, ext::FromBits<TSoftExtended>(bits));
    char text[48];
    mpfr_exp_t exponent = 0;
    mpfr_get_str(text, &exponent, 10, static_cast<size_t>(count), v, MPFR_RNDN);
    mpfr_clear(v);
    return {std::string(text, static_cast<std::size_t>(count)),
            static_cast<int>(exponent) - 1};  // 0.d1d2…·10^exponent
}

// MPFR's reading of a plain decimal or hexadecimal text, rounded once to the
// format (to 64 bits, then to a subnormal's fewer without a second rounding
// error); nothing when it overflows.
std::optional<TExtendedBits> MpfrRead(const std::string& text)
{
    mpfr_t v;
    mpfr_init2(v, 64);
    std::optional<TExtendedBits> result;
    {
        ext::TMpfrFormatRange range;
        mpfr_clear_flags();
        const int ternary = mpfr_strtofr(v, text.c_str(), nullptr, 0, MPFR_RNDN);
        mpfr_subnormalize(v, ternary, MPFR_RNDN);
        if (!mpfr_overflow_p())
            result = ext::ToBits(ext::GetMpfr<TSoftExtended>(v));
    }
    mpfr_clear(v);
    return result;
}

// A finite positive value from every region of the format: subnormals, the
// bottom and the top of the range, around 1 and anywhere; significands with
// random bits, with few bits and all ones.
TExtendedBits RandomValue(std::mt19937_64& random)
{
    TExtendedBits bits{random() | ext::kIntegerBit, 0};
    switch (random() % 8)
    {
    case 0:
        bits.Significand = random() % 4 == 0 ? kOnes : bits.Significand;
        break;
    case 1:
        bits.Significand = ext::kIntegerBit | (random() & 0xff);
        break;
    default:
        break;
    }
    switch (random() % 6)
    {
    case 0:
        bits.Significand >>= 1 + random() % 63;  // subnormal
        break;
    case 1:
        bits.SignExponent = static_cast<std::uint16_t>(1 + random() % 70);
        break;
    case 2:
        bits.SignExponent = static_cast<std::uint16_t>(0x7ffe - random() % 70);
        break;
    case 3:
        bits.SignExponent = static_cast<std::uint16_t>(ext::kExponentBias - 70 + random() % 140);
        break;
    default:
        bits.SignExponent = static_cast<std::uint16_t>(1 + random() % 0x7ffe);
        break;
    }
    return bits;
}

// Random values' digits at every count, and texts read back: the digits
// written out, the exact hexadecimal form, and now and then the exact tie
// above the value and a unit of its last digit beside it. The software
// type must agree with MPFR everywhere and with the x87's C library (printf,
// strtold) where the x87 exists, bit for bit and digit for digit.
TEST(SoftExtendedText, WritesAndReadsRandomValuesAsMpfrAndTheX87)
{
    std::mt19937_64 random(20270117);
    int mismatches = 0;
    for (int i = 0; i < 20000 && mismatches < 10; ++i)
    {
        const TExtendedBits bits = RandomValue(random);
        const int count = 1 + static_cast<int>(random() % 40);
        char digits[40];
        const int exponent = ext::DecimalDigits(ext::FromBits<TSoftExtended>(bits), count, digits);
        const std::string written(digits, static_cast<std::size_t>(count));
        const auto [expected, expectedExponent] = MpfrDigits(bits, count);
        if (written != expected || exponent != expectedExponent)
        {
            ADD_FAILURE() << Describe(bits) << " at " << count << " digits: " << written << "e" << exponent
                          << ", MPFR " << expected << "e" << expectedExponent;
            ++mismatches;
        }
#ifdef LNCHAIN_HAS_X87
        char x87[40];
        const int x87Exponent = ext::DecimalDigits(ext::FromBits<long double>(bits), count, x87);
        if (written != std::string(x87, static_cast<std::size_t>(count)) || exponent != x87Exponent)
        {
            ADD_FAILURE() << Describe(bits) << " at " << count << " digits: " << written << "e" << exponent
                          << ", the x87 " << std::string(x87, static_cast<std::size_t>(count)) << "e"
                          << x87Exponent;
            ++mismatches;
        }
#endif

        const std::string sign = i % 3 == 0 ? "-" : "";
        std::vector<std::string> texts = {
            sign + expected + "e" + std::to_string(expectedExponent - count + 1),
            sign + Hex(bits),
        };
        if (i % 64 == 0)
        {
            for (int delta = -1; delta <= 1; ++delta)
                texts.push_back(sign + TieText(bits, 0, delta));
        }
        for (const std::string& text : texts)
        {
            TSoftExtended value = 42;
            const bool ok = ext::ReadNumber(text.c_str(), value);
            std::optional<TExtendedBits> expectedBits = MpfrRead(text);
#ifdef LNCHAIN_HAS_X87
            long double x87Value = 42;
            const bool x87Ok = ext::ReadNumber(text.c_str(), x87Value);
            if (x87Ok != expectedBits.has_value() || (x87Ok && ext::ToBits(x87Value) != *expectedBits))
            {
                ADD_FAILURE() << "MPFR and the x87 disagree on " << text.substr(0, 80);
                ++mismatches;
            }
#endif
            if (ok != expectedBits.has_value() || (ok && value.Bits() != *expectedBits))
            {
                ADD_FAILURE() << "reading " << text.substr(0, 80) << " (" << text.size()
                              << " characters): " << (ok ? Describe(value) : "out of range") << ", MPFR "
                              << (expectedBits ? Describe(*expectedBits) : "out of range");
                ++mismatches;
            }
        }
    }
}

#ifdef LNCHAIN_HAS_X87

// Random strings of the pieces number texts are made of, most of them not
// numbers: the software type takes exactly those strtold takes, whole, with
// the same bits.
TEST(SoftExtendedText, TakesTheTextsStrtoldTakes)
{
    const char* const pieces[] = {" ",  "\t",  "+",   "-", ".",  "0",  "1",  "9",        "e",   "E",
                                  "p",  "x",   "X",   "a", "f",  "g",  "_",  "(",        ")",   "inf",
                                  "in", "ity", "nan", "N", "0x", "e-", "p+", "0x1.8p-1", "1e5", "9999999999"};
    std::mt19937_64 random(20270118);
    int accepted = 0;
    int mismatches = 0;
    for (int i = 0; i < 20000 && mismatches < 10; ++i)
    {
        std::string text;
        for (int n = static_cast<int>(random() % 8); n > 0; --n)
            text += pieces[random() % std::size(pieces)];
        TSoftExtended value = 42;
        long double x87Value = 42;
        const bool ok = ext::ReadNumber(text.c_str(), value);
        const bool x87Ok = ext::ReadNumber(text.c_str(), x87Value);
        accepted += x87Ok;
        if (ok != x87Ok || value.Bits() != ext::ToBits(x87Value))
        {
            ADD_FAILURE() << "\"" << text << "\": " << (ok ? Describe(value) : "not a number") << ", strtold "
                          << (x87Ok ? Describe(x87Value) : "not a number");
            ++mismatches;
        }
    }
    EXPECT_GT(accepted, 1000);  // the pieces make enough numbers to tell
}

#endif

#endif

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
