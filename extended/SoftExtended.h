// The 80-bit extended format in software: the same values and the same
// correctly rounded results as the x87, on processors without it.
//
// A value is held exactly as the x87 stores it (extended/ExtendedBits.h):
// sign, 15-bit exponent, 64-bit significand with the explicit integer bit.
// Addition, subtraction, multiplication and division are rounded to nearest
// with ties to even, with subnormal results and gradual underflow; overflow
// gives an infinity and an invalid operation the x87's default NaN, as the
// x87 does with its faults masked. The checked operations of
// extended/Extended.h turn those results into the typed faults.
//
// The common case, two normal operands and a normal result, is inline and
// free of loops: normalised 64-bit significands, one 128-bit product or one
// 128-by-64-bit quotient step, and rounding from the bits below the result.
// Everything else (zeros, subnormals, infinities, NaNs, results outside the
// normal range) takes a slower path out of line.
//
// The type converts to no built-in floating type implicitly: a value that
// slipped through a long double would be rounded differently from one
// machine to another. Integers of up to 64 bits and doubles convert to it
// exactly; a long double does not convert at all.
#pragma once

#include "extended/ExtendedBits.h"

#include <bit>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <limits>

namespace ext {

// std::bit_cast, which the C++ library of Debian's Emscripten does not have
// yet; both compilers have the builtin behind it.
template <class To, class From>
constexpr To BitCast(const From& from)
{
    return __builtin_bit_cast(To, from);
}

}  // namespace ext

class TSoftExtended {
public:
    constexpr TSoftExtended() = default;

    // Exact: a 64-bit significand holds every integer of up to 64 bits.
    template <std::integral I>
    requires(!std::same_as<I, bool>) constexpr TSoftExtended(I value)
    {
        const bool negative = value < 0;
        // The magnitude as unsigned, also for the most negative value.
        const std::uint64_t magnitude = negative ? std::uint64_t(0) - static_cast<std::uint64_t>(value)
                                                 : static_cast<std::uint64_t>(value);
        if (magnitude != 0)
        {
            const int shift = std::countl_zero(magnitude);
            FSignificand = magnitude << shift;
            FSignExponent = static_cast<std::uint16_t>(ext::kExponentBias + 63 - shift);
        }
        if (negative)
            FSignExponent |= ext::kSignBit;
    }

    // Exact: a double has 53 bits of significand and a narrower range.
    constexpr TSoftExtended(double value)
    {
        const auto bits = ext::BitCast<std::uint64_t>(value);
        const int exponent = static_cast<int>(bits >> 52) & 0x7ff;
        const std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
        if (exponent == 0x7ff)
        {
            FSignExponent = ext::kExponentMask;
            // A NaN keeps its payload and becomes quiet, as the x87 loads it.
            FSignificand = ext::kIntegerBit | (fraction << 11) | (fraction != 0 ? ext::kIntegerBit >> 1 : 0);
        }
        else if (exponent != 0)
        {
            FSignificand = ext::kIntegerBit | (fraction << 11);
            FSignExponent = static_cast<std::uint16_t>(exponent - 1023 + ext::kExponentBias);
        }
        else if (fraction != 0)
        {
            // A subnormal double, fraction · 2^-1074, is a normal extended.
            const int shift = std::countl_zero(fraction);
            FSignificand = fraction << shift;
            FSignExponent = static_cast<std::uint16_t>(ext::kExponentBias + 63 - 1074 - shift);
        }
        if (bits >> 63)
            FSignExponent |= ext::kSignBit;
    }

    // A long double is the x87 format on one machine, a wider or a narrower
    // one on others: converting it would round differently from place to
    // place. Values come from integers, doubles, bits or text.
    TSoftExtended(long double) = delete;

    // Rounded to nearest, ties to even, with the double's subnormals and its
    // overflow to infinity.
    explicit operator double() const;

    // The value of any 80-bit pattern. Patterns the x87 rejects as invalid
    // operands (an exponent without the integer bit: unnormals, pseudo-
    // infinities and pseudo-NaNs) become its default NaN; a pseudo-denormal
    // (exponent 0 with the integer bit) becomes the equal normal value.
    static constexpr TSoftExtended FromBits(TExtendedBits bits)
    {
        const std::uint16_t exponent = bits.SignExponent & ext::kExponentMask;
        const bool integerBit = (bits.Significand & ext::kIntegerBit) != 0;
        if (exponent == 0 && integerBit)
            return Raw(bits.Significand, bits.SignExponent | 1);
        if (exponent != 0 && !integerBit)
            return DefaultNaN();
        return Raw(bits.Significand, bits.SignExponent);
    }
    constexpr TExtendedBits Bits() const { return {FSignificand, FSignExponent}; }

