// ln x correctly rounded to the 80-bit format, for the software type.
//
// The window takes 257 logarithms for every plot, so the logarithm is first
// worked out in 128-bit integer arithmetic to about 2^-100 of its value, with
// a proven bound on the error (FastLn); when the rounding of every value
// within that bound is the same, that is the result. Only when a value within
// the bound could round either way (about once in 2^28 arguments, and at
// arguments built to lie next to a half-way point) does the exact path decide
// (ExactLn): the same logarithm in fixed point of any width, its precision
// doubled until the rounding is decided. ln x of a representable x other
// than 1 is transcendental, never a half-way point, so that ends.
//
// The fast path's reduction: x = 2^k · m with m in [√2/2, √2), and
// m·r1·r2 = 1 + t with r1 = R1/2^12 chosen by the first 8 bits of m and
// r2 = R2/2^24 by the next 8 bits of t1 = m·r1 - 1. The products are exact
// integers, |t| < 2^-16, and
//   ln x = k·ln 2 - ln r1 - ln r2 + ln(1 + t),
// with ln(1 + t) = t·F(t), F(t) = 1 - t/2 + t²/3 - ... - t⁷/8 (the rest is
// below 2^-131). Near x = 1 (k = 0, r1 = r2 = 1) the result is t·F(t) itself,
// relative to its own size however small t is; elsewhere it is at least
// 2^-16.01 in magnitude (see FastLn) and a sum in fixed point with 112
// fraction bits is precise enough. The tables of ln r1, ln r2 and ln 2 come
// from the exact path when the logarithm is first asked for.
#include "extended/SoftExtended.h"

#include "extended/BigNatural.h"
#include "extended/FixedAtanh.h"
#include "extended/MathFaults.h"

#include <array>
#include <bit>
#include <cstdint>

