// The shortest round-trip text of an 80-bit value.
//
// std::to_chars gives exactly this text, but for long double the C++ library
// takes a general 128-bit path that costs about 0.4 µs a number, as much as
// printf("%.21Lg"), which would make a table of millions of rows slow. Here
// the common case takes a few integer multiplications instead:
//
// The value is m·2^e with a 64-bit m. Every decimal inside the interval of
// values that round to it reads back as the same value. Scaled by 10^-k, with k
// chosen so that one unit in the last place becomes 10 to 100, the interval's
// ends are numbers below 2^72, and the shortest decimals inside it are the
// multiples of the largest power of ten that fits between the ends. Among
// those the one closest to the value is taken. The scaling uses 10^-k rounded
// down to 126 bits, so the scaled ends are known to within 2^-54; whenever a
// decision (is an end inside, which multiple is closer) falls within that
// margin, and in the few layouts where the C++ library writes more than the
// digits found here, std::to_chars decides instead, or, where Extended is the
// software type, exact conversions that give the same text. Both the powers
// of ten and the exact conversions are integer arithmetic on TBigNatural
// (ShortestTextExact.h). The tests compare both paths with the C++ library on
// random values over the whole range.
#include "shortesttext/ShortestText.h"

#include "extended/BigNatural.h"
#include "shortesttext/ShortestTextExact.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

using namespace shortest;

namespace {

using u64 = std::uint64_t;
using u128 = unsigned __int128;

u128 ToU128(const TBigNatural& v)
{
    return (u128(v.Limb(1)) << 64) | v.Limb(0);
}

// 10^-k = 5^-k·2^-k, so only the power of five takes a wide number; it is
// rounded down to kPowerBits bits exactly, as the fast path's error bounds
// assume.
TPowerOfTen MakePowerOfTen(int k)
{
    const TBigNatural five = TBigNatural::Pow(5, static_cast<unsigned>(k < 0 ? -k : k));
    const int length = five.BitLength();
    TPowerOfTen power;
    if (k <= 0)
    {
        // An integer: its leading kPowerBits bits. A power of five is odd, so
        // it is exact only when no bit goes.
        const int drop = length - kPowerBits;
        power.Significand = ToU128(five >> drop);  // shifted left where drop < 0
        power.Exponent = drop - k;
        power.Exact = drop <= 0;
        return power;
    }
    // 2^(length - 1) < 5^k < 2^length, so floor(2^(length + kPowerBits - 1) /
    // 5^k) has exactly kPowerBits bits, and is never exact.
    const int shift = length + kPowerBits - 1;
    TBigNatural quotient;
    TBigNatural remainder;
    TBigNatural::DivMod(TBigNatural(u64(1)) << shift, five, quotient, remainder);
    power.Significand = ToU128(quotient);
    power.Exponent = -shift - k;
    power.Exact = false;
    return power;
}

}  // namespace