    constexpr bool IsFinite() const { return (FSignExponent & ext::kExponentMask) != ext::kExponentMask; }
    constexpr bool IsNaN() const { return !IsFinite() && (FSignificand << 1) != 0; }
    constexpr bool IsInf() const { return !IsFinite() && (FSignificand << 1) == 0; }
    constexpr bool IsZero() const { return (FSignExponent & ext::kExponentMask) == 0 && FSignificand == 0; }
    constexpr bool IsSubnormal() const
    {
        return (FSignExponent & ext::kExponentMask) == 0 && FSignificand != 0;
    }
    constexpr bool SignBit() const { return (FSignExponent & ext::kSignBit) != 0; }

    // The x87's "real indefinite", the result of every invalid operation.
    static constexpr TSoftExtended DefaultNaN() { return Raw(0xc000000000000000, 0xffff); }
    static constexpr TSoftExtended Infinity(bool negative = false)
    {
        return Raw(ext::kIntegerBit, ext::kExponentMask | (negative ? ext::kSignBit : 0));
    }

    // The sign changes, also of zeros and NaNs (as the x87's fchs).
    friend constexpr TSoftExtended operator-(TSoftExtended a)
    {
        return Raw(a.FSignificand, a.FSignExponent ^ ext::kSignBit);
    }
    friend constexpr TSoftExtended operator+(TSoftExtended a) { return a; }
    [[gnu::always_inline]] friend TSoftExtended operator+(TSoftExtended a, TSoftExtended b)
    {
        return Add(a, b, 0);
    }
    [[gnu::always_inline]] friend TSoftExtended operator-(TSoftExtended a, TSoftExtended b)
    {
        return Add(a, b, ext::kSignBit);
    }
    [[gnu::always_inline]] friend TSoftExtended operator*(TSoftExtended a, TSoftExtended b)
    {
        return Mul(a, b);
    }
    [[gnu::always_inline]] friend TSoftExtended operator/(TSoftExtended a, TSoftExtended b)
    {
        return Div(a, b);
    }
    TSoftExtended& operator+=(TSoftExtended b) { return *this = *this + b; }
    TSoftExtended& operator-=(TSoftExtended b) { return *this = *this - b; }
    TSoftExtended& operator*=(TSoftExtended b) { return *this = *this * b; }
    TSoftExtended& operator/=(TSoftExtended b) { return *this = *this / b; }

    // IEEE comparisons: a NaN is unordered, so every relation with it is
    // false except !=; the two zeros are equal.
    friend constexpr bool operator==(TSoftExtended a, TSoftExtended b)
    {
        return !a.IsNaN() && !b.IsNaN() && Key(a) == Key(b);
    }
    friend constexpr bool operator<(TSoftExtended a, TSoftExtended b)
    {
        return !a.IsNaN() && !b.IsNaN() && Key(a) < Key(b);
    }
    friend constexpr bool operator<=(TSoftExtended a, TSoftExtended b)
    {
        return !a.IsNaN() && !b.IsNaN() && Key(a) <= Key(b);
    }
    friend constexpr bool operator>(TSoftExtended a, TSoftExtended b) { return b < a; }
    friend constexpr bool operator>=(TSoftExtended a, TSoftExtended b) { return b <= a; }
    static constexpr bool Unordered(TSoftExtended a, TSoftExtended b) { return a.IsNaN() || b.IsNaN(); }

    // To a 64-bit integer, rounded to nearest with ties to even, or toward
    // zero. Sets `inRange` false (and returns 0) for a NaN, an infinity and a
    // value whose integer is outside [-2^63, 2^63).
    std::int64_t RoundToInt64(bool& inRange) const { return ToInt64(false, inRange); }
    std::int64_t TruncToInt64(bool& inRange) const { return ToInt64(true, inRange); }

    // The neighbour of this value in the direction of `toward` (the value
    // itself when they are equal, a NaN when either is one).
    TSoftExtended NextAfter(TSoftExtended toward) const;

private:
    using u64 = std::uint64_t;
    using u128 = unsigned __int128;
    using i128 = __int128;