namespace {

using u64 = std::uint64_t;
using u128 = unsigned __int128;
using i128 = __int128;
using ext::FixedAtanh;
using ext::TFixedAtanh;

// m·2^8 lies in [181.02, 362.04): one entry per integer part.
constexpr int kFirstMin = 181;
constexpr int kFirstCount = 362 - kFirstMin + 1;
// t1·2^16 lies in [-256, 256): one entry per integer part.
constexpr int kSecondCount = 512;
constexpr int kFirstBits = 12;   // r1 = R1 / 2^12
constexpr int kSecondBits = 24;  // r2 = R2 / 2^24
constexpr int kFixedBits = 112;  // fraction bits of the fixed-point sum

// R1 = round(2^12 / c) for the midpoint c = (i + 1/2)/2^8 of each cell, so
// that m·r1 is within 2^-8 of 1; exactly 1 for the two cells around m = 1.
constexpr std::array<u64, kFirstCount> MakeFirst()
{
    std::array<u64, kFirstCount> r{};
    for (int n = 0; n < kFirstCount; ++n)
    {
        const u64 i = static_cast<u64>(n + kFirstMin);
        r[n] = (i == 255 || i == 256) ? u64(1) << kFirstBits : ((u64(1) << 22) / (2 * i + 1) + 1) / 2;
    }
    return r;
}

// R2 = round(2^24 / c) for the midpoint c = 1 + (j + 1/2)/2^16 of each cell
// of t1, exactly 1 for the two cells around t1 = 0.
constexpr std::array<u64, kSecondCount> MakeSecond()
{
    std::array<u64, kSecondCount> r{};
    for (int n = 0; n < kSecondCount; ++n)
    {
        const long long j = n - 256;
        r[n] = (j == -1 || j == 0) ? u64(1) << kSecondBits
                                   : ((u64(1) << 42) / static_cast<u64>((1ll << 17) + 2 * j + 1) + 1) / 2;
    }
    return r;
}

constexpr std::array<u64, kFirstCount> kFirst = MakeFirst();
constexpr std::array<u64, kSecondCount> kSecond = MakeSecond();

// For every cell of m, [i, i+1)/2^8, t1 = m·R1/2^12 - 1 lies in [-2^-8, 2^-8),
// so the second index is in [-256, 256).
constexpr bool FirstCellsFit()
{
    for (int n = 0; n < kFirstCount; ++n)
    {
        const u64 i = static_cast<u64>(n + kFirstMin);
        if (i * kFirst[n] < (u64(1) << 20) - (u64(1) << 12) ||
            (i + 1) * kFirst[n] > (u64(1) << 20) + (u64(1) << 12))
            return false;
    }
    return true;
}
static_assert(FirstCellsFit());

// For every cell of t1, [j, j+1)/2^16, t = (1 + t1)·R2/2^24 - 1 lies in
// [-2^-16, 2^-16]: the bound of the series' rest.
constexpr bool SecondCellsFit()
{
    for (int n = 0; n < kSecondCount; ++n)
    {
        const u64 low = static_cast<u64>((1ll << 16) + (n - 256));
        if (low * kSecond[n] < (u64(1) << 40) - (u64(1) << 24) ||
            (low + 1) * kSecond[n] > (u64(1) << 40) + (u64(1) << 24))
            return false;
    }
    return true;
}
static_assert(SecondCellsFit());

// Coefficients of F in units of 2^-126: (-1)^n / (n + 1), rounded.
constexpr int kCoefficients = 8;
constexpr std::array<i128, kCoefficients> MakeCoefficients()
{
    std::array<i128, kCoefficients> c{};
    const u128 one = u128(1) << 126;
    for (int n = 0; n < kCoefficients; ++n)
    {
        const u128 d = static_cast<u128>(n + 1);
        const i128 magnitude = static_cast<i128>((one + d / 2) / d);
        c[n] = n % 2 == 0 ? magnitude : -magnitude;
    }
    return c;
}
constexpr std::array<i128, kCoefficients> kCoefficient = MakeCoefficients();

// floor(a·b / 2^128) of unsigned numbers.
u128 MulHigh(u128 a, u128 b)
{
    const u64 a0 = static_cast<u64>(a);
    const u64 a1 = static_cast<u64>(a >> 64);
    const u64 b0 = static_cast<u64>(b);
    const u64 b1 = static_cast<u64>(b >> 64);
    const u128 p00 = static_cast<u128>(a0) * b0;
    const u128 p01 = static_cast<u128>(a0) * b1;
    const u128 p10 = static_cast<u128>(a1) * b0;
    const u128 p11 = static_cast<u128>(a1) * b1;
    const u128 middle = (p00 >> 64) + static_cast<u64>(p01) + static_cast<u64>(p10);
    return p11 + (p01 >> 64) + (p10 >> 64) + (middle >> 64);
}

// floor(a·b / 2^128) of signed numbers: the unsigned product of the two's
// complement patterns, less b·2^128 for a negative a and a·2^128 for a
// negative b.
i128 MulHigh(i128 a, i128 b)
{
    u128 high = MulHigh(static_cast<u128>(a), static_cast<u128>(b));
    if (a < 0)
        high -= static_cast<u128>(b);
    if (b < 0)
        high -= static_cast<u128>(a);
    return static_cast<i128>(high);
}

// ---- The exact path ----------------------------------------------------
//
// ln x for x = significand·2^(power - 63) (significand normalised) in fixed
// point with `bits` fraction bits: x = 2^k·m with m in [√2/2, √2),
//   ln x = k·ln 2 + 2·atanh(s),  s = (m - 1)/(m + 1),  |s| <= 0.1716,
//   atanh(s) = s + s³/3 + s⁵/5 + ...,  ln 2 = 2·atanh(1/3).
// Every product and quotient is rounded down, so each computed quantity is at
// most its true value and short of it by less than:
//   s (one quotient):                          1 unit
//   s² (from the rounded s, s <= 1/3):         2s + 1 < 1.67 units
//   the i-th power s^(2i+1), e_i <= e_(i-1)·s² + s·1.67 + 1:  1.75 units
//   that power over 2i + 1:                    2.75 units
// and the terms left off once a power rounds to zero sum to less than
// 1.75·9/8 < 2 units. Over n terms an atanh is short by less than
// 2.75·n + 2 units, twice that is 5.5·n + 4, and k·ln 2 adds |k| times the
// bound of ln 2: |error| < (|k| + 1)·(6·n + 7) units.
struct TFixedLn {
    TBigNatural Magnitude;  // |ln x|·2^bits
    bool Negative = false;
    TBigNatural Error;      // bound on |Magnitude - |ln x|·2^bits|
};

// ln 2 / 2 = atanh(1/3), kept for the precision that the tables and most
// exact logarithms are worked out at.
constexpr int kFirstPrecision = 192;

TFixedAtanh HalfLn2(int bits)
{
    static const TFixedAtanh first = FixedAtanh(TBigNatural(u64(1)), TBigNatural(u64(3)), kFirstPrecision);
    return bits == kFirstPrecision ? first : FixedAtanh(TBigNatural(u64(1)), TBigNatural(u64(3)), bits);
}

TFixedLn FixedLn(u64 significand, int power, int bits)
{
    // m = significand/2^63, or significand/2^64 above √2 (and k one more).
    const bool halve = significand > 0xb504f333f9de6484;  // √2·2^63
    const u128 one = u128(1) << (halve ? 64 : 63);
    const long long k = power + (halve ? 1 : 0);
    const bool belowOne = significand < one;
    const TBigNatural distance(belowOne ? one - significand : significand - one);
    const TFixedAtanh atanhM = FixedAtanh(distance, TBigNatural(one + significand), bits);
    TFixedAtanh ln2{};
    if (k != 0)
        ln2 = HalfLn2(bits);
    const TBigNatural lnM = atanhM.Value << 1;
    const TBigNatural kLn2 = (ln2.Value << 1).MulSmall(static_cast<u64>(k < 0 ? -k : k));

    TFixedLn result;
    // ln x = ±kLn2 ± lnM.
    const ext::TSignedFixed sum = ext::AddLogParts(kLn2, k < 0, lnM, belowOne);
    result.Magnitude = sum.Magnitude;
    result.Negative = sum.Negative;
    const u64 terms = std::max(atanhM.Terms, ln2.Terms);
    result.Error = TBigNatural(static_cast<u64>(k < 0 ? -k : k) + 1).MulSmall(6 * terms + 7);
    return result;
}

// magnitude·2^-bits rounded to nearest, ties to even, to a 64-bit
// significand; false when the value is too small to hold 64 bits and a
// rounding bit at this precision.
bool RoundToFormat(const TBigNatural& magnitude, int bits, bool negative, TExtendedBits& result)
{
    const int top = magnitude.BitLength() - 1;
    if (top < 65)
        return false;
    const int dropped = top - 63;
    u64 significand = (magnitude >> dropped).Low64();
    const bool halfBit = ((magnitude >> (dropped - 1)).Low64() & 1) != 0;
    const bool below = magnitude.LowestSetBit() < dropped - 1;
    int exponent = top - bits + ext::kExponentBias;
    if (halfBit && (below || (significand & 1)) && ++significand == 0)
    {
        significand = ext::kIntegerBit;
        ++exponent;
    }
    result = {significand, static_cast<std::uint16_t>(exponent | (negative ? ext::kSignBit : 0))};
    return true;
}

// round(ln(numerator/2^bits)·2^112): within half a unit and the exact
// path's bound at 2^-192, far below the units that FastLn's bound allows.
i128 FixedLog(u64 numerator, int bits)
{
    constexpr int kWork = kFirstPrecision;
    const int shift = std::countl_zero(numerator);
    const TFixedLn ln = FixedLn(numerator << shift, 63 - shift - bits, kWork);
    const TBigNatural units = (ln.Magnitude + (TBigNatural(u64(1)) << (kWork - kFixedBits - 1))) >> (kWork - kFixedBits);
    const u128 magnitude = (static_cast<u128>((units >> 64).Low64()) << 64) | units.Low64();
    return ln.Negative ? -static_cast<i128>(magnitude) : static_cast<i128>(magnitude);
}

// The logarithms of the reduction factors and of 2, in units of 2^-112,
// rounded to nearest.
struct TLogTables {
    std::array<i128, kFirstCount> First;
    std::array<i128, kSecondCount> Second;
    i128 Ln2;
};

const TLogTables& LogTables()
{
    static const TLogTables tables = [] {
        TLogTables t;
        for (int n = 0; n < kFirstCount; ++n)
            t.First[n] = FixedLog(kFirst[n], kFirstBits);
        for (int n = 0; n < kSecondCount; ++n)
            t.Second[n] = FixedLog(kSecond[n], kSecondBits);
        t.Ln2 = FixedLog(2, 0);
        return t;
    }();
    return tables;
}

// Rounds magnitude·2^(scale) to 64 bits, or returns false when a value
// within `error` units of magnitude's last bit could round differently
// (a half-way point lies within reach). magnitude has its top bit at 95 or
// above, so at least 32 bits are dropped.
bool RoundFixed(u128 magnitude, u64 error, int scale, bool negative, TSoftExtended& result)
{
    const int top =
        127 - (static_cast<u64>(magnitude >> 64) != 0 ? std::countl_zero(static_cast<u64>(magnitude >> 64))
                                                      : 64 + std::countl_zero(static_cast<u64>(magnitude)));
    const int dropped = top - 63;
    u64 significand = static_cast<u64>(magnitude >> dropped);
    const u128 rest = magnitude & ((u128(1) << dropped) - 1);
    const u128 half = u128(1) << (dropped - 1);
    const u128 distance = rest > half ? rest - half : half - rest;
    if (distance <= error)
        return false;
    int exponent = dropped + scale + ext::kExponentBias + 63;
    if (rest > half && ++significand == 0)
    {
        significand = ext::kIntegerBit;
        ++exponent;
    }
    result = TSoftExtended::FromBits(
        {significand, static_cast<std::uint16_t>(exponent | (negative ? ext::kSignBit : 0))});
    return true;
}

// The fast path: false when the exact path must decide. x is finite, positive, not 1.
bool FastLn(TExtendedBits x, TSoftExtended& result)
{
    // x = significand·2^(power - 63), the significand normalised.
    int power = (x.SignExponent & ext::kExponentMask) - ext::kExponentBias;
    u64 significand = x.Significand;
    if ((x.SignExponent & ext::kExponentMask) == 0)
    {
        const int shift = std::countl_zero(significand);
        significand <<= shift;
        power = 1 - ext::kExponentBias - shift;
    }
    // m·2^64 with m in [√2/2, √2): the significand over 2^63, halved above √2.
    int k = power;
    u128 m = static_cast<u128>(significand) << 1;
    if (significand > 0xb504f333f9de6484)  // √2·2^63
    {
        m = significand;
        ++k;
    }
    const int first = static_cast<int>(m >> 56) - kFirstMin;
    const u128 p1 = m * kFirst[first];                        // m·r1·2^76, below 2^78
    const i128 t1 = static_cast<i128>(p1) - (i128(1) << 76);  // t1·2^76
    const int second = static_cast<int>(t1 >> 60) + 256;      // floor(t1·2^16) + 256
    const u128 p2 = p1 * kSecond[second];                     // m·r1·r2·2^100, below 2^103
    const i128 t = static_cast<i128>(p2) - (i128(1) << 100);  // t·2^100, |t| <= 2^84

    // F(t) in units of 2^-126 by Horner's rule. Each step's floor costs less
    // than a unit, the rounded coefficients half a unit each times a power
    // of t, and the series' rest 2^-131: |F - f| < 2^-125.5.
    const i128 t126 = t << 28;  // t·2^128: the next product's 2^-128 is t·2^-126
    i128 f = kCoefficient[kCoefficients - 1];
    for (int n = kCoefficients - 2; n >= 0; --n)
        f = kCoefficient[n] + MulHigh(t126, f);

    if (k == 0 && first + kFirstMin >= 255 && first + kFirstMin <= 256 && second >= 255 && second <= 256)
    {
        // ln x = t·F(t) with t = m - 1 exact: relative precision whatever
        // the size of t. |t|·2^(100 + shift) has its top bit at 127; times f
        // (about 2^126) over 2^128 it has its top bit at 124 to 126 and is
        // wrong by less than 2^-124 of itself plus one unit: 8 units.
        const bool negative = t < 0;
        const u128 magnitude = static_cast<u128>(negative ? -t : t);
        const int shift =
            (static_cast<u64>(magnitude >> 64) != 0 ? std::countl_zero(static_cast<u64>(magnitude >> 64))
                                                    : 64 + std::countl_zero(static_cast<u64>(magnitude)));
        const u128 product = MulHigh(magnitude << shift, static_cast<u128>(f));
        // value = product·2^(128 - 126 - 100 - shift)
        return RoundFixed(product, 8, -98 - shift, negative, result);
    }

    // ln x in units of 2^-112. Each table value is within half a unit (ln 2
    // taken |k| times), t·F(t) within a unit: |error| < |k|/2 + 2 units,
    // taken as |k| + 8. |ln x| >= 2^-16.01 here: m outside
    // [255/256, 257/256) gives |ln m| >= ln(257/256); r1 = 1 with r2 != 1
    // gives |t1| >= 2^-16; k != 0 gives |ln x| >= ln 2 - ln √2.
    const TLogTables& tables = LogTables();
    const i128 tail = MulHigh(t << 14, f);  // t·F(t)·2^112: t·2^114 times f·2^-126 over 2^-128
    const i128 sum = static_cast<i128>(k) * tables.Ln2 - tables.First[first] - tables.Second[second] + tail;
    const bool negative = sum < 0;
    const u64 error = static_cast<u64>(k < 0 ? -k : k) + 8;
    return RoundFixed(static_cast<u128>(negative ? -sum : sum), error, -kFixedBits, negative, result);
}

}  // namespace

