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
// software type, exact conversions with MPFR that give the same text. The
// tests compare both on random values over the whole range.
#include "shortesttext/ShortestText.h"

#include "extendedmpfr/ExtendedMpfr.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace {

using u64 = std::uint64_t;
using u128 = unsigned __int128;

// Exponent range of the 80-bit format: m·2^e with e from -16445 (subnormals)
// to 16384 - 64; k = floor(e·log10 2) - 1 then lies within these bounds.
constexpr int kMinK = -4953;
constexpr int kMaxK = 4913;
constexpr int kPowerBits = 126;

// 10^-k = Significand·2^Exponent when Exact, else Significand is the value
// rounded down to kPowerBits bits (top bit set).
struct TPowerOfTen {
    u128 Significand = 0;
    int Exponent = 0;
    bool Exact = false;
    bool Ready = false;
};

// Worked out on first use with MPFR (directed rounding is exact to the bit),
// so a run touches only the few powers its values need. Not thread-safe; the
// program formats on one thread.
const TPowerOfTen& PowerOfTen(int k)
{
    // A map, not a table of every k: that would be half a megabyte of fresh
    // memory for the few entries a run uses.
    static std::unordered_map<int, TPowerOfTen> table;
    TPowerOfTen& power = table[k];
    if (power.Ready)
        return power;
    mpfr_t t;
    mpfr_init2(t, kPowerBits);
    mpfr_set_ui(t, 10, MPFR_RNDN);
    const int ternary = mpfr_pow_si(t, t, -k, MPFR_RNDD);
    mpz_t z;
    mpz_init(z);
    power.Exponent = static_cast<int>(mpfr_get_z_2exp(z, t));
    power.Significand = (static_cast<u128>(mpz_getlimbn(z, 1)) << 64) | mpz_getlimbn(z, 0);
    power.Exact = ternary == 0;
    power.Ready = true;
    mpz_clear(z);
    mpfr_clear(t);
    return power;
}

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

// value = Digits·10^Exponent, Digits without trailing zeros.
struct TDecimal {
    u128 Digits;
    int Exponent;
};

// The shortest decimal closest to m·2^e, or false when the fast path cannot
// decide. lowerCloser: the value is the lowest of its binade, whose lower
// neighbour is half as far as the upper one.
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

// The shortest decimal by exact conversions, for every value the fast path
// leaves on a build whose Extended the C++ library cannot print: for each
// length the decimals just below and just above the value (MPFR rounds
// exactly) are read back, and the first length where one gives the value
// again wins. Both are needed: at the bottom of a binade the value's lower
// neighbour is nearer than its upper one, so the nearer decimal can miss
// where the farther one reads back. When both read back, the nearer is
// taken, the even one at a tie, as the C++ library does. A fixed text with
// zeros after the digits is the exact integer, also as the C++ library
// writes it.
bool ReadsBack(const char* digits, long exponent, int count, Extended magnitude, TDecimal& decimal)
{
    char text[64];
    std::snprintf(text, sizeof text, "%se%ld", digits, exponent - count);
    Extended back = 0;
    if (!ext::ReadNumber(text, back) || ext::ToBits(back) != ext::ToBits(magnitude))
        return false;
    u128 n = 0;
    for (int i = 0; i < count; ++i)
        n = n * 10 + static_cast<unsigned>(digits[i] - '0');
    decimal = {n, static_cast<int>(exponent) - count};
    return true;
}

char* PutShortestExact(char* out, bool negative, Extended magnitude)
{
    mpfr_t v;
    mpfr_init2(v, 64);
    ext::SetMpfr(v, magnitude);
    TDecimal best{0, 0};
    for (int count = 1; count <= 21; ++count)
    {
        char below[32];
        char above[32];
        mpfr_exp_t belowExponent = 0;
        mpfr_exp_t aboveExponent = 0;
        mpfr_get_str(below, &belowExponent, 10, static_cast<size_t>(count), v, MPFR_RNDD);
        mpfr_get_str(above, &aboveExponent, 10, static_cast<size_t>(count), v, MPFR_RNDU);
        TDecimal down;
        TDecimal up;
        const bool downReads = ReadsBack(below, belowExponent, count, magnitude, down);
        const bool upReads = ReadsBack(above, aboveExponent, count, magnitude, up);
        if (downReads && upReads)
        {
            char nearest[32];
            mpfr_exp_t nearestExponent = 0;
            mpfr_get_str(nearest, &nearestExponent, 10, static_cast<size_t>(count), v, MPFR_RNDN);
            ReadsBack(nearest, nearestExponent, count, magnitude, best);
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
        // A fixed text of an integer: all of its digits.
        out = start;
        if (negative)
            *out++ = '-';
        mpz_t z;
        mpz_init(z);
        mpfr_get_z(z, v, MPFR_RNDN);  // exact: the value is an integer
        mpz_get_str(out, 10, z);
        out += std::strlen(out);
        mpz_clear(z);
    }
    mpfr_clear(v);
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