    static constexpr TSoftExtended Raw(u64 significand, unsigned signExponent)
    {
        TSoftExtended v;
        v.FSignificand = significand;
        v.FSignExponent = static_cast<std::uint16_t>(signExponent);
        return v;
    }

    // Orders all values but NaNs as the reals (both zeros give 0): with the
    // explicit integer bit, exponent then significand order the magnitudes,
    // subnormals below normals and the infinity above all.
    static constexpr i128 Key(TSoftExtended v)
    {
        const i128 magnitude = static_cast<i128>(
            (static_cast<u128>(v.FSignExponent & ext::kExponentMask) << 64) | v.FSignificand);
        return v.SignBit() ? -magnitude : magnitude;
    }

    // True when the biased exponent is that of a normal number (1..0x7ffe).
    static constexpr bool NormalExponent(int exponent) { return unsigned(exponent - 1) < 0x7ffeu; }

    static int LeadingZeros(u128 v)
    {
        const u64 high = static_cast<u64>(v >> 64);
        return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<u64>(v));
    }

    // Rounds significand + rest·2^-64 to nearest, ties to even: the unit to
    // add to the significand. `rest` holds the bits below the significand,
    // anything lower already folded into its lowest bit. Rounding goes up
    // when rest + (half - 1) + (the significand's lowest bit) carries out.
    static constexpr u64 RoundsUp(u64 significand, u64 rest)
    {
        constexpr u64 belowHalf = (u64(1) << 63) - 1;
        return u64(rest > ~(belowHalf + (significand & 1)));
    }

    // The 64-bit quotient and remainder of high:low / divisor, high < divisor.
    static void DivideWide(u64 high, u64 low, u64 divisor, u64& quotient, u64& remainder)
    {
#if defined(__x86_64__)
        // One divq: the compiler would call the general 128-bit division
        // routine for the same work.
        __asm__("divq %[divisor]"
                : "=a"(quotient), "=d"(remainder)
                : [divisor] "rm"(divisor), "a"(low), "d"(high)
                : "cc");
#else
        const u128 dividend = (static_cast<u128>(high) << 64) | low;
        quotient = static_cast<u64>(dividend / divisor);
        remainder = static_cast<u64>(dividend - static_cast<u128>(quotient) * divisor);
#endif
    }

    // The rounded significand with its exponent, or the slow path when the
    // result is not a normal number.
    [[gnu::always_inline]] static TSoftExtended Finish(unsigned sign, int exponent, u64 significand, u64 rest,
                                                       bool& normal)
    {
        significand += RoundsUp(significand, rest);
        if (significand == 0)  // carried out of the top bit
        {
            significand = ext::kIntegerBit;
            ++exponent;
        }
        normal = NormalExponent(exponent);
        return Raw(significand, sign | unsigned(exponent));
    }

    // signFlip is kSignBit for a subtraction.
    [[gnu::always_inline]] static TSoftExtended Add(TSoftExtended a, TSoftExtended b, unsigned signFlip)
    {
        const unsigned signExponentB = b.FSignExponent ^ signFlip;
        int ea = a.FSignExponent & ext::kExponentMask;
        int eb = b.FSignExponent & ext::kExponentMask;
        if (__builtin_expect(NormalExponent(ea) && NormalExponent(eb), 1))
        {
            // The larger exponent first. With equal exponents a subtraction
            // may come out negative; that case cancels exactly below.
            const bool swap = ea < eb;
            const u64 ma = swap ? b.FSignificand : a.FSignificand;
            const u64 mb = swap ? a.FSignificand : b.FSignificand;
            unsigned sign = (swap ? signExponentB : a.FSignExponent) & ext::kSignBit;
            const bool subtract = ((a.FSignExponent ^ signExponentB) & ext::kSignBit) != 0;
            if (swap)
            {
                const int e = ea;
                ea = eb;
                eb = e;
            }
            const int shift = ea - eb;
            if (__builtin_expect(shift <= 63, 1))
            {
                // mb aligned to ma: its high word, and the bits shifted out
                // below ma's last place, which are all kept.
                const u64 high = mb >> shift;
                const u64 low = mb << (63 - shift) << 1;
                u64 significand;
                u64 rest;
                int exponent = ea;
                if (!subtract)
                {
                    const u64 sum = ma + high;
                    if (sum < ma)  // carry: one place down, the lost bit folded into the rest
                    {
                        significand = (sum >> 1) | ext::kIntegerBit;
                        rest = (sum << 63) | (low >> 1) | (low & 1);
                        ++exponent;
                    }
                    else
                    {
                        significand = sum;
                        rest = low;
                    }
                }
                else if (shift == 0)
                {
                    // Equal exponents: the difference is exact, of either sign.
                    u64 difference = ma - mb;
                    if (ma < mb)
                    {
                        difference = mb - ma;
                        sign ^= ext::kSignBit;
                    }
                    if (difference == 0)
                        return TSoftExtended();  // exact cancellation is +0 when rounding to nearest
                    const int zeros = std::countl_zero(difference);
                    significand = difference << zeros;
                    rest = 0;
                    exponent -= zeros;
                }
                else
                {
                    // ma:0 - high:low, exact.
                    rest = u64(0) - low;
                    significand = ma - high - u64(low != 0);
                    if (!(significand & ext::kIntegerBit))
                    {
                        if (shift >= 2)
                        {
                            // ma >= 2^63 and high < 2^62: one place up at most.
                            significand = (significand << 1) | (rest >> 63);
                            rest <<= 1;
                            --exponent;
                        }
                        else
                        {
                            // One place apart, close operands cancel exactly
                            // (low holds one bit): any number of places.
                            u128 difference = (static_cast<u128>(significand) << 64) | rest;
                            const int zeros = LeadingZeros(difference);
                            difference <<= zeros;
                            significand = static_cast<u64>(difference >> 64);
                            rest = static_cast<u64>(difference);
                            exponent -= zeros;
                        }
                    }
                }
                bool normal;
                const TSoftExtended result = Finish(sign, exponent, significand, rest, normal);
                if (__builtin_expect(normal, 1))
                    return result;
            }
            else if (shift >= 66)
            {
                // The smaller is below a quarter of the larger's last unit:
                // the larger is the rounded result, also when it is a power
                // of two and the units below it are half as large.
                return Raw(ma, sign | unsigned(ea));
            }
        }
        return AddSlow(a, b, signFlip);
    }

    [[gnu::always_inline]] static TSoftExtended Mul(TSoftExtended a, TSoftExtended b)
    {
        const int ea = a.FSignExponent & ext::kExponentMask;
        const int eb = b.FSignExponent & ext::kExponentMask;
        if (__builtin_expect(NormalExponent(ea) && NormalExponent(eb), 1))
        {
            const u128 product = static_cast<u128>(a.FSignificand) * b.FSignificand;
            u64 high = static_cast<u64>(product >> 64);
            u64 low = static_cast<u64>(product);
            // The product of two significands in [2^63, 2^64) has its top bit
            // at 127 or 126; in the second case it moves up one place.
            const u64 up = (high >> 63) ^ 1;
            high = (high << up) | ((low >> 63) & up);
            low <<= up;
            bool normal;
            const TSoftExtended result =
                Finish((a.FSignExponent ^ b.FSignExponent) & ext::kSignBit,
                       ea + eb - ext::kExponentBias + 1 - int(up), high, low, normal);
            if (__builtin_expect(normal, 1))
                return result;
        }
        return MulSlow(a, b);
    }

    [[gnu::always_inline]] static TSoftExtended Div(TSoftExtended a, TSoftExtended b)
    {
        const int ea = a.FSignExponent & ext::kExponentMask;
        const int eb = b.FSignExponent & ext::kExponentMask;
        if (__builtin_expect(NormalExponent(ea) && NormalExponent(eb), 1))
        {
            const u64 ma = a.FSignificand;
            const u64 mb = b.FSignificand;
            // ma·2^64 / mb, or ma·2^63 / mb when ma >= mb: either way a
            // 64-bit quotient with its top bit set, and the high word of the
            // dividend below the divisor.
            const u64 notLess = ma >= mb;
            u64 quotient;
            u64 remainder;
            DivideWide(ma >> notLess, (ma & notLess) << 63, mb, quotient, remainder);
            int exponent = ea - eb + ext::kExponentBias - 1 + int(notLess);
            // The bits below the quotient are remainder / mb: more than a half
            // when remainder > mb - remainder, and a tie goes to the even one.
            quotient += u64(remainder > mb - remainder - (quotient & 1));
            if (quotient == 0)
            {
                quotient = ext::kIntegerBit;
                ++exponent;
            }
            if (__builtin_expect(NormalExponent(exponent), 1))
                return Raw(quotient,
                           ((a.FSignExponent ^ b.FSignExponent) & ext::kSignBit) | unsigned(exponent));
        }
        return DivSlow(a, b);
    }

    // A finite non-zero value as sign, biased exponent and a significand
    // with its top bit set; a subnormal gets an exponent below 1.
    struct TUnpacked {
        unsigned Sign;
        int Exponent;
        u64 Significand;
    };
    static TUnpacked Unpack(TSoftExtended v);
    // significand·2^(exponent - bias - 127), the top bit of significand set,
    // rounded to the format: subnormal, overflowing to an infinity or
    // underflowing to zero as the exponent asks. `sticky`: some bit below
    // the 128 was set.
    static TSoftExtended RoundPack(unsigned sign, int exponent, u128 significand, bool sticky);
    // The NaN that an operation with a NaN operand gives on the x87.
    static TSoftExtended PropagateNaN(TSoftExtended a, TSoftExtended b);

    static TSoftExtended AddSlow(TSoftExtended a, TSoftExtended b, unsigned signFlip);
    static TSoftExtended MulSlow(TSoftExtended a, TSoftExtended b);
    static TSoftExtended DivSlow(TSoftExtended a, TSoftExtended b);
    std::int64_t ToInt64(bool towardZero, bool& inRange) const;

    std::uint64_t FSignificand = 0;
    std::uint16_t FSignExponent = 0;
};

