// The enclosures and why they hold.
//
// x = ±M·2^E exactly, M a 64-bit significand with its top bit set (a
// subnormal x is normalised first). A unit below is the last place of the
// fixed-point number at hand; every product, quotient and shift is rounded
// down (floor), so every computed magnitude is at most the true one.
//
// 1. |x| < 2^-8 (E ≤ -72): the series in x, relative to x's own scale, so
//    that a tiny ln(1 + x) keeps its relative precision (subnormals
//    included). With S = p - E, |x|·2^S = M·2^p exactly, and
//      ln(1 + x) = Σ (-1)^(k+1) x^k / k   (all terms negative for x < 0).
//    P_1 = M·2^p exactly, P_k = floor(P_(k-1)·M / 2^-E) (MulSmall, a shift):
//    short of |x|^k·2^S by less than e_k ≤ 1 + |x|·e_(k-1) < 1.004 units;
//    the term floor(P_k / k) (DivSmall) by less than 2.004 units. Once P_K
//    is zero, |x|^K·2^S < 1.004 and the terms left off sum to less than
//    1.004/(1 - 2^-8) < 1.01 units. Over n terms kept (the first exact):
//    |error| < 2.004·(n - 1) + 1.01 < 3n + 2 units, and
//    |ln(1 + x)|·2^S ≥ M·2^p·(1 - 2^-9) > 2^(p+62).
// 2. |x| ≥ 2^-8: 1 + x = Y·2^-G is an exact binary fraction (Y = M·2^E + 1
//    for E ≥ 0; Y = 2^-E ± M otherwise), and |ln(1 + x)| ≥ ln(1 + 2^-8)
//    > 2^-8.01, so absolute precision W = p + 16 bits is relative precision
//    p + 8 at least (EncloseLn):
//    - Y·2^-G = 2^k·m, m = Y/2^B in [√2/2, √2] (the threshold is taken on
//      Y's top 64 bits; any m in [1/2, 2] would do for the series below).
//    - Y longer than W + 64 bits is cut to W + 64 (floor): m is then short
//      by less than 2^-(W+63) of itself, ln m by less than 2^-(W+63): 1 unit.
//    - ln m = 2·atanh(s), s = |Y - 2^B| / (Y + 2^B) ≤ 0.1716, by
//      ext::FixedAtanh: short by less than 2.75n + 2 units, twice that
//      below 6n + 4 (n its number of terms).
//    - ln 2 = 2·atanh(1/3) the same way, below 6n₂ + 4 units, taken |k| times.
//    In all |error| < 1 + 6n + 4 + |k|·(6n₂ + 4) units of 2^-W. Each term
//    gains log2 9 = 3.17 bits or more, n, n₂ ≤ W/3.17 + 1: for the largest x
//    (|k| = 16384) that is below 2^15·W units, while |ln(1 + x)|·2^W is
//    above 2^(W+13) there; elsewhere |k| is at most 64 (x near -1) or
//    |ln(1 + x)| ≥ |k|·ln 2 - ln √2 outweighs it the same way.
//
// The questions, with L = ln(1 + x) in [lo, hi] = ±(Magnitude ∓ Error)·2^-S:
// - Rounded: round-to-nearest is monotone, so when lo and hi round to the
//   same value, so does L.
// - ErrorOf: approx - L lies in [approx - hi, approx - lo], both worked out
//   exactly at a common scale (approx·2^S' is an integer); the same argument.
//   A bound at zero, or bounds of both signs, leave the sign of a result
//   that may round to zero open: not decided.
// - DigitsOf: |approx - L| in [dlo, dhi], |L| in [llo, lhi]; the relative
//   error is at most 10^-j when dhi·10^j ≤ llo and above it when
//   dlo·10^j > lhi, all exact integers; anything between is not decided.
// Undecided questions double the precision; the enclosure shrinks about as
// 2^-p, and L is never a boundary of any of these questions (see the header),
// so each question is decided at some precision.
#include "reference/ExactLog1p.h"

#include "extended/FixedAtanh.h"

#include <algorithm>
#include <bit>
#include <map>
#include <mutex>

