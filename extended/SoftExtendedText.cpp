// Decimal texts of the software type, worked out exactly in integers
// (TBigNatural): digits rounded to nearest with ties to even, and number
// texts read as the C library's strtold reads them for the x87's long double,
// rounded once to the format, subnormals included. So both paths write and
// read the same numbers, and nothing here needs a floating-point type.
#include "extended/SoftExtended.h"

#include "extended/BigNatural.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace {

using u64 = std::uint64_t;
using u128 = unsigned __int128;
using i64 = std::int64_t;

constexpr int kBias = ext::kExponentBias;
// The last place of the subnormals and of the smallest normals: 2^-16445.
constexpr int kUnitPower = 1 - kBias - 63;
// Beyond these decimal exponents of the first digit a text is sure to
// overflow (10^4933 is above the largest value and its half unit) or to
// round to zero (10^-4951 is below half the smallest subnormal).
constexpr i64 kMaxDecimalExponent = 4932;
constexpr i64 kMinDecimalExponent = -4951;
// An exponent written with more digits than this means the same: a number
// text cannot hold enough digits to bring it back into range.
constexpr i64 kExponentCap = 1000000000000000;
// How many leading digits of a long decimal text give bounds close enough to
// decide its rounding, but for texts next to a tie.
constexpr std::size_t kLeadingDigits = 40;

int BitLength(u128 v)
{
    const u64 high = static_cast<u64>(v >> 64);
    return high != 0 ? 128 - std::countl_zero(high) : 64 - std::countl_zero(static_cast<u64>(v));
}

u128 ToU128(const TBigNatural& v)
{
    return (u128(v.Limb(1)) << 64) | v.Limb(0);
}

constexpr TExtendedBits kInfinityBits{ext::kIntegerBit, ext::kExponentMask};

// (q + f)·2^power with 0 <= f < 1, f > 0 exactly when `sticky`, rounded to
// nearest with ties to even, as the bits of a positive value of the format:
// subnormal below the normal range, infinite beyond it.
TExtendedBits RoundToFormat(u128 q, bool sticky, i64 power)
{
    if (q == 0)
        return TExtendedBits{};
    const int length = BitLength(q);
    // The bits below the last place: 64 significant bits for a normal value,
    // the fixed last place 2^-16445 below the normal range.
    const i64 drop = std::max<i64>(length - 64, kUnitPower - power);
    u128 kept;
    if (drop <= 0)
        kept = q << -drop;  // exact; anything below q's unit is below half a last place
    else if (drop > length)
        kept = 0;  // below half the smallest subnormal
    else
    {
        const int places = static_cast<int>(drop);
        kept = places == 128 ? 0 : q >> places;
        const u128 below = places == 128 ? q : q & ((u128(1) << places) - 1);
        const u128 half = u128(1) << (places - 1);
        if (below > half || (below == half && (sticky || (kept & 1))))
            ++kept;
    }
    i64 unit = power + drop;
    if (kept >> 64)  // carried out of the top
    {
        kept >>= 1;
        ++unit;
    }
    if (kept == 0)
        return TExtendedBits{};
    // With the integer bit set the exponent follows from the last place; a
    // subnormal (last place 2^-16445) has exponent 0, and one rounded up to
    // 2^63 is the smallest normal, exponent 1.
    const i64 exponent = (kept >> 63) != 0 ? unit + 63 + kBias : 0;
    if (exponent >= ext::kExponentMask)
        return kInfinityBits;
    return TExtendedBits{static_cast<u64>(kept), static_cast<std::uint16_t>(exponent)};
}

// num/den·2^power (num, den not zero) rounded to the format.
TExtendedBits RoundQuotient(TBigNatural num, TBigNatural den, i64 power)
{
    // Scaled so that the quotient has 66 or 67 bits: the format's 64 and at
    // least two more, the remainder telling whether anything is below them.
    const int shift = 66 - (num.BitLength() - den.BitLength());
    if (shift > 0)
        num <<= shift;
    else
        den <<= -shift;
    TBigNatural quotient;
    TBigNatural remainder;
    TBigNatural::DivMod(num, den, quotient, remainder);
    return RoundToFormat(ToU128(quotient), !remainder.IsZero(), power - shift);
}