// Printed as its exact hexadecimal form (test failures, diagnostics).
std::ostream& operator<<(std::ostream& out, TSoftExtended value);

template <> struct std::numeric_limits<TSoftExtended> {
    static constexpr bool is_specialized = true;
    static constexpr bool is_signed = true;
    static constexpr bool is_integer = false;
    static constexpr bool is_exact = false;
    static constexpr bool has_infinity = true;
    static constexpr bool has_quiet_NaN = true;
    static constexpr bool has_signaling_NaN = true;
    static constexpr std::float_denorm_style has_denorm = std::denorm_present;
    static constexpr bool has_denorm_loss = false;
    static constexpr std::float_round_style round_style = std::round_to_nearest;
    static constexpr bool is_iec559 = true;
    static constexpr bool is_bounded = true;
    static constexpr bool is_modulo = false;
    static constexpr int digits = 64;
    static constexpr int digits10 = 18;
    static constexpr int max_digits10 = 21;
    static constexpr int radix = 2;
    static constexpr int min_exponent = -16381;
    static constexpr int min_exponent10 = -4931;
    static constexpr int max_exponent = 16384;
    static constexpr int max_exponent10 = 4932;
    static constexpr bool traps = false;
    static constexpr bool tinyness_before = false;

    static constexpr TSoftExtended min() { return TSoftExtended::FromBits({ext::kIntegerBit, 1}); }
    static constexpr TSoftExtended lowest() { return -max(); }
    static constexpr TSoftExtended max() { return TSoftExtended::FromBits({~std::uint64_t(0), 0x7ffe}); }
    static constexpr TSoftExtended epsilon()
    {
        return TSoftExtended::FromBits({ext::kIntegerBit, 16383 - 63});
    }
    static constexpr TSoftExtended round_error() { return 0.5; }
    static constexpr TSoftExtended infinity() { return TSoftExtended::Infinity(); }
    static constexpr TSoftExtended quiet_NaN()
    {
        return TSoftExtended::FromBits({0xc000000000000000, 0x7fff});
    }
    static constexpr TSoftExtended signaling_NaN()
    {
        return TSoftExtended::FromBits({0xa000000000000000, 0x7fff});
    }
    static constexpr TSoftExtended denorm_min() { return TSoftExtended::FromBits({1, 0}); }
};