namespace ref {

namespace {

using u64 = std::uint64_t;

// 192 bits decide all but a few questions in 2^60 (the fast path declines
// at about 2^-114 of |L|); the result of ErrorOf for a correctly rounded
// approx needs about 130 of them.
constexpr int kFirstPrecision = 192;
// Extra fraction bits of the large path over the precision asked for.
constexpr int kLargeGuardBits = 16;
// Below 2^-8 in magnitude (E ≤ -72) x takes the series in x.
constexpr int kLargestSmallExponent = -72;
// The smallest subnormal, 2^-16445, and the smallest normal exponent.
constexpr int kSubnormalQuantum = -16445;
constexpr int kMinNormalExponent = -16382;

const TBigNatural kOne{u64(1)};

// ln 2·2^bits rounded down, and a bound on its error in units, kept for
// every precision worked at (a handful of them in a run). The reference may
// be used from several threads: the table is locked.
struct TLn2 {
    TBigNatural Value;
    u64 Error = 0;
};

TLn2 Ln2(int bits)
{
    static std::mutex mutex;
    static std::map<int, TLn2> cache;
    const std::lock_guard lock(mutex);
    auto found = cache.find(bits);
    if (found == cache.end())
    {
        const ext::TFixedAtanh half = ext::FixedAtanh(kOne, TBigNatural(u64(3)), bits);
        found = cache.emplace(bits, TLn2{half.Value << 1, 6 * half.Terms + 4}).first;
    }
    return found->second;
}

// ln(y·2^-fractionBits) for a natural y > 0 in fixed point with `bits`
// fraction bits: step 2 of the derivation above.
TLogEnclosure EncloseLn(TBigNatural y, int fractionBits, int bits)
{
    const int length = y.BitLength();
    const u64 top = length >= 64 ? (y >> (length - 64)).Low64() : (y << (64 - length)).Low64();
    const bool halve = top > 0xb504f333f9de6484;  // √2·2^63
    int exponent = length - 1 + (halve ? 1 : 0);
    const long long k = static_cast<long long>(exponent) - fractionBits;
    const u64 kMagnitude = static_cast<u64>(k < 0 ? -k : k);

    TLogEnclosure result;
    result.Scale = bits;
    const int excess = length - (bits + 64);
    if (excess > 0)
    {
        y >>= excess;
        exponent -= excess;
        result.Error = 1;
    }
    const TBigNatural one = kOne << exponent;
    const bool belowOne = y < one;
    const ext::TFixedAtanh atanhM = ext::FixedAtanh(belowOne ? one - y : y - one, y + one, bits);
    const TBigNatural lnM = atanhM.Value << 1;
    result.Error += 6 * atanhM.Terms + 4;
    TBigNatural kLn2;
    if (k != 0)
    {
        const TLn2 ln2 = Ln2(bits);
        kLn2 = ln2.Value;
        kLn2.MulSmall(kMagnitude);
        result.Error += kMagnitude * ln2.Error;
    }
    // ln y = ±kLn2 ± lnM.
    const ext::TSignedFixed sum = ext::AddLogParts(kLn2, k < 0, lnM, belowOne);
    result.Magnitude = sum.Magnitude;
    result.Negative = sum.Negative;
    return result;
}

// ln(1 + x) for x = ±significand·2^exponent, exponent ≤ -72: step 1.
TLogEnclosure EncloseSmall(bool negative, u64 significand, int exponent, int precision)
{
    TLogEnclosure result;
    result.Scale = precision - exponent;
    result.Negative = negative;
    TBigNatural power = TBigNatural(significand) << precision;
    TBigNatural odd = power;  // the terms of odd k
    TBigNatural even;         // and of even k
    u64 terms = 1;
    for (u64 k = 2;; ++k)
    {
        power.MulSmall(significand);
        power >>= -exponent;
        if (power.IsZero())
            break;
        TBigNatural term = power;
        term.DivSmall(k);
        (k % 2 != 0 ? odd : even) += term;
        ++terms;
    }
    // x > 0: L = odd - even (the first term alone outweighs the even ones);
    // x < 0: L = -(odd + even).
    result.Magnitude = negative ? odd + even : odd - even;
    result.Error = 3 * terms + 2;
    return result;
}

bool Bit(const TBigNatural& n, int place)
{
    return place >= 0 && ((n.Limb(static_cast<std::size_t>(place) / 64) >> (place % 64)) & 1) != 0;
}

// n·2^-scale (n > 0) rounded to nearest, ties to even, in the 80-bit format:
// 64 bits where the value is normal, the fixed quantum 2^-16445 below that,
// an infinity above the largest value.
TExtendedBits RoundToFormat(const TBigNatural& n, int scale, bool negative)
{
    const std::uint16_t sign = negative ? ext::kSignBit : 0;
    const int top = n.BitLength() - 1;
    int dropped = top - scale >= kMinNormalExponent ? top - 63 : scale + kSubnormalQuantum;
    u64 significand = 0;
    if (dropped <= 0)
    {
        significand = (n << -dropped).Low64();
    }
    else
    {
        significand = (n >> dropped).Low64();
        const bool half = Bit(n, dropped - 1);
        const bool below = n.LowestSetBit() < dropped - 1;
        if (half && (below || (significand & 1) != 0) && ++significand == 0)
        {
            significand = ext::kIntegerBit;
            ++dropped;
        }
    }
    if (significand == 0)
        return {0, sign};
    // value = significand·2^(dropped - scale); a subnormal has the biased
    // exponent 0 and the same quantum as the smallest normal binade.
    const long biased = significand >= ext::kIntegerBit ? long(dropped) - scale + 63 + ext::kExponentBias : 0;
    if (biased >= ext::kExponentMask)
        return {ext::kIntegerBit, static_cast<std::uint16_t>(sign | ext::kExponentMask)};
    return {significand, static_cast<std::uint16_t>(sign | biased)};
}

// A signed integer, for the differences with approx.
struct TSigned {
    TBigNatural Magnitude;
    bool Negative = false;
};

TSigned Plus(const TSigned& a, const TSigned& b)
{
    if (a.Negative == b.Negative)
        return {a.Magnitude + b.Magnitude, a.Negative};
    if (a.Magnitude >= b.Magnitude)
        return {a.Magnitude - b.Magnitude, a.Negative};
    return {b.Magnitude - a.Magnitude, b.Negative};
}

TSigned Minus(const TSigned& a, const TSigned& b)
{
    return Plus(a, {b.Magnitude, !b.Negative});
}

// approx - L enclosed: [Low, High] at the common scale Scale, with |L| in
// [LLow, LHigh] at the same scale. False when the enclosure of L still
// holds zero.
struct TDifference {
    TSigned Low;
    TSigned High;
    TBigNatural LLow;
    TBigNatural LHigh;
    int Scale = 0;
};

bool Difference(const TLogEnclosure& l, Extended approx, TDifference& d)
{
    const TBigNatural error(l.Error);
    if (l.Magnitude <= error)
        return false;
    const TExtendedBits bits = ext::ToBits(approx);
    const int biased = bits.SignExponent & ext::kExponentMask;
    const int exponent = (biased == 0 ? 1 : biased) - ext::kExponentBias - 63;  // approx = ±A·2^exponent
    d.Scale = bits.Significand == 0 ? l.Scale : std::max(l.Scale, -exponent);
    const TSigned a{TBigNatural(bits.Significand) << (exponent + d.Scale),
                    (bits.SignExponent & ext::kSignBit) != 0};
    d.LLow = (l.Magnitude - error) << (d.Scale - l.Scale);
    d.LHigh = (l.Magnitude + error) << (d.Scale - l.Scale);
    const TSigned lowL = l.Negative ? TSigned{d.LHigh, true} : TSigned{d.LLow, false};
    const TSigned highL = l.Negative ? TSigned{d.LLow, true} : TSigned{d.LHigh, false};
    d.Low = Minus(a, highL);
    d.High = Minus(a, lowL);
    return true;
}

}  // namespace

void TExactLog1p::Set(Extended x)
{
    const TExtendedBits bits = ext::ToBits(x);
    FNegative = (bits.SignExponent & ext::kSignBit) != 0;
    const int biased = bits.SignExponent & ext::kExponentMask;
    const int shift = biased == 0 ? std::countl_zero(bits.Significand) : 0;
    FSignificand = bits.Significand << shift;
    FExponent = (biased == 0 ? 1 : biased) - ext::kExponentBias - 63 - shift;
    FEnclosure.reset();
}

const TLogEnclosure& TExactLog1p::Enclosure(int precision) const
{
    if (FEnclosure && FEnclosure->Precision >= precision)
        return *FEnclosure;
    if (FExponent <= kLargestSmallExponent)
    {
        FEnclosure = EncloseSmall(FNegative, FSignificand, FExponent, precision);
    }
    else
    {
        // 1 + x = y·2^-fractionBits exactly.
        TBigNatural y;
        int fractionBits = 0;
        if (FExponent >= 0)
        {
            y = (TBigNatural(FSignificand) << FExponent) + kOne;  // x > 1 here
        }
        else
        {
            fractionBits = -FExponent;
            const TBigNatural one = kOne << fractionBits;
            y = FNegative ? one - TBigNatural(FSignificand) : one + TBigNatural(FSignificand);
        }
        FEnclosure = EncloseLn(y, fractionBits, precision + kLargeGuardBits);
    }
    FEnclosure->Precision = precision;
    return *FEnclosure;
}

Extended TExactLog1p::Rounded() const
{
    for (int precision = kFirstPrecision;; precision *= 2)
    {
        const TLogEnclosure& l = Enclosure(precision);
        precision = l.Precision;
        const TBigNatural error(l.Error);
        if (l.Magnitude <= error)
            continue;
        const TExtendedBits low = RoundToFormat(l.Magnitude - error, l.Scale, l.Negative);
        const TExtendedBits high = RoundToFormat(l.Magnitude + error, l.Scale, l.Negative);
        if (low == high)
            return ext::FromBits<Extended>(low);
    }
}

Extended TExactLog1p::ErrorOf(Extended approx) const
{
    for (int precision = kFirstPrecision;; precision *= 2)
    {
        const TLogEnclosure& l = Enclosure(precision);
        precision = l.Precision;
        TDifference d;
        if (!Difference(l, approx, d) || d.Low.Magnitude.IsZero() || d.High.Magnitude.IsZero() ||
            d.Low.Negative != d.High.Negative)
            continue;
        const TExtendedBits low = RoundToFormat(d.Low.Magnitude, d.Scale, d.Low.Negative);
        const TExtendedBits high = RoundToFormat(d.High.Magnitude, d.Scale, d.High.Negative);
        if (low == high)
            return ext::FromBits<Extended>(low);
    }
}

TCorrectDigits TExactLog1p::DigitsOf(Extended approx) const
{
    for (int precision = kFirstPrecision;; precision *= 2)
    {
        const TLogEnclosure& l = Enclosure(precision);
        precision = l.Precision;
        TDifference d;
        if (!Difference(l, approx, d))
            continue;
        const bool oneSign =
            !d.Low.Magnitude.IsZero() && !d.High.Magnitude.IsZero() && d.Low.Negative == d.High.Negative;
        const bool lowFirst = d.Low.Magnitude <= d.High.Magnitude;
        TBigNatural dLow = oneSign ? (lowFirst ? d.Low.Magnitude : d.High.Magnitude) : TBigNatural();
        TBigNatural dHigh = lowFirst ? d.High.Magnitude : d.Low.Magnitude;
        int count = 0;
        bool decided = true;
        for (int j = 1; j <= kMaxCorrectDigits; ++j)
        {
            dLow.MulSmall(10);
            dHigh.MulSmall(10);
            if (dHigh <= d.LLow)
            {
                count = j;
                continue;
            }
            decided = dLow > d.LHigh;
            break;
        }
        if (decided)
            return {false, count};
    }
}

TBinaryNumber RoundedTo(const TBinaryNumber& v, int bits)
{
    const int length = v.Magnitude.BitLength();
    if (length == 0)
        return v;
    int dropped = length - bits;
    if (dropped <= 0)
        return {v.Magnitude << -dropped, v.Exponent + dropped, v.Negative};
    TBigNatural q = v.Magnitude >> dropped;
    const bool half = Bit(v.Magnitude, dropped - 1);
    const bool below = v.Magnitude.LowestSetBit() < dropped - 1;
    if (half && (below || (q.Low64() & 1) != 0))
    {
        q.AddSmall(1);
        if (q.BitLength() > bits)
        {
            q >>= 1;
            ++dropped;
        }
    }
    return {q, v.Exponent + dropped, v.Negative};
}

TBinaryNumber RoundedLn(const TBigNatural& numerator, int fractionBits, int bits)
{
    for (int precision = bits + 64;; precision *= 2)
    {
        const TLogEnclosure l = EncloseLn(numerator, fractionBits, precision);
        const TBigNatural error(l.Error);
        if (l.Magnitude <= error)
            continue;
        const TBinaryNumber low = RoundedTo({l.Magnitude - error, -l.Scale, l.Negative}, bits);
        const TBinaryNumber high = RoundedTo({l.Magnitude + error, -l.Scale, l.Negative}, bits);
        if (low.Magnitude == high.Magnitude && low.Exponent == high.Exponent)
            return low;
    }
}

}  // namespace ref
