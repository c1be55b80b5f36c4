// The evaluation and why its error stays below 2^-114 of |ln(1 + x)|.
//
// u = 2^-64. Every operation is round-to-nearest in the 64-bit significand
// (see DoubleWord.h for the error-free transformations and the bounds of the
// double-word steps).
//
// 1. y = 1 + x exactly as yh + yl (TwoSum). y ≥ 2^-64 (x ≥ -1 + 2^-64), so
//    nothing here is subnormal except possibly yl scaled below.
// 2. yh = 2^k·m, m in [0.75, 1.5), and i = round(256·(m - 1)) in [-64, 128];
//    m - 1 is exact (Sterbenz). With c = 1 + i/256, |m - c| ≤ 2^-9.
//    - k = 0 and i = 0 (|x| ≤ 2^-9): y - 1 = x, so z = x exactly, and
//      ln(1 + x) = ln(1 + z).
//    - otherwise, with r = 1/c rounded to 32 bits and the table's
//      T = -ln r: ln y = k·ln 2 + T + ln(1 + z), z = (m + yl·2^-k)·r - 1.
//      m = mh + ml (Split), mh·r and ml·r are exact (32 × 32 bits),
//      mh·r - 1 is exact (Sterbenz), and TwoSum gives their sum exactly.
//      yl·2^-k (|.| ≤ 2^-64; its underflow for the largest x costs at most
//      2^-16446) times r (≤ 1.34) is rounded, and so is its sum with the low
//      word: z is held as zh + zl within δz ≤ 1.34·2^-128 + 1.42·2^-128
//      + 2^-16446 < 2^-126.5.
//    In both cases |z| ≤ 2^-9/0.75 + 2^-32 < ρ = 2^-8.58.
// 3. ln(1 + z) = ln(1 + zh) + w', w' = ln(1 + zl/(1 + zh)), |zl| ≤ u|zh|.
//    w = zl / (1 + zh) is within 2.02u² |zh| of w' (two roundings and the
//    neglected w'²/2 ≤ u²ρ²|zh|).
// 4. ln(1 + zh) = Σ_{k=1}^{14} (-1)^(k+1) zh^k / k + R, |R| ≤ ρ^15/15/(1 - ρ)
//    < 2^-124 |zh|. Horner's scheme from the top: the terms 8 to 14 in plain
//    arithmetic (relative error below 16u of a sum that weighs ρ^7/8 < 2^-63
//    of the result: 2^-123 |zh|), terms 7 down to 1 as double words
//    (HornerStep, 5u², and the coefficient's own 1.01u²; the coefficient
//    dominates, |zh·q| ≤ |c|/64, so the errors of the inner steps reach the
//    result shrunk by ρ per step: 6.01u²·1.003), then the product by zh
//    (Times, 4u²), w (2.02u²) and its addition (u·(u + 1.004u)|zh| ≈ 2u²).
//    In all ε_P ≤ 14.1u² + 2^-123 + 2^-124 < 2^-121.9 of |zh|, and
//    |zh| ≤ 1.002·|ln(1 + z)|.
// 5. The sum. T is within 1.01u² |T| (LogConstants), k·ln 2 = kA + kB + kC
//    with kA, kB exact and kC and the low word rounded: within 1.1u² |k ln 2|.
//    S = T + ln(1 + z) and L = k·ln 2 + S are double-word additions (Add,
//    4u² of the sum of the magnitudes). Their terms do not cancel much:
//    - i ≠ 0: |m - 1| ≥ 2^-9, |T| ≥ 2^-8·0.99 and |ln(1 + z)| ≤ 0.502 |T|,
//      so |T| + |ln(1 + z)| ≤ 3.02 |S|, and |S| ≥ 2^-9.01;
//    - k ≠ 0: |S| = |ln(y·2^-k)| ≤ ln 1.5 = 0.4055 ≤ 0.6 ln 2 ≤ 0.6 |k ln 2|,
//      so |k ln 2| + |S| ≤ 3.82 |L|, and |L| ≥ 0.2877.
//    Hence the error is at most
//      3.82·(3.02·(2^-121.9 + 4u²) + 1.1u² + 4u²)·|L| + δz·1.003
//      ≤ 2^-118.2 |L| + 2^-126.4,
//    and where δz is not zero (i ≠ 0 or k ≠ 0) |L| ≥ 2^-9.1, so the second
//    term is below 2^-117.3 |L|: in all, below 2^-116.7 |L|.
//    With k = 0 and i = 0 only step 4 applies: below 2^-121.9 |L|.
// Nothing overflows (|L| ≤ 11357.3). Where z = x, |x| ≥ 2^-8000 keeps every
// product of DoubleWord.h far above the subnormals, so they are exact. Where
// z comes from the table it may be as small as the subnormals (yl·2^-k for
// the largest x), but then |L| ≥ 2^-9.1 and each underflow costs at most
// 2^-16445 absolute, nothing beside the bound.
//
// The bound is checked against MPFR over a large sample in the tests.
#include "reference/FastLog1p.h"