// The checked operations on the software type, as extended/X87Extended.h has
// them for the hardware one: the faults are raised where the x87 path raises
// them.
#include "extended/MathFaults.h"

namespace ext {

template <> constexpr TSoftExtended FromBits<TSoftExtended>(TExtendedBits bits)
{
    return TSoftExtended::FromBits(bits);
}
constexpr TExtendedBits ToBits(TSoftExtended v)
{
    return v.Bits();
}

constexpr bool IsFinite(TSoftExtended v)
{
    return v.IsFinite();
}
constexpr bool IsNaN(TSoftExtended v)
{
    return v.IsNaN();
}
constexpr bool IsInf(TSoftExtended v)
{
    return v.IsInf();
}
constexpr bool SignBit(TSoftExtended v)
{
    return v.SignBit();
}

// A NaN result is an invalid operation; an infinity made from finite operands
// an overflow; an infinity carried over from an infinite operand no fault.
TSoftExtended ClassifyNonFinite(TSoftExtended result, TSoftExtended a, TSoftExtended b);

inline TSoftExtended Checked(TSoftExtended result, TSoftExtended a, TSoftExtended b)
{
    if (__builtin_expect(!result.IsFinite(), 0))
        return ClassifyNonFinite(result, a, b);
    return result;
}

inline TSoftExtended Add(TSoftExtended a, TSoftExtended b)
{
    return Checked(a + b, a, b);
}
inline TSoftExtended Sub(TSoftExtended a, TSoftExtended b)
{
    return Checked(a - b, a, b);
}
inline TSoftExtended Mul(TSoftExtended a, TSoftExtended b)
{
    return Checked(a * b, a, b);
}

// x/0 is a division by zero, 0/0 (and inf/inf) an invalid operation.
TSoftExtended DivFault(TSoftExtended a, TSoftExtended b);
inline TSoftExtended Div(TSoftExtended a, TSoftExtended b)
{
    const TSoftExtended q = a / b;
    if (__builtin_expect(!q.IsFinite(), 0))
        return DivFault(a, b);
    return q;
}

inline void CheckOrdered(TSoftExtended a, TSoftExtended b)
{
    if (__builtin_expect(TSoftExtended::Unordered(a, b), 0))
        RaiseInvalidOp();
}
inline bool Less(TSoftExtended a, TSoftExtended b)
{
    CheckOrdered(a, b);
    return a < b;
}
inline bool LessEq(TSoftExtended a, TSoftExtended b)
{
    CheckOrdered(a, b);
    return a <= b;
}
inline bool Greater(TSoftExtended a, TSoftExtended b)
{
    CheckOrdered(a, b);
    return a > b;
}
inline bool GreaterEq(TSoftExtended a, TSoftExtended b)
{
    CheckOrdered(a, b);
    return a >= b;
}

// Clears the sign, also of a NaN (as the x87's fabs).
inline TSoftExtended Abs(TSoftExtended v)
{
    return v.SignBit() ? -v : v;
}
inline TSoftExtended NextAfter(TSoftExtended from, TSoftExtended toward)
{
    return from.NextAfter(toward);
}

// To nearest with ties to even, and toward zero; outside [-2^63, 2^63), or a
// NaN, is an invalid operation.
inline std::int64_t Round(TSoftExtended v)
{
    bool inRange;
    const std::int64_t result = v.RoundToInt64(inRange);
    if (__builtin_expect(!inRange, 0))
        RaiseInvalidOp();
    return result;
}
inline std::int64_t Trunc(TSoftExtended v)
{
    bool inRange;
    const std::int64_t result = v.TruncToInt64(inRange);
    if (__builtin_expect(!inRange, 0))
        RaiseInvalidOp();
    return result;
}

// ln x correctly rounded to nearest: negative or NaN argument is invalid,
// zero divides by zero.
TSoftExtended Ln(TSoftExtended x);
// The exact path of Ln alone, which Ln takes only where its fast path cannot
// decide the rounding; for x finite, positive and not 1. It starts at
// `precision` fraction bits and doubles them until the rounding is decided
// (the tests start it low to see that happen).
TSoftExtended ExactLn(TSoftExtended x, int precision = 192);

// As their long double namesakes (extended/X87Extended.h), with the same
// results: exact rounding to and from decimal.
int DecimalDigits(TSoftExtended magnitude, int count, char* digits);
bool ReadNumber(const char* text, TSoftExtended& value);

// The magnitude of the bits (finite, not zero; the sign is left aside) cut,
// rounded toward zero, to `count` (at least 1) significant decimal digits,
// written to digits[0..count); returns the decimal exponent of the first
// digit, and sets `inexact` when the digits cut off were not all zeros.
// DecimalDigits rounds to nearest from these; texts that need the other
// roundings too make them from the same digits.
int TruncatedDecimalDigits(TExtendedBits bits, int count, char* digits, bool& inexact);

}  // namespace ext
