// The continued fraction of LnChainFrac for either 80-bit type. The program
// takes it with Extended (computation/LnChainFrac.h); a benchmark holds the
// software type against the x87 with this very code.
#pragma once

#include "extended/Extended.h"

#include <cstdint>

namespace lnchain_detail {

// k = (n + 1) div 2 for odd n, n div 2 for even n; its square is exact in extended.
template <class T> inline T LinkCoefficientSquared(std::int32_t n)
{
    const std::int32_t k = (n % 2 != 0) ? (n + 1) / 2 : n / 2;
    return static_cast<T>(k * k);
}

// Every step checked: the fault is raised at the step where it happens.
// Kept out of line so the fast path stays small.
template <class T> [[gnu::noinline, gnu::cold]] T LnChainFracChecked(std::int32_t N, T X)
{
    using namespace ext;
    T R = Div(static_cast<T>(N), Add(X, T(1)));
    for (std::int32_t n = N; n >= 1; --n)
        R = Div(Mul(LinkCoefficientSquared<T>(n), X), Add(static_cast<T>(n), R));
    return R;
}

// Watches the tails of the recurrence for one that is not finite. The x87
// adds them up, one addition beside the chain of divisions: the sum is not
// finite as soon as a tail is not (or when it overflows on its own, a false
// alarm that only costs the checked rerun).
template <class T> class TTailWatch {
public:
    explicit TTailWatch(T first) : FSum(first) {}
    void Add(T tail) { FSum += tail; }
    bool AllFinite() const { return FSum - FSum == T(0); }  // false for infinities and NaN

private:
    T FSum;
};

// The software type looks at each tail's exponent instead, which costs it
// far less than an addition.
template <> class TTailWatch<TSoftExtended> {
public:
    explicit TTailWatch(TSoftExtended first) : FFinite(first.IsFinite()) {}
    void Add(TSoftExtended tail) { FFinite &= tail.IsFinite(); }
    bool AllFinite() const { return FFinite; }

private:
    bool FFinite;
};

}  // namespace lnchain_detail

// The fraction is a pure function of N and X, so it is first evaluated in
// plain arithmetic and only redone step by step when something went wrong.
// For a finite X every fault of the recurrence (an overflowing product, a
// zero denominator, including X + 1 = 0) leaves the tail R of that very link
// infinite or not a number, which a later link cannot undo: the tails are
// watched (TTailWatch), and only when one was not finite is the fraction
// redone, checked, which raises every real fault at its own step and
// otherwise returns the same value. This keeps the checks off the division
// chain that bounds the speed.
template <class T> T LnChainFracOf(std::int32_t N, T X)
{
    T R = static_cast<T>(N) / (X + T(1));
    lnchain_detail::TTailWatch<T> tails(R);
    for (std::int32_t n = N; n >= 1; --n)
    {
        R = (lnchain_detail::LinkCoefficientSquared<T>(n) * X) / (static_cast<T>(n) + R);
        tails.Add(R);
    }
    if (__builtin_expect(tails.AllFinite(), 1))
        return R;
    return lnchain_detail::LnChainFracChecked(N, X);
}
