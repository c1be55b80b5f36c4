// The software 80-bit type against the x87 in the same run. Both are
// compiled in every build on x86, so the same program times the same code
// with each: LnChainFrac's own recurrence (computation/LnChainFracOf.h),
// checked, N = 8, at the 257 points of the default plot. The target: the
// software type takes at most 8 times the x87's time. For orientation, the
// latency of one operation in a chain of dependent ones, and on a build with
// the software type (which links its logarithm) the logarithm of each.
// Repetitions of all benchmarks are interleaved in random order, so a slower
// or faster spell of a shared machine falls on both sides of the ratio.
#include "BenchSupport.h"

#include "computation/LnChainFracOf.h"
#include "extended/Extended.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#ifdef LNCHAIN_HAS_X87

namespace {

constexpr std::int32_t kLinks = 8;
constexpr int kPoints = 257;
constexpr int kChain = 256;

// The 257 X values of the default plot, -0.4 .. 1, of type T (the same bits
// in both types).
template <class T> const std::vector<T>& SampleXs()
{
    static const std::vector<T> xs = [] {
        std::vector<T> v(kPoints);
        long double xb = 0;
        ext::ReadNumber("-0.4", xb);
        const long double step = (1 - xb) / 256;
        for (int i = 0; i < kPoints; ++i)
            v[i] = ext::FromBits<T>(ext::ToBits(static_cast<long double>(i) * step + xb));
        return v;
    }();
    return xs;
}

// Out of line, as LnChainFrac is in its own translation unit.
template <class T> [[gnu::noinline]] T Fraction(std::int32_t N, T X)
{
    return LnChainFracOf(N, X);
}

template <class T> void BM_Fraction(benchmark::State& state)
{
    const std::vector<T>& xs = SampleXs<T>();
    for (auto _ : state)
        for (const T x : xs)
        {
            T y = Fraction(kLinks, x);
            benchmark::DoNotOptimize(y);
        }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_Fraction<long double>)->Name("BM_Fraction/x87");
BENCHMARK(BM_Fraction<TSoftExtended>)->Name("BM_Fraction/soft");

// kChain dependent steps of one operation: each waits for the one before.
template <class T, char Op> void BM_Chain(benchmark::State& state)
{
    const std::vector<T>& xs = SampleXs<T>();
    const T a = xs[200];  // about 0.69
    for (auto _ : state)
    {
        T r = xs[100];  // about 0.15
        for (int i = 0; i < kChain; ++i)
        {
            if constexpr (Op == '+')
                r = (r + a) - a;
            else if constexpr (Op == '*')
                r = (r * a) * a;
            else
                r = a / r;
        }
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations() * kChain * (Op == '/' ? 1 : 2));
}
BENCHMARK(BM_Chain<long double, '+'>)->Name("BM_AddChain/x87");
BENCHMARK(BM_Chain<TSoftExtended, '+'>)->Name("BM_AddChain/soft");
BENCHMARK(BM_Chain<long double, '*'>)->Name("BM_MulChain/x87");
BENCHMARK(BM_Chain<TSoftExtended, '*'>)->Name("BM_MulChain/soft");
BENCHMARK(BM_Chain<long double, '/'>)->Name("BM_DivChain/x87");
BENCHMARK(BM_Chain<TSoftExtended, '/'>)->Name("BM_DivChain/soft");

// ln(1 + x) at the 257 points: the C library's logl and the software type's
// correctly rounded logarithm.
template <class T> void BM_Ln(benchmark::State& state)
{
    const std::vector<T>& xs = SampleXs<T>();
    for (auto _ : state)
        for (const T x : xs)
        {
            T y = ext::Ln(x + 1);
            benchmark::DoNotOptimize(y);
        }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_Ln<long double>)->Name("BM_Ln/x87");
BENCHMARK(BM_Ln<TSoftExtended>)->Name("BM_Ln/soft");

// Both types must give the very same fractions, bit for bit.
bool SameFractions()
{
    for (int i = 0; i < kPoints; ++i)
    {
        const TExtendedBits x87 = ext::ToBits(Fraction(kLinks, SampleXs<long double>()[i]));
        const TExtendedBits soft = ext::ToBits(Fraction(kLinks, SampleXs<TSoftExtended>()[i]));
        if (x87 != soft)
        {
            std::fprintf(stderr, "the fractions differ at point %d\n", i);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (!SameFractions())
        return 2;
    std::vector<char*> args;
    if (!InitBenchmarks(argc, argv, args))
        return 1;
    TCollectingReporter reporter;
    RunBenchmarks(reporter);

    const auto ns = [](std::optional<double> s, double count) -> std::optional<double> {
        if (!s)
            return std::nullopt;
        return *s / count * 1e9;
    };
    const auto x87 = reporter.MedianSeconds("BM_Fraction/x87");
    const auto soft = reporter.MedianSeconds("BM_Fraction/soft");
    TTargetSummary summary;
    summary.Target("LnChainFrac N=8 checked: software / x87", Ratio(soft, x87),
                   TTargetSummary::TBound::AtMost, 8, "x");
    summary.Info("  x87", ns(x87, kPoints), "ns a call", 1);
    summary.Info("  software", ns(soft, kPoints), "ns a call", 1);
    for (const char* op : {"Add", "Mul", "Div"})
    {
        const double steps = std::string(op) == "Div" ? kChain : 2 * kChain;
        const auto hard = reporter.MedianSeconds(std::string("BM_") + op + "Chain/x87");
        const auto sw = reporter.MedianSeconds(std::string("BM_") + op + "Chain/soft");
        summary.Info(std::string("  one ") + op + " in a dependent chain, software / x87", Ratio(sw, hard),
                     "x");
        summary.Info("    x87", ns(hard, steps), "ns", 1);
        summary.Info("    software", ns(sw, steps), "ns", 1);
    }
    const auto lnX87 = reporter.MedianSeconds("BM_Ln/x87");
    const auto lnSoft = reporter.MedianSeconds("BM_Ln/soft");
    summary.Info("  ln(1 + x), correctly rounded / logl", Ratio(lnSoft, lnX87), "x");
    summary.Info("    logl", ns(lnX87, kPoints), "ns", 1);
    summary.Info("    correctly rounded", ns(lnSoft, kPoints), "ns", 1);
    char heading[200];
    std::snprintf(
        heading, sizeof heading,
        "The software 80-bit type against the x87 (median CPU time of %d interleaved repetitions, one "
        "thread; X = 257 values of -0.4..1)",
        reporter.Repetitions("BM_Fraction/soft"));
    return summary.Print(heading) ? 0 : 3;
}

#else

int main()
{
    std::printf("No x87 on this processor: nothing to hold the software type against.\n");
    return 0;
}

#endif
