#include "reference/Reference.h"

#include "reference/FastLog1p.h"
#include "reference/LogConstants.h"

#include <algorithm>
#include <limits>

namespace {

// The 80-bit format: 64 significant bits, finite values below 2^16384.
constexpr int kFormatBits = 64;
constexpr int kLargestExponent = 16383;

// The rounding test. True when every value v with |v - (hi + lo)| ≤ bound
// rounds to hi: the distance from hi, |lo| + bound on either side, stays
// below half the gap to hi's neighbour on that side (half as wide toward zero
// when |hi| is a power of two). Rounding of the two sums cannot make the test
// pass wrongly: RN is monotone and the half gaps are representable, so
// RN(a + b) < g implies a + b < g. Zero, non-finite hi and hi below 2^-16318
// (where half an ulp is subnormal) never pass; the callers' bounds are far
// above that spacing anyway.
bool RoundsToHi(const ref::TDoubleWord& v, ref::TReal bound)
{
    const TExtendedBits bits = ext::ToBits(v.Hi);
    const int exponent = (bits.SignExponent & 0x7fff) - ref::kExponentBias;
    if (exponent - kFormatBits < ref::kMinNormalExponent || exponent > kLargestExponent)
        return false;
    const ref::TReal halfUlp = ref::PowerOfTwo(exponent - kFormatBits);
    const bool powerOfTwo = bits.Significand == std::uint64_t{1} << 63;
    const ref::TReal halfTowardZero = powerOfTwo ? halfUlp / 2 : halfUlp;
    const ref::TReal away = v.Hi > 0 ? v.Lo : -v.Lo;  // lo's distance away from zero
    return away + bound < halfUlp && bound - away < halfTowardZero;
}

// Upper and lower bounds of a positive quotient worked out with three
// rounded operations (each within u = 2^-64): moved by 2^-60 of itself, a
// result (1 - 3u)q rises above q, and (1 + 3u)q falls below it.
ref::TReal Above(ref::TReal q)
{
    return q + q * ref::PowerOfTwo(-60);
}
ref::TReal Below(ref::TReal q)
{
    return q - q * ref::PowerOfTwo(-60);
}

// The answers for an approximation that is not a finite number, as they have
// always been: the difference is that infinity (no correct digit) or the
// default NaN, and a NaN compared with a power of ten never exceeds it (the
// count reaches the cap).
Extended NonFiniteError(Extended approx)
{
    if (ext::IsNaN(approx))
        return ext::FromBits<Extended>({0xc000000000000000, 0xffff});
    return approx;
}

TCorrectDigits NonFiniteDigits(Extended approx)
{
    return {false, ext::IsNaN(approx) ? kMaxCorrectDigits : 0};
}

}  // namespace

TReference::TReference() : TReference(0) {}

TReference::TReference(int widenBits) : FWidenBits(std::clamp(widenBits, 0, kExactOnly))
{
    ref::LogConstants();  // made now rather than in the first row
}

TReference::~TReference() = default;

bool TReference::Set(Extended x)
{
    FX = x;
    if (!(ext::IsFinite(x) && x > -1))
    {
        FMode = TMode::Undefined;
        return false;
    }
    if (x == 0)
    {
        // ln(1 ± 0) = ±0 exactly, as IEEE 754's log1p has it.
        FMode = TMode::Zero;
        FRounded = x;
        return true;
    }
    FExact.Set(x);
    const ref::TReal xr = ref::ToReal(x);
    if (ext::Abs(xr) < ref::kFastLog1pSmallest)
    {
        FMode = TMode::Exact;
        ++FFallbacks.Tiny;
        FRounded = FExact.Rounded();
        return true;
    }
    FMode = TMode::Fast;
    FLog = ref::FastLog1p(xr);
    // |ln(1 + x) - FLog| ≤ 2^e |ln(1 + x)| ≤ 2^(e+1) |FLog.Hi|; the scaling
    // is exact (|FLog.Hi| ≥ 2^-8001). The tests' infinite bound declines
    // every decision below.
    FBound = FWidenBits >= kExactOnly
                 ? std::numeric_limits<ref::TReal>::infinity()
                 : ext::Abs(FLog.Hi) * ref::PowerOfTwo(ref::kFastLog1pBoundExponent + 1 + FWidenBits);
    if (RoundsToHi(FLog, FBound))
    {
        FRounded = ref::ToExtended(FLog.Hi);
    }
    else
    {
        ++FFallbacks.Rounded;
        FRounded = FExact.Rounded();
    }
    return true;
}

