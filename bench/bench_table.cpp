// Speed of `lnchain-cli table`: the whole job (the check pass, the series,
// the shortest texts, the buffered output) written to /dev/null, against a
// yardstick in the same run: the same rows' four numbers written with
// printf("%.21Lg"), the plain way to write long doubles that read back. Then
// the same table with --reference against the plain one, and how often the
// reference took its exact path: on the table's interval and on a random sample of x.
// Also the peak memory a large table adds, which must not grow with it.
#include "BenchSupport.h"

#include "computation/LnChainFrac.h"
#include "computation/SeriesRule.h"
#include "jobs/OutputBuffer.h"
#include "jobs/TableJob.h"
#include "jobs/TableWriter.h"
#include "reference/Reference.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

using namespace ext::literals;

constexpr std::int64_t kRows = 1000000;
constexpr std::int64_t kLargeRows = 3000000;
constexpr int kSampleSize = 100000;

// The window's default plot, N = 7 on -0.4 .. 1, at `rows` points.
TTableRequest Request(std::int64_t rows, bool reference = false)
{
    TTableRequest request;
    request.Links = 7;
    request.From = -0.4_ext;
    request.To = 1.0_ext;
    request.Points = rows;
    request.Reference = reference;
    return request;
}

std::FILE* Sink()
{
    static std::FILE* sink = [] {
        std::FILE* file = std::fopen("/dev/null", "w");
        // The same block size as the table's own buffer, so that both pay
        // for the same number of writes.
        std::setvbuf(file, nullptr, _IOFBF, 1 << 16);
        return file;
    }();
    return sink;
}

