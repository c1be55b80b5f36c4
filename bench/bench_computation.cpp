// Speed of the numerics, each figure judged against a yardstick timed in the
// same run: the checked continued fraction against the same recurrence in
// plain long double, and the tabulation of the three series against the sum
// of its parts (the fraction and the library logarithm at the same points).
// Repetitions of all benchmarks are interleaved in random order, so a slower
// or faster spell of a shared machine falls on both sides of every ratio.
#include "BenchSupport.h"

#include "computation/BuildSeries.h"
#include "computation/LnChainFrac.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The X values of the default plot: 257 samples of -0.4 .. 1, as BuildSeries
// makes them.
const std::vector<Extended>& SampleXs()
{
    static const std::vector<Extended> xs = [] {
        std::vector<Extended> v(kSeriesPoints);
        const Extended step = (1.0L - -0.4L) / 256.0L;
        for (int i = 0; i < kSeriesPoints; ++i)
            v[i] = static_cast<Extended>(i) * step + -0.4L;
        return v;
    }();
    return xs;
}

// The recurrence of LnChainFrac in plain long double, without any checks: the
// yardstick for what the checks cost. noipa keeps it an ordinary call with a
// run-time N, exactly like the library function in its own translation unit,
// so the two differ only in the checks.
[[gnu::noipa]] long double PlainLnChainFrac(std::int32_t N, long double X)
{
    long double R = static_cast<long double>(N) / (X + 1.0L);
    for (std::int32_t n = N; n >= 1; --n)
    {
        const std::int32_t k = (n % 2 != 0) ? (n + 1) / 2 : n / 2;
        R = (static_cast<long double>(k * k) * X) / (static_cast<long double>(n) + R);
    }
    return R;
}

// The fraction is compared with its plain recurrence at N = 8 (no entry of
// the list, the value for a typed count); the series use N = 7, the last entry.
constexpr std::int32_t kLinks = 8;
constexpr std::int32_t kSeriesLinks = 7;

// 257 calls of the checked fraction; the argument is the number of links.
void BM_LnChainFrac_Checked(benchmark::State& state)
{
    const std::int32_t links = static_cast<std::int32_t>(state.range(0));
    const std::vector<Extended>& xs = SampleXs();
    for (auto _ : state)
        for (const Extended x : xs)
        {
            Extended y = LnChainFrac(links, x);
            benchmark::DoNotOptimize(y);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(xs.size()));
}
BENCHMARK(BM_LnChainFrac_Checked)->Arg(kLinks)->Arg(kSeriesLinks);

void BM_LnChainFrac_Plain(benchmark::State& state)
{
    const std::vector<Extended>& xs = SampleXs();
    for (auto _ : state)
        for (const Extended x : xs)
        {
            long double y = PlainLnChainFrac(kLinks, x);
            benchmark::DoNotOptimize(y);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(xs.size()));
}
BENCHMARK(BM_LnChainFrac_Plain);

// The other part of a tabulation: the library logarithm ln(1 + x) at the
// same 257 points, as the C library computes it, with no checks around it.
void BM_LibraryLog(benchmark::State& state)
{
    const std::vector<Extended>& xs = SampleXs();
    for (auto _ : state)
        for (const Extended x : xs)
        {
            long double y = std::log(x + 1.0L);
            benchmark::DoNotOptimize(y);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(xs.size()));
}
BENCHMARK(BM_LibraryLog);

// One tabulation of the default plot (N = 7 is the last entry of the list),
// into series that nothing else holds, as on a repeated Execute.
void BM_BuildSeries(benchmark::State& state)
{
    TGraphArr func, math, err;
    for (auto _ : state)
    {
        bool failed = BuildSeries(kSeriesLinks, -0.4L, 1.0L, func, math, err);
        benchmark::DoNotOptimize(failed);
    }
}
BENCHMARK(BM_BuildSeries)->Unit(benchmark::kMicrosecond);

// The yardsticks must compute the very same values, bit for bit: the plain
// recurrence the checked fraction's, and the parts the tabulated series.
bool SameBits(long double a, long double b)
{
    return std::memcmp(&a, &b, 10) == 0;
}

bool YardsticksMatch()
{
    const std::vector<Extended>& xs = SampleXs();
    for (const Extended x : xs)
    {
        const Extended a = LnChainFrac(kLinks, x);
        const long double b = PlainLnChainFrac(kLinks, x);
        if (!SameBits(a, b))
        {
            std::fprintf(stderr, "plain recurrence differs at X = %.20Lg: %.20Lg vs %.20Lg\n", x, b, a);
            return false;
        }
    }
    TGraphArr func, math, err;
    BuildSeries(kSeriesLinks, -0.4L, 1.0L, func, math, err);
    for (int i = 0; i < kSeriesPoints; ++i)
    {
        const Extended x = xs[i];
        if (!SameBits(func[i].X, x) || !SameBits(func[i].Y, LnChainFrac(kSeriesLinks, x)) ||
            !SameBits(math[i].Y, std::log(x + 1.0L)))
        {
            std::fprintf(stderr, "the parts differ from the series at point %d, X = %.20Lg\n", i, x);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (!YardsticksMatch())
        return 2;
    std::vector<char*> args = WithBenchDefaults(argc, argv);
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data()))
        return 1;
    TCollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto checked = reporter.MedianSeconds("BM_LnChainFrac_Checked/8");
    const auto plain = reporter.MedianSeconds("BM_LnChainFrac_Plain");
    const auto fraction7 = reporter.MedianSeconds("BM_LnChainFrac_Checked/7");
    const auto logs = reporter.MedianSeconds("BM_LibraryLog");
    const auto series = reporter.MedianSeconds("BM_BuildSeries");
    std::optional<double> parts;
    if (fraction7 && logs)
        parts = *fraction7 + *logs;
    // Evaluations per second of 257 calls, and microseconds.
    const auto rate = [](std::optional<double> s) -> std::optional<double> {
        if (!s)
            return std::nullopt;
        return kSeriesPoints / *s / 1e6;
    };
    const auto us = [](std::optional<double> s) -> std::optional<double> {
        if (!s)
            return std::nullopt;
        return *s * 1e6;
    };

    TTargetSummary summary;
    summary.Target("LnChainFrac N=8: checked / plain long double", Ratio(checked, plain),
                   TTargetSummary::TBound::AtMost, 1.25, "x");
    summary.Info("  checked", rate(checked), "M evals/s");
    summary.Info("  plain long double, same recurrence", rate(plain), "M evals/s");
    summary.Target("BuildSeries 257 points, N=7 / its parts", Ratio(series, parts),
                   TTargetSummary::TBound::AtMost, 1.25, "x");
    summary.Info("  BuildSeries, -0.4..1", us(series), "us", 1);
    summary.Info("  parts: 257 x LnChainFrac N=7 + 257 x logl", us(parts), "us", 1);
    summary.Info("    257 x LnChainFrac N=7, checked", us(fraction7), "us", 1);
    summary.Info("    257 x logl(1 + x), C library", us(logs), "us", 1);
    char heading[200];
    std::snprintf(heading, sizeof heading,
                  "Computation (median CPU time of %d interleaved repetitions, one thread; X = 257 "
                  "values of -0.4..1)",
                  reporter.Repetitions("BM_BuildSeries"));
    return summary.Print(heading) ? 0 : 3;
}