#include "reference/LogConstants.h"


namespace ref {

TDoubleWord FastLog1p(TReal x)
{
    const TLogConstants& constants = LogConstants();
    const TDoubleWord y = TwoSum(1, x);

    // yh = 2^k·m: m gets yh's significand with the exponent of [1, 2).
    int k = ExponentOf(y.Hi);
    TExtendedBits bits = ext::ToBits(y.Hi);
    bits.SignExponent = kExponentBias;
    TReal m = ext::FromBits<TReal>(bits);
    if (m >= 1.5)
    {
        ++k;
        m *= 0.5;
    }
    // round(256·(m - 1)), ties to even: adding 1.5·2^63 leaves no fraction.
    const TReal kRounder = 0x3p62;
    const long i = static_cast<long>(ext::Trunc(((m - 1) * (1 << kTableBits) + kRounder) - kRounder));

    TDoubleWord z{x, 0};
    const TLogTableEntry* entry = nullptr;
    if (k != 0 || i != 0)
    {
        entry = &constants.Table[static_cast<std::size_t>(i - kFirstIndex)];
        const TReal r = entry->Reciprocal;
        const TDoubleWord mSplit = Split(m);
        const TDoubleWord exact = TwoSum(mSplit.Hi * r - 1, mSplit.Lo * r);
        z = TwoSum(exact.Hi, exact.Lo + Scaled(y.Lo, -k) * r);
    }

    // ln(1 + zh) by Horner's scheme: plain for the small high terms, double
    // words where the result needs more than 64 bits.
    const TReal zh = z.Hi;
    const TDoubleWord zSplit = Split(zh);
    constexpr int kFirstDoubleTerm = 7;
    TReal tail = constants.Taylor[kTaylorTerms].Hi;
    for (int t = kTaylorTerms - 1; t > kFirstDoubleTerm; --t)
        tail = constants.Taylor[t].Hi + zh * tail;
    TDoubleWord q{tail, 0};
    for (int t = kFirstDoubleTerm; t >= 1; --t)
        q = HornerStep(constants.Taylor[t], zh, zSplit, q);
    TDoubleWord log = Times(q, zh, zSplit);
    if (z.Lo != 0)
        log = FastTwoSum(log.Hi, log.Lo + z.Lo / (1 + zh));

    if (entry == nullptr)
        return log;
    if (i != 0)
        log = Add(entry->MinusLogReciprocal, log);
    if (k != 0)
    {
        const TReal kk = k;
        TDoubleWord kLn2 = FastTwoSum(kk * constants.Ln2Head, kk * constants.Ln2Middle);
        kLn2 = FastTwoSum(kLn2.Hi, kLn2.Lo + kk * constants.Ln2Tail);
        log = Add(kLn2, log);
    }
    return log;
}

}  // namespace ref
