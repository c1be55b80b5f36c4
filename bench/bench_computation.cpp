// Speed of the numerics: the continued fraction, checked and unchecked, and the
// tabulation of the three series for the default interval.
#include "BenchSupport.h"

#include "computation/BuildSeries.h"
#include "computation/LnChainFrac.h"

#include <benchmark/benchmark.h>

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

constexpr std::int32_t kLinks = 8;

void BM_LnChainFrac_Checked(benchmark::State& state)
{
    const std::vector<Extended>& xs = SampleXs();
    for (auto _ : state)
        for (const Extended x : xs)
        {
            Extended y = LnChainFrac(kLinks, x);
            benchmark::DoNotOptimize(y);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(xs.size()));
}
BENCHMARK(BM_LnChainFrac_Checked);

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

// One tabulation of the default plot (N = 7 is the last entry of the list),
// into series that nothing else holds, as on a repeated Execute.
void BM_BuildSeries(benchmark::State& state)
{
    TGraphArr func, math, err;
    for (auto _ : state)
    {
        bool failed = BuildSeries(7, -0.4L, 1.0L, func, math, err);
        benchmark::DoNotOptimize(failed);
    }
}
BENCHMARK(BM_BuildSeries)->Unit(benchmark::kMicrosecond);

// The yardstick must compute the very same values, bit for bit.
bool PlainMatchesChecked()
{
    for (const Extended x : SampleXs())
    {
        const Extended a = LnChainFrac(kLinks, x);
        const long double b = PlainLnChainFrac(kLinks, x);
        if (std::memcmp(&a, &b, 10) != 0)
        {
            std::fprintf(stderr, "plain recurrence differs at X = %.20Lg: %.20Lg vs %.20Lg\n", x,
                         b, a);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (!PlainMatchesChecked())
        return 2;
    std::vector<char*> args = WithBenchDefaults(argc, argv);
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data()))
        return 1;
    TCollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double points = kSeriesPoints;
    const auto checked = reporter.MedianSeconds("BM_LnChainFrac_Checked");
    const auto plain = reporter.MedianSeconds("BM_LnChainFrac_Plain");
    const auto series = reporter.MedianSeconds("BM_BuildSeries");
    const auto rate = [&](std::optional<double> s) -> std::optional<double> {
        if (!s)
            return std::nullopt;
        return points / *s / 1e6;
    };
    std::optional<double> ratio;
    if (checked && plain)
        ratio = *checked / *plain;

    TTargetSummary summary;
    summary.Target("LnChainFrac N=8, checked", rate(checked), TTargetSummary::TBound::AtLeast, 20,
                   "M evals/s");
    summary.Info("same recurrence, plain long double", rate(plain), "M evals/s");
    summary.Target("checked / plain time", ratio, TTargetSummary::TBound::AtMost, 1.25, "x");
    summary.Target("BuildSeries 257 points, N=7, -0.4..1",
                   series ? std::optional<double>(*series * 1e6) : std::nullopt,
                   TTargetSummary::TBound::AtMost, 40, "us", 1);
    char heading[160];
    std::snprintf(heading, sizeof heading,
                  "Computation (median CPU time of %d repetitions, one thread; X = 257 values "
                  "of -0.4..1)",
                  reporter.Repetitions("BM_BuildSeries"));
    return summary.Print(heading) ? 0 : 3;
}