void BM_Table(benchmark::State& state)
{
    const TTableRequest request = Request(kRows);
    for (auto _ : state)
    {
        TOutputBuffer out(Sink());
        benchmark::DoNotOptimize(WriteTable(request, out));
        out.Flush();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_Table)->Unit(benchmark::kMillisecond);

void BM_TableReference(benchmark::State& state)
{
    const TTableRequest request = Request(kRows, true);
    for (auto _ : state)
    {
        TOutputBuffer out(Sink());
        benchmark::DoNotOptimize(WriteTable(request, out));
        out.Flush();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_TableReference)->Unit(benchmark::kMillisecond);

// The numbers of the same rows, worked out beforehand: the yardstick is the
// writing alone, of long doubles (the x87's: the same values; elsewhere the
// nearest double's, which printf writes at the same cost).
struct TRowValues {
    long double X, Fraction, Library, Error;
};

long double ToLongDouble(Extended v)
{
#ifdef LNCHAIN_HAS_X87
    return ext::FromBits<long double>(ext::ToBits(v));
#else
    return static_cast<double>(v);
#endif
}

const std::vector<TRowValues>& RowValues()
{
    static const std::vector<TRowValues> rows = [] {
        const TTableRequest request = Request(kRows);
        const TSeriesRule rule(request.Links, request.From, request.To, request.Points);
        std::vector<TRowValues> v(kRows);
        for (std::int64_t i = 0; i < kRows; ++i)
        {
            const Extended x = rule.X(i);
            const Extended fraction = rule.Fraction(x);
            Extended library = 0;
            Extended error = 0;
            rule.Library(x, fraction, library, error);
            v[i] = {ToLongDouble(x), ToLongDouble(fraction), ToLongDouble(library), ToLongDouble(error)};
        }
        return v;
    }();
    return rows;
}

void BM_PrintfYardstick(benchmark::State& state)
{
    const std::vector<TRowValues>& rows = RowValues();
    for (auto _ : state)
    {
        std::fputs("x,fraction,library ln(1 + x),error\n", Sink());
        for (const TRowValues& row : rows)
            std::fprintf(Sink(), "%.21Lg,%.21Lg,%.21Lg,%.21Lg\n", row.X, row.Fraction, row.Library,
                         row.Error);
        std::fflush(Sink());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_PrintfYardstick)->Unit(benchmark::kMillisecond);

// The reference's fallbacks over the rows of the benchmark's table.
TReferenceFallbacks TableFallbacks()
{
    TTableJob job(Request(kRows, true));
    TTableRow row;
    for (std::int64_t i = 0; i < job.Points(); ++i)
        job.Row(i, row);
    return *job.Fallbacks();
}

// The same for x spread over the binades from 2^-64 to 2^64 (both signs
// where ln(1 + x) exists, 1 + x from 2^-64 up near -1), each as a row of the
// table would use the reference: the fraction with 7 links (where it does
// not fault), its true error and digits, the library value's digits.
TReferenceFallbacks SampleFallbacks()
{
    std::mt19937_64 random(1);
    std::uniform_int_distribution<int> exponent(-64, 64);
    TReference reference;
    for (int n = 0; n < kSampleSize; ++n)
    {
        // A random significand in [1, 2) times 2^e, made from its bits.
        const std::uint64_t significand = random() | (1ULL << 63);
        const auto scaled = [&](int e) {
            return ext::FromBits(TExtendedBits{significand, static_cast<std::uint16_t>(ext::kExponentBias + e)});
        };
        Extended x = scaled(exponent(random));
        if (n % 3 == 1)
            x = x < 1 ? -x : x;
        else if (n % 3 == 2)
            x = -1 + scaled(-(exponent(random) + 65) / 2);  // 1 + x in 2^-64 .. 1
        Extended fraction;
        try
        {
            fraction = LnChainFrac(7, x);
        }
        catch (const EMathError&)
        {
            continue;
        }
        if (!reference.Set(x))
            continue;
        benchmark::DoNotOptimize(reference.ErrorOf(fraction));
        benchmark::DoNotOptimize(reference.DigitsOf(fraction));
        benchmark::DoNotOptimize(reference.DigitsOf(ext::Ln(x + 1)));
    }
    return reference.Fallbacks();
}

void FallbackLines(TTargetSummary& summary, const std::string& where, const TReferenceFallbacks& fallbacks,
                   const std::string& unit, const std::string& remark)
{
    summary.Info(where + ": rounding ln(1 + x)", static_cast<double>(fallbacks.Rounded), unit, 0, remark);
    summary.Info(where + ": true error", static_cast<double>(fallbacks.Error), unit, 0);
    summary.Info(where + ": digits", static_cast<double>(fallbacks.Digits), unit, 0);
    summary.Info(where + ": |x| < 2^-8000", static_cast<double>(fallbacks.Tiny), unit, 0);
}

long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Peak memory added by one table of kLargeRows rows, measured before anything
// else has run.
double LargeTableKilobytes()
{
    const long before = PeakKilobytes();
    TOutputBuffer out(Sink());
    WriteTable(Request(kLargeRows), out);
    out.Flush();
    return static_cast<double>(PeakKilobytes() - before);
}

}  // namespace

int main(int argc, char** argv)
{
    const double largeTable = LargeTableKilobytes();
    std::vector<char*> args;
    if (!InitBenchmarks(argc, argv, args))
        return 1;
    RowValues();
    TCollectingReporter reporter;
    RunBenchmarks(reporter);

    const auto table = reporter.MedianSeconds("BM_Table");
    const auto withReference = reporter.MedianSeconds("BM_TableReference");
    const auto yardstick = reporter.MedianSeconds("BM_PrintfYardstick");
    std::optional<double> ratio;
    if (table && yardstick)
        ratio = *table / *yardstick;
    const auto rate = [](std::optional<double> seconds) -> std::optional<double> {
        if (!seconds)
            return std::nullopt;
        return kRows / *seconds / 1e6;
    };

    TTargetSummary summary;
    summary.Target("table / printf(\"%.21Lg\") time", ratio, TTargetSummary::TBound::AtMost, 2, "x");
    summary.Target("table rows, N=7, -0.4..1, to /dev/null", rate(table), TTargetSummary::TBound::AtLeast, 1,
                   "M rows/s");
    summary.Info("same rows with printf(\"%.21Lg\")", rate(yardstick), "M rows/s");
    summary.Info("peak memory added by 3 M rows", largeTable / 1024, "MB", 1, "(must not grow with P)");
    summary.Target("table --reference / table time", Ratio(withReference, table), TTargetSummary::TBound::AtMost,
                   3, "x");
    summary.Info("table --reference rows", rate(withReference), "M rows/s");
    FallbackLines(summary, "fallbacks, 1 M rows", TableFallbacks(), "rows", "(the rows timed above)");
    FallbackLines(summary, "fallbacks, 100 k random x", SampleFallbacks(), "x",
                  "(|x| = 2^-64..2^64, both signs; 1 + x = 2^-64..2)");
    char heading[160];
    std::snprintf(heading, sizeof heading,
                  "lnchain-cli table (median CPU time of %d repetitions, one thread; %lld rows a run)",
                  reporter.Repetitions("BM_Table"), static_cast<long long>(kRows));
    return summary.Print(heading) ? 0 : 3;
}