namespace shortest {

const TPowerOfTen& PowerOfTen(int k)
{
    // A map, not a table of every k: that would be half a megabyte of fresh
    // memory for the few entries a run uses. Its entries stay where they are
    // as it grows, so the references handed out stay good.
    thread_local std::unordered_map<int, TPowerOfTen> table;
    const auto found = table.find(k);
    if (found != table.end())
        return found->second;
    return table.emplace(k, MakePowerOfTen(k)).first->second;
}

namespace {

constexpr int kLeadingDigits = TDecimalRounding::kMaxCount + 1;

// 10^0 to 10^kLeadingDigits.
constexpr std::array<u128, kLeadingDigits + 1> kTenPowers = [] {
    std::array<u128, kLeadingDigits + 1> powers{};
    powers[0] = 1;
    for (int i = 1; i <= kLeadingDigits; ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();

}  // namespace

TDecimalRounding::TDecimalRounding(TExtendedBits bits)
{
    char digits[kLeadingDigits];
    FExponent = ext::TruncatedDecimalDigits(bits, kLeadingDigits, digits, FInexact);
    for (const char digit : digits)
        FLeading = FLeading * 10 + static_cast<unsigned>(digit - '0');
}

bool TDecimalRounding::Inexact(int count) const
{
    return FInexact || FLeading % kTenPowers[kLeadingDigits - count] != 0;
}

TDecimal TDecimalRounding::Rounded(int count, bool up) const
{
    TDecimal decimal{FLeading / kTenPowers[kLeadingDigits - count], FExponent - count + 1};
    if (up && ++decimal.Digits == kTenPowers[count])
    {
        decimal.Digits /= 10;
        ++decimal.Exponent;
    }
    return decimal;
}

TDecimal TDecimalRounding::Down(int count) const
{
    return Rounded(count, false);
}

TDecimal TDecimalRounding::Up(int count) const
{
    return Rounded(count, Inexact(count));
}

TDecimal TDecimalRounding::Nearest(int count) const
{
    // The digits after the count kept ones against half a unit of the last
    // kept one; at least one of them is among the leading digits.
    const u128 unit = kTenPowers[kLeadingDigits - count];
    const u128 rest = FLeading % unit;
    const u128 half = unit / 2;
    return Rounded(count, rest > half || (rest == half && (FInexact || (FLeading / unit) % 2 != 0)));
}

}  // namespace shortest

namespace {

// A 192-bit unsigned number, low word first.
struct TWide {
    u64 W[3];
};

TWide MulWide(u64 a, u128 b)
{
    const u128 low = static_cast<u128>(a) * static_cast<u64>(b);
    const u128 high = static_cast<u128>(a) * static_cast<u64>(b >> 64);
    const u128 middle = (low >> 64) + static_cast<u64>(high);
    return {{static_cast<u64>(low), static_cast<u64>(middle),
             static_cast<u64>(high >> 64) + static_cast<u64>(middle >> 64)}};
}

TWide AddWide(const TWide& a, u128 b)
{
    const u128 low = static_cast<u128>(a.W[0]) + static_cast<u64>(b);
    const u128 middle = static_cast<u128>(a.W[1]) + static_cast<u64>(b >> 64) + (low >> 64);
    return {{static_cast<u64>(low), static_cast<u64>(middle), a.W[2] + static_cast<u64>(middle >> 64)}};
}

TWide SubWide(const TWide& a, u128 b)
{
    const u64 b0 = static_cast<u64>(b);
    const u64 b1 = static_cast<u64>(b >> 64);
    const u64 w0 = a.W[0] - b0;
    const u64 borrow0 = a.W[0] < b0;
    const u64 w1 = a.W[1] - b1 - borrow0;
    const u64 borrow1 = (a.W[1] < b1) || (a.W[1] - b1 < borrow0);
    return {{w0, w1, a.W[2] - borrow1}};
}

// A scaled value split at its binary point: the integer part, the first 64
// bits of the fraction and whether any further bit is set.
struct TFixed {
    u128 Int;
    u64 Frac;
    bool Sticky;
    bool FracZero() const { return Frac == 0 && !Sticky; }
};

// point is 121..124, so the integer part has at most 71 bits.
TFixed Split(const TWide& y, int point)
{
    const int s = point - 64;
    const u128 top = (static_cast<u128>(y.W[2]) << 64) | y.W[1];
    return {top >> s, (y.W[1] << (64 - s)) | (y.W[0] >> s), (y.W[0] & ((u64(1) << s) - 1)) != 0};
}

// floor(e·log10 2), with log10 2 taken to 32 bits: the product is never within
// 1e-5 of an integer for |e| <= 16445 (the continued fraction of log10 2),
// while the truncated constant is off by less than 4e-7 there.
int FloorLog10Pow2(int e)
{
    return static_cast<int>((static_cast<std::int64_t>(e) * 1292913986) >> 32);
}

constexpr u128 kTenPow19 = 10000000000000000000ull;

// The shortest decimal closest to m·2^e, its digits without trailing zeros,
// or false when the fast path cannot decide. lowerCloser: the value is the
// lowest of its binade, whose lower neighbour is half as far as the upper
// one.
bool FastShortest(u64 m, int e, bool lowerCloser, TDecimal& result)
{
    const int k = FloorLog10Pow2(e) - 1;
    if (k < kMinK || k > kMaxK)
        return false;
    const TPowerOfTen& power = PowerOfTen(k);
    const int point = 2 - e - power.Exponent;
    if (point < 121 || point > 124)
        return false;
    const u128 c = power.Significand;
    // In units of 2^-point: the value is 4m·c, the ends are 2c above and 2c
    // (c at the bottom of a binade) below. With c rounded down, the true
    // numbers exceed these by less than 2^67 units, 2^(131 - point) <= 2^10 in
    // units of the 64-bit fraction; the margin leaves room for that and the
    // dropped bits.
    const u64 margin = power.Exact ? 0 : u64(1) << 12;
    TWide value = MulWide(m, c);
    // 4m·c < 2^192: shift the 190-bit product left by two.
    value.W[2] = (value.W[2] << 2) | (value.W[1] >> 62);
    value.W[1] = (value.W[1] << 2) | (value.W[0] >> 62);
    value.W[0] <<= 2;
    const TFixed v = Split(value, point);
    const TFixed lo = Split(SubWide(value, lowerCloser ? c : c << 1), point);
    const TFixed hi = Split(AddWide(value, c << 1), point);

    // An end on an integer (or too close to tell) would need the rule for
    // ties; such values are left to std::to_chars. They are rare: in scaled
    // units the ends are integers only for values of 2^64 and more, whose
    // texts mostly end in zeros anyway.
    const auto onInteger = [&](const TFixed& f) {
        return power.Exact ? f.FracZero() : f.Frac < margin || f.Frac > ~u64(0) - margin;
    };
    if (onInteger(lo) || onInteger(hi))
        return false;
    // The smallest and the largest integer inside the interval.
    const u128 low = lo.Int + 1;
    const u128 high = hi.Int;
    if (low > high)
        return false;

    // The largest power of ten with a multiple inside.
    u128 unit = 1;
    int j = 0;
    while (true)
    {
        const u128 next = unit * 10;
        if (high / next * next < low)
            break;
        unit = next;
        ++j;
    }

    // The multiple of unit closest to the value.
    const u128 q = v.Int / unit;
    const u128 rest = v.Int - q * unit;
    bool up;
    if (unit == 1)
    {
        const u64 half = u64(1) << 63;
        if (power.Exact ? (v.Frac == half && !v.Sticky) : (v.Frac > half - margin && v.Frac < half + margin))
            return false;  // a tie, or too close to call
        up = v.Frac >= half;
    }
    else
    {
        const u128 half = unit / 2;
        if (rest == half)
        {
            if (power.Exact ? v.FracZero() : v.Frac < margin)
                return false;
            up = true;
        }
        else if (rest + 1 == half)
        {
            if (!power.Exact && v.Frac > ~u64(0) - margin)
                return false;
            up = false;
        }
        else
        {
            up = rest > half;
        }
    }
    u128 candidate = (q + (up ? 1 : 0)) * unit;
    if (candidate < low)
        candidate += unit;
    else if (candidate > high)
        candidate -= unit;
    if (candidate < low || candidate > high)
        return false;
    result = {candidate / unit, k + j};
    return true;
}

// Pairs of digits "00" to "99".
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// n in decimal, with leading zeros up to width digits.
char* PutUnsigned(char* out, u64 n, int width)
{
    char digits[20];
    int count = 0;
    char* end = digits + sizeof digits;
    while (n >= 100)
    {
        const unsigned pair = static_cast<unsigned>(n % 100);
        n /= 100;
        end -= 2;
        std::memcpy(end, kDigitPairs + 2 * pair, 2);
        count += 2;
    }
    if (n >= 10)
    {
        end -= 2;
        std::memcpy(end, kDigitPairs + 2 * n, 2);
        count += 2;
    }
    else
    {
        *--end = static_cast<char>('0' + n);
        ++count;
    }
    while (count < width)
    {
        *--end = '0';
        ++count;
    }
    std::memcpy(out, end, count);
    return out + count;
}

// The digits of a number below 10^38.
int DigitText(u128 n, char* text)
{
    char* end;
    if (n < kTenPow19)
        end = PutUnsigned(text, static_cast<u64>(n), 0);
    else
        end = PutUnsigned(PutUnsigned(text, static_cast<u64>(n / kTenPow19), 0),
                          static_cast<u64>(n % kTenPow19), 19);
    return static_cast<int>(end - text);
}

int ExponentWidth(int exponent)
{
    const int magnitude = std::abs(exponent);
    return magnitude >= 1000 ? 4 : magnitude >= 100 ? 3 : 2;
}

// Lays the digits out as std::to_chars does in its plain form; false for the
// one layout where that differs from the digits (a fixed text with zeros
// after the digits, which the C++ library fills with the exact value).
bool PutDecimal(char*& out, const TDecimal& decimal)
{
    char digits[40];
    const int count = DigitText(decimal.Digits, digits);
    const int sci = decimal.Exponent + count - 1;  // exponent of the first digit
    const int sciLength = count + (count > 1 ? 1 : 0) + 2 + ExponentWidth(sci);
    int fixedLength;
    if (decimal.Exponent >= 0)
        fixedLength = count + decimal.Exponent;
    else if (sci >= 0)
        fixedLength = count + 1;
    else
        fixedLength = count + 1 - sci;
    if (fixedLength <= sciLength)
    {
        if (decimal.Exponent > 0)
            return false;
        if (decimal.Exponent == 0)
        {
            std::memcpy(out, digits, count);
            out += count;
        }
        else if (sci >= 0)
        {
            std::memcpy(out, digits, sci + 1);
            out += sci + 1;
            *out++ = '.';
            std::memcpy(out, digits + sci + 1, count - sci - 1);
            out += count - sci - 1;
        }
        else
        {
            *out++ = '0';
            *out++ = '.';
            for (int i = 0; i < -sci - 1; ++i)
                *out++ = '0';
            std::memcpy(out, digits, count);
            out += count;
        }
        return true;
    }
    *out++ = digits[0];
    if (count > 1)
    {
        *out++ = '.';
        std::memcpy(out, digits + 1, count - 1);
        out += count - 1;
    }
    *out++ = 'e';
    *out++ = sci < 0 ? '-' : '+';
    out = PutUnsigned(out, static_cast<u64>(std::abs(sci)), 2);
    return true;
}

// Whether the decimal reads back as the magnitude.
bool ReadsBack(const TDecimal& decimal, Extended magnitude)
{
    char text[64];
    char* end = text + DigitText(decimal.Digits, text);
    *end++ = 'e';
    if (decimal.Exponent < 0)
        *end++ = '-';
    end = PutUnsigned(end, static_cast<u64>(std::abs(decimal.Exponent)), 0);
    *end = '\0';
    Extended back = 0;
    return ext::ReadNumber(text, back) && ext::ToBits(back) == ext::ToBits(magnitude);
}

// The shortest decimal by exact conversions, for every value the fast path
// leaves on a build whose Extended the C++ library cannot print: for each
// length the decimals just below and just above the value (rounded exactly
// from its leading digits) are read back, and the first length where one
// gives the value again wins. Both are needed: at the bottom of a binade the
// value's lower neighbour is nearer than its upper one, so the nearer decimal
// can miss where the farther one reads back. When both read back, the nearer
// is taken, the even one at a tie, as the C++ library does. A fixed text with
// zeros after the digits is the exact integer, also as the C++ library
// writes it.
char* PutShortestExact(char* out, bool negative, Extended magnitude)
{
    const TExtendedBits bits = ext::ToBits(magnitude);
    const TDecimalRounding rounding(bits);
    TDecimal best;
    for (int count = 1; count <= TDecimalRounding::kMaxCount; ++count)
    {
        const TDecimal down = rounding.Down(count);
        const bool downReads = ReadsBack(down, magnitude);
        if (!rounding.Inexact(count))
        {
            // The value itself, down and up alike.
            if (downReads)
            {
                best = down;
                break;
            }
            continue;
        }
        const TDecimal up = rounding.Up(count);
        const bool upReads = ReadsBack(up, magnitude);
        if (downReads && upReads)
        {
            best = rounding.Nearest(count);
            break;
        }
        if (downReads || upReads)
        {
            best = downReads ? down : up;
            break;
        }
    }
    while (best.Digits % 10 == 0 && best.Digits != 0)
    {
        best.Digits /= 10;
        ++best.Exponent;
    }
    char* start = out;
    if (negative)
        *out++ = '-';
    if (!PutDecimal(out, best))
    {
        // A fixed text of an integer: all of its digits. The layout is fixed
        // only where that is no longer than the scientific one, at most 28
        // digits, so the value is an integer below 2^94 and its 64-bit
        // significand is shifted by at most 30 places.
        out = start;
        if (negative)
            *out++ = '-';
        const int e = (bits.SignExponent & ext::kExponentMask) - ext::kExponentBias - 63;
        const u128 integer = e >= 0 ? u128(bits.Significand) << e : u128(bits.Significand >> -e);
        out += DigitText(integer, out);
    }
    return out;
}

}  // namespace

char* PutShortest(char* out, Extended value)
{
    const TExtendedBits bits = ext::ToBits(value);
    const int biasedExponent = bits.SignExponent & ext::kExponentMask;
    if (biasedExponent != ext::kExponentMask && bits.Significand != 0)
    {
        // Subnormals have the exponent of the smallest normals.
        const int e = std::max(biasedExponent, 1) - ext::kExponentBias - 63;
        const bool lowerCloser = bits.Significand == ext::kIntegerBit && biasedExponent > 1;
        TDecimal decimal;
        if (FastShortest(bits.Significand, e, lowerCloser, decimal))
        {
            char* start = out;
            if (bits.SignExponent & ext::kSignBit)
                *out++ = '-';
            if (PutDecimal(out, decimal))
                return out;
            out = start;
        }
    }
#ifdef LNCHAIN_SOFT_EXTENDED
    return PutShortestByConversion(out, value);
#else
    return std::to_chars(out, out + kMaxNumberText, value).ptr;
#endif
}

char* PutShortestByConversion(char* out, Extended value)
{
    const TExtendedBits bits = ext::ToBits(value);
    const int biasedExponent = bits.SignExponent & ext::kExponentMask;
    const char* special = nullptr;
    if (biasedExponent == ext::kExponentMask)
        special = (bits.Significand << 1) == 0 ? "inf" : "nan";
    else if (bits.Significand == 0)
        special = "0";
    if (special != nullptr)
    {
        if (bits.SignExponent & ext::kSignBit)
            *out++ = '-';
        const std::size_t length = std::strlen(special);
        std::memcpy(out, special, length);
        return out + length;
    }
    return PutShortestExact(out, (bits.SignExponent & ext::kSignBit) != 0, ext::Abs(value));
}

char* PutHex(char* out, Extended value)
{
    return ext::PutHex(out, ext::ToBits(value));
}

std::string ShortestText(Extended value)
{
    char text[kMaxNumberText];
    return std::string(text, PutShortest(text, value));
}

std::string HexText(Extended value)
{
    char text[kMaxNumberText];
    return std::string(text, PutHex(text, value));
}
