// Error-free transformations of extended values and the few double-word
// (hi + lo) operations the fast reference is built from.
//
// Every function here relies on round-to-nearest-even in the 64-bit
// significand of the 80-bit format, which is what the x87 does with the
// default control word that the program never changes, and on the compiler
// neither reassociating nor contracting (no -ffast-math; the x87 has no fused
// multiply-add). "Exact" below means: the returned hi + lo equals the exact
// result, provided nothing overflows and, for the products, nothing
// underflows (|a·b| ≥ 2^-16300 suffices); the callers keep to that.
// u = 2^-64 is the unit roundoff: RN(v) = v·(1 + d) with |d| ≤ u.
#pragma once

#include "extended/Extended.h"

#include <cstdint>

namespace ref {

// The fast path's arithmetic: the x87's own long double where the processor
// has it (whichever type Extended is, so a build with the software type keeps
// the speed), the software 80-bit type elsewhere. Both round every operation
// to nearest in the same 64-bit format, which is all the proofs below assume.
// Values cross to and from Extended through their bits, which is exact.
#ifdef LNCHAIN_HAS_X87
using TReal = long double;
#else
using TReal = TSoftExtended;
#endif

inline TReal ToReal(Extended v) { return ext::FromBits<TReal>(ext::ToBits(v)); }
inline Extended ToExtended(TReal v) { return ext::FromBits<Extended>(ext::ToBits(v)); }

inline constexpr int kExponentBias = 16383;
inline constexpr int kMinNormalExponent = -16382;

// 2^e for e from -16382 to 16383, made from its bits: far cheaper than
// scalbn, which this code would otherwise call several times a value.
inline TReal PowerOfTwo(int e)
{
    return ext::FromBits<TReal>({std::uint64_t{1} << 63, static_cast<std::uint16_t>(e + kExponentBias)});
}

// e with v in [2^e, 2^(e+1)), for a normal finite v.
inline int ExponentOf(TReal v)
{
    return (ext::ToBits(v).SignExponent & 0x7fff) - kExponentBias;
}

// v·2^e exactly, for e down to -16382 - 64 (below -16382 in two steps, so
// that the factors stay normal); only the result may underflow.
inline TReal Scaled(TReal v, int e)
{
    if (e < kMinNormalExponent)
        return v * PowerOfTwo(e + 64) * PowerOfTwo(-64);
    return v * PowerOfTwo(e);
}

// A value held as an unevaluated sum Hi + Lo, |Lo| ≤ half an ulp of Hi.
struct TDoubleWord {
    TReal Hi = 0;
    TReal Lo = 0;
};

// hi = RN(a + b), lo = a + b - hi exactly, whatever the magnitudes (Knuth).
inline TDoubleWord TwoSum(TReal a, TReal b)
{
    const TReal s = a + b;
    const TReal aa = s - b;
    const TReal bb = s - aa;
    return {s, (a - aa) + (b - bb)};
}

// The same in three operations, for |a| ≥ |b| (or a = 0) (Dekker).
inline TDoubleWord FastTwoSum(TReal a, TReal b)
{
    const TReal s = a + b;
    return {s, b - (s - a)};
}

// Veltkamp's split of a 64-bit significand into two halves of at most 32
// bits each, hi + lo = a exactly, so that a product of a half with any value
// of at most 32 significant bits is exact.
inline TDoubleWord Split(TReal a)
{
    const TReal kSplitter = 0x1.00000001p32;  // 2^32 + 1, exact in a double
    const TReal t = kSplitter * a;
    const TReal hi = t - (t - a);
    return {hi, a - hi};
}

// hi = RN(a·b), lo = a·b - hi exactly (Dekker's product; exact in radix 2
// for any precision, here 64 = 32 + 32, when nothing underflows). bSplit is
// Split(b), worked out once when b multiplies many values.
inline TDoubleWord TwoProd(TReal a, TReal b, const TDoubleWord& bSplit)
{
    const TReal p = a * b;
    const TDoubleWord as = Split(a);
    const TReal e = ((as.Hi * bSplit.Hi - p) + as.Hi * bSplit.Lo + as.Lo * bSplit.Hi) + as.Lo * bSplit.Lo;
    return {p, e};
}

inline TDoubleWord TwoProd(TReal a, TReal b)
{
    return TwoProd(a, b, Split(b));
}

// c + z·p for a double-word constant c, a double-word p and a single z, when
// the constant dominates: |z·p| ≤ |c| / 64. With m = p.Hi·z exactly as
// mh + ml and s = c.Hi + mh exactly as sh + sl, what is rounded is z·p.Lo
// (u²|z·p|), sl + c.Lo (u·2u|c|), ml + z·p.Lo (u·2u|z·p|) and the sum of those
// two (u·(2u|c| + 3u|z·p|)): at most u²·(4|c| + 7|z·p|)·1.02 ≤ 5u²·|c + z·p|.
inline TDoubleWord HornerStep(const TDoubleWord& c, TReal z, const TDoubleWord& zSplit, const TDoubleWord& p)
{
    const TDoubleWord m = TwoProd(p.Hi, z, zSplit);
    const TReal low = p.Lo * z;
    const TDoubleWord s = FastTwoSum(c.Hi, m.Hi);
    const TReal tail = (s.Lo + c.Lo) + (m.Lo + low);
    return FastTwoSum(s.Hi, tail);
}

// z·p for a double-word p and a single z: within 4u²·|z·p| (p.Hi·z is exact;
// z·p.Lo is rounded (u²|z·p|), and so is its sum with the low part of the
// exact product (u·2u|z·p|)).
inline TDoubleWord Times(const TDoubleWord& p, TReal z, const TDoubleWord& zSplit)
{
    const TDoubleWord m = TwoProd(p.Hi, z, zSplit);
    return FastTwoSum(m.Hi, m.Lo + p.Lo * z);
}

// a + b for two double words whose sum keeps at least a quarter of the
// magnitude of its terms (|a + b| ≥ (|a| + |b|) / 4, true wherever the
// reference adds): the high parts are added exactly, the three low parts
// with two roundings (u·2u and u·3u times |a| + |b|); the result is within
// 4u²·(|a| + |b|) of a + b.
inline TDoubleWord Add(const TDoubleWord& a, const TDoubleWord& b)
{
    const TDoubleWord s = TwoSum(a.Hi, b.Hi);
    const TReal tail = s.Lo + (a.Lo + b.Lo);
    return FastTwoSum(s.Hi, tail);
}

}  // namespace ref
