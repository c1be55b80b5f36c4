#include "computation/LnChainFrac.h"

namespace {

// k = (n + 1) div 2 for odd n, n div 2 for even n; its square is exact in extended.
inline Extended LinkCoefficientSquared(std::int32_t n)
{
    const std::int32_t k = (n % 2 != 0) ? (n + 1) / 2 : n / 2;
    return static_cast<Extended>(k * k);
}

// Every step checked: the fault is raised at the step where it happens.
// Kept out of line so the fast path stays small.
[[gnu::noinline, gnu::cold]] Extended LnChainFracChecked(std::int32_t N, Extended X)
{
    using namespace ext;
    Extended R = Div(static_cast<Extended>(N), Add(X, 1.0L));
    for (std::int32_t n = N; n >= 1; --n)
        R = Div(Mul(LinkCoefficientSquared(n), X), Add(static_cast<Extended>(n), R));
    return R;
}

}  // namespace

// The fraction is a pure function of N and X, so it is first evaluated in
// plain arithmetic and only redone step by step when something went wrong.
// For a finite X every fault of the recurrence (an overflowing product, a
// zero denominator, including X + 1 = 0) leaves the tail R of that very link
// infinite or not a number, and so the running sum of the tails, which a
// later link cannot undo. A sum that overflows on its own is a false alarm
// that only costs the rerun, which then finds no fault and returns the same
// value. The checked rerun raises every real fault at its own step. This
// keeps the checks off the division chain that bounds the speed.
Extended LnChainFrac(std::int32_t N, Extended X)
{
    Extended R = static_cast<Extended>(N) / (X + 1.0L);
    Extended tails = R;
    for (std::int32_t n = N; n >= 1; --n)
    {
        R = (LinkCoefficientSquared(n) * X) / (static_cast<Extended>(n) + R);
        tails += R;
    }
    if (__builtin_expect(tails - tails == 0.0L, 1))  // false for infinities and NaN
        return R;
    return LnChainFracChecked(N, X);
}