namespace ext {

TFixedAtanh FixedAtanh(const TBigNatural& numerator, const TBigNatural& denominator, int bits)
{
    TBigNatural s;
    TBigNatural remainder;
    TBigNatural::DivMod(numerator << bits, denominator, s, remainder);
    const TBigNatural square = (s * s) >> bits;
    TFixedAtanh result{s, 1};
    TBigNatural power = s;
    for (std::uint64_t odd = 3; !(power = (power * square) >> bits).IsZero(); odd += 2)
    {
        TBigNatural term = power;
        term.DivSmall(odd);
        result.Value += term;
        ++result.Terms;
    }
    return result;
}

TSoftExtended Ln(TSoftExtended x)
{
    if (x.IsNaN())
        RaiseInvalidOp();
    if (x.IsZero())
        RaiseZeroDivide();
    if (x.SignBit())
        RaiseInvalidOp();
    if (x.IsInf())
        return x;
    if (x == 1)
        return 0;
    TSoftExtended result;
    if (FastLn(x.Bits(), result))
        return result;
    return ExactLn(x);
}

TSoftExtended ExactLn(TSoftExtended x, int precision)
{
    // x is finite, positive and not 1. Normalise a subnormal significand.
    const TExtendedBits bits = x.Bits();
    int power = (bits.SignExponent & kExponentMask) - kExponentBias;
    u64 significand = bits.Significand;
    if ((bits.SignExponent & kExponentMask) == 0)
    {
        const int shift = std::countl_zero(significand);
        significand <<= shift;
        power = 1 - kExponentBias - shift;
    }
    // |ln x| >= 2^-64.1 and the bound is below 2^23 units: the first 192
    // bits decide all but the arguments next to a half-way point.
    for (;; precision *= 2)
    {
        const TFixedLn ln = FixedLn(significand, power, precision);
        if (ln.Magnitude <= ln.Error)
            continue;
        TExtendedBits low;
        TExtendedBits high;
        if (RoundToFormat(ln.Magnitude - ln.Error, precision, ln.Negative, low) &&
            RoundToFormat(ln.Magnitude + ln.Error, precision, ln.Negative, high) && low == high)
            return TSoftExtended::FromBits(low);
    }
}

}  // namespace ext

