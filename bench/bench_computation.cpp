// Speed of the numerics, each figure judged against a yardstick timed in the
// same run: the checked continued fraction against the same recurrence in
// plain arithmetic of the same type, and the tabulation of the three series
// against the sum of its parts (the fraction and the library logarithm at the
// same points). Extended is whichever type the build chose; bench_extended
// holds the two types against each other.
// Repetitions of all benchmarks are interleaved in random order, so a slower
// or faster spell of a shared machine falls on both sides of every ratio.
#include "BenchSupport.h"

#include "computation/BuildSeries.h"
#include "computation/LnChainFrac.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace ext::literals;

// The X values of the default plot: 257 samples of -0.4 .. 1, as BuildSeries
// makes them.
const std::vector<Extended>& SampleXs()
{
    static const std::vector<Extended> xs = [] {
        std::vector<Extended> v(kSeriesPoints);
        const Extended xb = -0.4_ext;
        const Extended step = (Extended(1) - xb) / 256;
        for (int i = 0; i < kSeriesPoints; ++i)
            v[i] = static_cast<Extended>(i) * step + xb;
        return v;
    }();
    return xs;
}

// The recurrence of LnChainFrac in plain arithmetic, without any checks: the
// yardstick for what the checks cost. noipa keeps it an ordinary call with a
// run-time N, exactly like the library function in its own translation unit,
// so the two differ only in the checks.
[[gnu::noipa]] Extended PlainLnChainFrac(std::int32_t N, Extended X)
{
    Extended R = static_cast<Extended>(N) / (X + 1);
    for (std::int32_t n = N; n >= 1; --n)
    {
        const std::int32_t k = (n % 2 != 0) ? (n + 1) / 2 : n / 2;
        R = (static_cast<Extended>(k * k) * X) / (static_cast<Extended>(n) + R);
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
            Extended y = PlainLnChainFrac(kLinks, x);
            benchmark::DoNotOptimize(y);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(xs.size()));
}
BENCHMARK(BM_LnChainFrac_Plain);

// The other part of a tabulation: the library logarithm ln(1 + x) at the
// same 257 points, as the series takes it (ext::Ln: the C library's logl on
// the x87 path, the correctly rounded one on the software path).
void BM_LibraryLog(benchmark::State& state)
{
    const std::vector<Extended>& xs = SampleXs();
    for (auto _ : state)
        for (const Extended x : xs)
        {
            Extended y = ext::Ln(x + 1);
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
        bool failed = BuildSeries(kSeriesLinks, SampleXs().front(), 1, func, math, err);
        benchmark::DoNotOptimize(failed);
    }
}
BENCHMARK(BM_BuildSeries)->Unit(benchmark::kMicrosecond);

// The yardsticks must compute the very same values, bit for bit: the plain
// recurrence the checked fraction's, and the parts the tabulated series.
bool SameBits(Extended a, Extended b)
{
    return ext::ToBits(a) == ext::ToBits(b);
}

std::string Hex(Extended v)
{
    char text[ext::kMaxHexText];
    return std::string(text, ext::PutHex(text, ext::ToBits(v)));
}

bool YardsticksMatch()
{
    const std::vector<Extended>& xs = SampleXs();
    for (const Extended x : xs)
    {
        const Extended a = LnChainFrac(kLinks, x);
        const Extended b = PlainLnChainFrac(kLinks, x);
        if (!SameBits(a, b))
        {
            std::fprintf(stderr, "plain recurrence differs at X = %s: %s vs %s\n", Hex(x).c_str(),
                         Hex(b).c_str(), Hex(a).c_str());
            return false;
        }
    }
    TGraphArr func, math, err;
    BuildSeries(kSeriesLinks, xs.front(), 1, func, math, err);
    for (int i = 0; i < kSeriesPoints; ++i)
    {
        const Extended x = xs[i];
        if (!SameBits(func[i].X, x) || !SameBits(func[i].Y, LnChainFrac(kSeriesLinks, x)) ||
            !SameBits(math[i].Y, ext::Ln(x + 1)))
        {
            std::fprintf(stderr, "the parts differ from the series at point %d, X = %s\n", i, Hex(x).c_str());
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
    std::vector<char*> args;
    if (!InitBenchmarks(argc, argv, args))
        return 1;
    TCollectingReporter reporter;
    RunBenchmarks(reporter);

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
    summary.Target("LnChainFrac N=8: checked / plain arithmetic", Ratio(checked, plain),
                   TTargetSummary::TBound::AtMost, 1.25, "x");
    summary.Info("  checked", rate(checked), "M evals/s");
    summary.Info("  plain arithmetic, same recurrence", rate(plain), "M evals/s");
    summary.Target("BuildSeries 257 points, N=7 / its parts", Ratio(series, parts),
                   TTargetSummary::TBound::AtMost, 1.25, "x");
    summary.Info("  BuildSeries, -0.4..1", us(series), "us", 1);
    summary.Info("  parts: 257 x LnChainFrac N=7 + 257 x ln", us(parts), "us", 1);
    summary.Info("    257 x LnChainFrac N=7, checked", us(fraction7), "us", 1);
    summary.Info(ext::kSoftware ? "    257 x ln(1 + x), correctly rounded"
                                : "    257 x logl(1 + x), C library",
                 us(logs), "us", 1);
    char heading[200];
    std::snprintf(heading, sizeof heading,
                  "Computation (median CPU time of %d interleaved repetitions, one thread; X = 257 "
                  "values of -0.4..1; Extended: %s)",
                  reporter.Repetitions("BM_BuildSeries"), ext::kSoftware ? "the software type" : "the x87's");
    return summary.Print(heading) ? 0 : 3;
}