// approx - ln(1 + x) = (approx - hi) - lo + (hi + lo - ln(1 + x)): the first
// difference is exact (TwoSum), its low word minus lo is rounded (within
// u·|v| ≤ 2^-63 |v| of the computed v), the sum is exact again (TwoSum). So
// the double word is within FBound + 2^-63 |v| ≤ 2·max(FBound, 2^-63 |v|) of
// the true difference; both factors are powers of two (and where 2^-63 |v|
// underflows, FBound alone is more than twice it).
ref::TDoubleWord TReference::Difference(Extended approx, ref::TReal& bound) const
{
    const ref::TDoubleWord s = ref::TwoSum(ref::ToReal(approx), -FLog.Hi);
    const ref::TReal v = s.Lo - FLog.Lo;
    bound = 2 * std::max(FBound, ext::Abs(v) * ref::PowerOfTwo(-63));
    return ref::TwoSum(s.Hi, v);
}

Extended TReference::ErrorOf(Extended approx) const
{
    switch (FMode)
    {
    case TMode::Zero:
        return approx - FX;  // exact, with the signed zeros of an exact subtraction
    case TMode::Exact:
        return ext::IsFinite(approx) ? FExact.ErrorOf(approx) : NonFiniteError(approx);
    case TMode::Fast:
        break;
    case TMode::Undefined:
        return 0;
    }
    if (!ext::IsFinite(approx))
        return NonFiniteError(approx);
    ref::TReal bound;
    const ref::TDoubleWord difference = Difference(approx, bound);
    if (RoundsToHi(difference, bound))
        return ref::ToExtended(difference.Hi);
    ++FFallbacks.Error;
    return FExact.ErrorOf(approx);
}

// The relative error rel = |E| / |L| with E = approx - ln(1 + x), L = ln(1 + x).
// With E and L known to within dE and dL (sums of the low words and the
// bounds, rounded up through 2·max), rel lies between (|Eh| - dE) / (|Lh| + dL)
// and (|Eh| + dE) / (|Lh| - dL); dL is at most 2^-63 |Lh| (2^-12 with the
// widest bound of the tests). The count is the largest j ≤ 19 with
// rel ≤ 10^-j, decided against 10^-j rounded down and up: "yes" when the
// upper bound is at most 10^-j rounded down, "no" when the lower bound is
// above 10^-j rounded up. A relative error below 10^-19 needs no more than
// that, however few of its bits are known.
TCorrectDigits TReference::DigitsOf(Extended approx) const
{
    switch (FMode)
    {
    case TMode::Zero:
        return {approx - FX == 0, 0};
    case TMode::Exact:
        return ext::IsFinite(approx) ? FExact.DigitsOf(approx) : NonFiniteDigits(approx);
    case TMode::Fast:
        break;
    case TMode::Undefined:
        return {};
    }
    if (!ext::IsFinite(approx))
        return NonFiniteDigits(approx);
    ref::TReal bound;
    const ref::TDoubleWord difference = Difference(approx, bound);
    const ref::TReal dE = 2 * std::max(ext::Abs(difference.Lo), bound);
    const ref::TReal dL = 2 * std::max(ext::Abs(FLog.Lo), FBound);
    const ref::TReal e = ext::Abs(difference.Hi);
    const ref::TReal l = ext::Abs(FLog.Hi);
    const ref::TReal high = Above((e + dE) / (l - dL));
    const ref::TReal low = e > dE ? Below((e - dE) / (l + dL)) : ref::TReal(0);
    if (ext::IsNaN(high))
    {
        ++FFallbacks.Digits;
        return FExact.DigitsOf(approx);
    }
    const ref::TLogConstants& constants = ref::LogConstants();
    int count = 0;
    for (int j = 1; j <= kMaxCorrectDigits; ++j)
    {
        if (high <= constants.TenthPowerBelow[j])
        {
            count = j;
            continue;
        }
        if (low > constants.TenthPowerAbove[j])
            break;
        ++FFallbacks.Digits;
        return FExact.DigitsOf(approx);
    }
    return {false, count};
}