// digits·10^exponent rounded to the format; five is 5^|exponent|.
TExtendedBits RoundDecimal(const TBigNatural& digits, i64 exponent, const TBigNatural& five)
{
    // 10^e = 5^e·2^e: only the power of five takes a number.
    if (exponent >= 0)
        return RoundQuotient(digits * five, TBigNatural(u64(1)), exponent);
    return RoundQuotient(digits, five, exponent);
}

// A decimal number text's significant digits, from the first non-zero one
// to the last, and the power of ten of the first.
struct TDecimal {
    std::string Digits;
    i64 Exponent = 0;
};

// The tie's digits are worked out this many at a time: 10^27 = 5^27·2^27
// with 5^27 < 2^64.
constexpr std::size_t kChunkDigits = 27;
constexpr u64 kFiveToChunk = 7450580596923828125;

// The count (at most 19) digits from digits[from] on, zeros past the end.
u64 Digits(const std::string& digits, std::size_t from, std::size_t count)
{
    const std::size_t end = std::min(from + count, std::max(digits.size(), from));
    u64 value = 0;
    for (std::size_t i = from; i < end; ++i)
        value = value * 10 + static_cast<u64>(digits[i] - '0');
    for (std::size_t i = end; i < from + count; ++i)
        value *= 10;
    return value;
}

// The first count digits as a number.
TBigNatural Natural(const std::string& digits, std::size_t count)
{
    constexpr std::size_t kStep = 19;  // 10^19 < 2^64
    TBigNatural value;
    for (std::size_t i = 0; i < count; i += kStep)
    {
        const std::size_t n = std::min(kStep, count - i);
        u64 scale = 1;
        for (std::size_t k = 0; k < n; ++k)
            scale *= 10;
        value.MulSmall(scale).AddSmall(Digits(digits, i, n));
    }
    return value;
}

// The kChunkDigits digits from digits[from] on, zeros past the end.
u128 Chunk(const std::string& digits, std::size_t from)
{
    constexpr std::size_t kHigh = 19;
    constexpr u64 kLowScale = 100000000;  // 10^(kChunkDigits - kHigh)
    return u128(Digits(digits, from, kHigh)) * kLowScale + Digits(digits, from + kHigh, kChunkDigits - kHigh);
}

// Where a decimal of more than kLeadingDigits digits (the last not 0) lies
// against the tie half a last place above `low`: below it (< 0), on it (0)
// or above it (> 0). five is 5^|first - kLeadingDigits + 1|.
int CompareWithTie(const std::string& digits, i64 first, TExtendedBits low, const TBigNatural& five)
{
    // The tie is odd·2^power.
    const int unit = std::max(low.SignExponent & ext::kExponentMask, 1) - kBias - 63;
    const TBigNatural odd((u128(low.Significand) << 1) | 1);
    const i64 power = unit - 1;
    // Scaled by 10^scale, the decimal has its leading digits before the point.
    const i64 scale = static_cast<i64>(kLeadingDigits) - 1 - first;
    if (scale >= 0)
    {
        // tie·10^scale = scaled·2^(power + scale): the digits before its
        // point against the leading digits, then its binary fraction, turned
        // into decimal digits a chunk at a time, against the decimal's next
        // ones. A tie
        // has only so many digits, so the work stops at the longest.
        TBigNatural scaled = odd * five;
        const TBigNatural head = Natural(digits, kLeadingDigits);
        if (power + scale >= 0)
        {
            const TBigNatural tie = scaled << static_cast<int>(power + scale);
            return head < tie ? -1 : 1;  // on equal leading digits the decimal's others lift it above
        }
        int fraction = static_cast<int>(-(power + scale));  // bits after the point
        const TBigNatural integer = scaled >> fraction;
        if (head != integer)
            return head < integer ? -1 : 1;
        scaled.KeepLowBits(fraction);
        constexpr int kChunkBits = static_cast<int>(kChunkDigits);
        for (std::size_t i = kLeadingDigits; i < digits.size(); i += kChunkDigits)
        {
            if (scaled.IsZero())
                return 1;
            scaled.MulSmall(kFiveToChunk);  // times 10^27, the 2^27 taken from the fraction's bits
            u128 tieChunk;
            if (fraction >= kChunkBits)
            {
                fraction -= kChunkBits;
                tieChunk = ToU128(scaled >> fraction);
                scaled.KeepLowBits(fraction);
            }
            else
            {
                tieChunk = ToU128(scaled << (kChunkBits - fraction));
                scaled = TBigNatural();
            }
            const u128 chunk = Chunk(digits, i);
            if (chunk != tieChunk)
                return chunk < tieChunk ? -1 : 1;
        }
        return scaled.IsZero() ? 0 : -1;
    }
    // A tie of 40 digits or more is a whole number (its last place is at
    // least 2^64): against the decimal's digits before the point, then
    // those after it.
    const TBigNatural tie = odd << static_cast<int>(power);
    const std::size_t integerDigits = static_cast<std::size_t>(first + 1);
    TBigNatural integer;
    if (digits.size() <= integerDigits)
        integer = Natural(digits, digits.size()) *
                  TBigNatural::Pow10(static_cast<unsigned>(integerDigits - digits.size()));
    else
        integer = Natural(digits, integerDigits);
    if (integer != tie)
        return integer < tie ? -1 : 1;
    return digits.size() > integerDigits ? 1 : 0;
}

TExtendedBits RoundDecimal(TDecimal decimal)
{
    if (decimal.Digits.empty())
        return TExtendedBits{};
    const i64 first = decimal.Exponent;
    if (first > kMaxDecimalExponent)
        return kInfinityBits;
    if (first < kMinDecimalExponent)
        return TExtendedBits{};
    // A tie or a value of the format near 10^first has at most this many
    // significant digits (2^-k has k digits after the point, and values near
    // 10^first have last places of about 10^first·2^-64): the digits after
    // these can only tell that the text lies above the ones kept, which a
    // last digit 1 in their place tells as well.
    const std::size_t enough = static_cast<std::size_t>(72 + (first >= 0 ? first : (-first * 7 + 2) / 3));
    if (decimal.Digits.size() > enough)
    {
        decimal.Digits.resize(enough);
        decimal.Digits.push_back('1');
    }
    const std::string& digits = decimal.Digits;
    if (digits.size() <= kLeadingDigits)
    {
        const i64 exponent = first - static_cast<i64>(digits.size() - 1);
        const TBigNatural five =
            TBigNatural::Pow(5, static_cast<unsigned>(exponent < 0 ? -exponent : exponent));
        return RoundDecimal(Natural(digits, digits.size()), exponent, five);
    }
    // The text lies between its leading digits and the next number with as
    // many. Where both round alike, so does the text; else they are two
    // neighbours of the format (they are 10^-39 apart, relatively, far less
    // than a last place) and the text goes to the one on its side of the tie
    // between them, or to the even one on the tie.
    const i64 exponent = first - static_cast<i64>(kLeadingDigits - 1);
    const TBigNatural five = TBigNatural::Pow(5, static_cast<unsigned>(exponent < 0 ? -exponent : exponent));
    TBigNatural head = Natural(digits, kLeadingDigits);
    const TExtendedBits low = RoundDecimal(head, exponent, five);
    const TExtendedBits high = RoundDecimal(head.AddSmall(1), exponent, five);
    if (low == high)
        return low;
    const int side = CompareWithTie(digits, first, low, five);
    return side < 0 || (side == 0 && (low.Significand & 1) == 0) ? low : high;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The value of a digit or letter as a digit (letters from 10 on), -1 for
// anything else.
int DigitValue(char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    return -1;
}

// The exponent after 'e' or 'p': an optional sign and at least one decimal
// digit, capped far beyond any range. Null when there is none.
const char* ReadExponent(const char* p, i64& exponent)
{
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    if (!IsDigit(*p))
        return nullptr;
    i64 magnitude = 0;
    for (; IsDigit(*p); ++p)
        magnitude = std::min(magnitude * 10 + (*p - '0'), kExponentCap);
    exponent = negative ? -magnitude : magnitude;
    return p;
}

// [digits][.digits][e[sign]digits] with at least one digit, to the end of the
// text.
std::optional<TDecimal> ReadDecimal(const char* p)
{
    const char* integer = p;
    while (IsDigit(*p))
        ++p;
    const char* integerEnd = p;
    const char* fraction = p;
    if (*p == '.')
    {
        fraction = ++p;
        while (IsDigit(*p))
            ++p;
    }
    const char* fractionEnd = p;
    if (integer == integerEnd && fraction == fractionEnd)
        return std::nullopt;
    i64 exponent = 0;
    if (*p == 'e' || *p == 'E')
    {
        p = ReadExponent(p + 1, exponent);
        if (p == nullptr)
            return std::nullopt;
    }
    if (*p != '\0')
        return std::nullopt;
    TDecimal decimal;
    std::string& digits = decimal.Digits;
    digits.reserve(static_cast<std::size_t>((integerEnd - integer) + (fractionEnd - fraction)));
    digits.append(integer, integerEnd).append(fraction, fractionEnd);
    const std::size_t leadingZeros = digits.find_first_not_of('0');
    if (leadingZeros == std::string::npos)
        return TDecimal{};  // zero
    digits.erase(digits.find_last_not_of('0') + 1);
    digits.erase(0, leadingZeros);
    decimal.Exponent = (integerEnd - integer) - 1 - static_cast<i64>(leadingZeros) + exponent;
    return decimal;
}

// [hexdigits][.hexdigits][p[sign]digits] after the "0x", with at least one
// digit, to the end of the text. The leading 31 digits are kept; the others
// only tell whether the value lies above them.
std::optional<TExtendedBits> ReadHex(const char* p)
{
    u128 significand = 0;
    bool sticky = false;
    i64 power = 0;
    bool anyDigit = false;
    bool point = false;
    for (;; ++p)
    {
        if (*p == '.' && !point)
        {
            point = true;
            continue;
        }
        const int digit = DigitValue(*p);
        if (digit < 0 || digit >= 16)
            break;
        anyDigit = true;
        if (significand >> 124 == 0)
        {
            significand = significand * 16 + static_cast<unsigned>(digit);
            power -= point ? 4 : 0;
        }
        else
        {
            sticky = sticky || digit != 0;
            power += point ? 0 : 4;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    if (*p == 'p' || *p == 'P')
    {
        i64 exponent = 0;
        p = ReadExponent(p + 1, exponent);
        if (p == nullptr)
            return std::nullopt;
        power += exponent;
    }
    if (*p != '\0')
        return std::nullopt;
    return RoundToFormat(significand, sticky, power);
}

// The word, in any case, and nothing after it.
bool IsWord(const char* p, const char* word)
{
    for (; *word != '\0'; ++p, ++word)
    {
        if (*p == '\0' || (*p | 0x20) != *word)
            return false;
    }
    return *p == '\0';
}

// strtoull's number in base 0 (0x hexadecimal, 0 octal, else decimal), up to
// its largest value, when it is all of [begin, end); else 0.
u64 NaNPayload(const char* begin, const char* end)
{
    int base = 10;
    if (end - begin > 2 && begin[0] == '0' && (begin[1] | 0x20) == 'x' && DigitValue(begin[2]) >= 0 &&
        DigitValue(begin[2]) < 16)
    {
        base = 16;
        begin += 2;
    }
    else if (begin != end && *begin == '0')
        base = 8;
    u64 value = 0;
    bool overflow = false;
    for (const char* p = begin; p != end; ++p)
    {
        const int digit = DigitValue(*p);
        if (digit < 0 || digit >= base)
            return 0;
        const u128 next = u128(value) * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
        overflow = overflow || next >> 64 != 0;
        value = static_cast<u64>(next);
    }
    return overflow ? ~u64(0) : value;
}

// "nan" or "nan(chars)" with letters, digits and '_' in the parentheses,
// which, when they are one whole number, give the low bits of the
// significand; else the quiet NaN with no payload.
std::optional<TExtendedBits> ReadNaN(const char* p)
{
    constexpr u64 kQuiet = 0xc000000000000000;
    if (*p == '\0')
        return TExtendedBits{kQuiet, ext::kExponentMask};
    if (*p != '(')
        return std::nullopt;
    const char* begin = ++p;
    while (DigitValue(*p) >= 0 || *p == '_')
        ++p;
    if (p[0] != ')' || p[1] != '\0')
        return std::nullopt;
    return TExtendedBits{kQuiet | NaNPayload(begin, p), ext::kExponentMask};
}

// The magnitude of bits (finite, not zero) cut to count significant decimal
// digits: q, of exactly count digits, is the magnitude divided by
// 10^(exponent - count + 1) and rounded down, and `inexact` tells whether
// that dropped anything. Returns the exponent, that of the first digit.
int CutDecimal(TExtendedBits bits, int count, TBigNatural& q, bool& inexact)
{
    const int power = std::max(bits.SignExponent & ext::kExponentMask, 1) - kBias - 63;
    const int top = power + 63 - std::countl_zero(bits.Significand);  // magnitude in [2^top, 2^(top+1))
    // At most the exponent of the first digit and at least it minus 2:
    // floor(top·log10 2) with the constant rounded down, less one.
    const int first = ((top * 78913) >> 18) - 1;
    // q + r/den = magnitude / 10^scale, with count to count + 2 digits.
    const int scale = first - count + 1;
    TBigNatural num(bits.Significand);
    TBigNatural den(u64(1));
    if (scale >= 0)
        den = TBigNatural::Pow(5, static_cast<unsigned>(scale));
    else
        num *= TBigNatural::Pow(5, static_cast<unsigned>(-scale));
    if (power - scale >= 0)
        num <<= power - scale;
    else
        den <<= scale - power;
    TBigNatural r;
    TBigNatural::DivMod(num, den, q, r);

    // The digits beyond count go.
    const TBigNatural limit = TBigNatural::Pow10(static_cast<unsigned>(count));
    int exponent = first;
    inexact = !r.IsZero();
    while (q >= limit)
    {
        inexact = q.DivSmall(10) != 0 || inexact;
        ++exponent;
    }
    return exponent;
}

}  // namespace

namespace ext {

int DecimalDigits(TSoftExtended magnitude, int count, char* digits)
{
    const TExtendedBits bits = magnitude.Bits();
    if (bits.Significand == 0)
    {
        std::fill(digits, digits + count, '0');  // as printf writes a zero
        return 0;
    }
    // One digit more than asked: it and whether anything non-zero lies below
    // it decide the rounding.
    TBigNatural q;
    bool sticky = false;
    int exponent = CutDecimal(bits, count + 1, q, sticky);
    const u64 last = q.DivSmall(10);
    const bool up = last > 5 || (last == 5 && (sticky || (q.Low64() & 1)));
    if (up && q.AddSmall(1) == TBigNatural::Pow10(static_cast<unsigned>(count)))
    {
        q = TBigNatural::Pow10(static_cast<unsigned>(count - 1));  // 9.99… up to 10.0…
        ++exponent;
    }
    for (int i = count; i-- > 0;)
        digits[i] = static_cast<char>('0' + q.DivSmall(10));
    return exponent;
}

int TruncatedDecimalDigits(TExtendedBits bits, int count, char* digits, bool& inexact)
{
    TBigNatural q;
    const int exponent = CutDecimal(bits, count, q, inexact);
    for (int i = count; i-- > 0;)
        digits[i] = static_cast<char>('0' + q.DivSmall(10));
    return exponent;
}

bool ReadNumber(const char* text, TSoftExtended& value)
{
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    std::optional<TExtendedBits> read;
    bool finite = true;
    if (IsWord(p, "inf") || IsWord(p, "infinity"))
    {
        read = kInfinityBits;
        finite = false;
    }
    else if ((p[0] | 0x20) == 'n' && (p[1] | 0x20) == 'a' && (p[2] | 0x20) == 'n')
    {
        read = ReadNaN(p + 3);
        finite = false;
    }
    else if (p[0] == '0' && (p[1] | 0x20) == 'x')
        read = ReadHex(p + 2);
    else if (std::optional<TDecimal> decimal = ReadDecimal(p))
        read = RoundDecimal(std::move(*decimal));
    // Not a number, or a number beyond the range.
    if (!read || (finite && *read == kInfinityBits))
        return false;
    TExtendedBits bits = *read;
    if (negative)
        bits.SignExponent |= kSignBit;
    value = TSoftExtended::FromBits(bits);
    return true;
}

}  // namespace ext
