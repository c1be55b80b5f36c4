/*
 * Gives Google Benchmark its default flags, runs the chosen benchmarks and turns their results
 * into a table of met and missed targets. A program calls InitBenchmarks, then RunBenchmarks with
 * a reporter that stores a copy of each run before printing it. Medians are then looked up by name
 * in seconds, combined with Ratio and queued as summary lines, which Print judges in the order
 * they were added. A missing measurement travels as an empty optional, so it ends as "not
 * measured" instead of a misleading zero.
 */
#include "BenchSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>

#include <unistd.h>

TCollectingReporter::TCollectingReporter()
    : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular)
{
}

void TCollectingReporter::ReportRuns(const std::vector<Run>& runs)
{
    FRuns.insert(FRuns.end(), runs.begin(), runs.end());
    ConsoleReporter::ReportRuns(runs);
}

namespace {

double CpuSeconds(const benchmark::BenchmarkReporter::Run& run)
{
    // The multiplier is units per second: 250 us / 1e6 = 0.00025 s. Benchmarks reported in
    // different units thus become comparable.
    return run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
}

}  // namespace

// The name must match in full, arguments included ("BM_LnChainFrac_Checked/8"). The result points
// into FRuns, so a later ReportRuns may invalidate it.
const benchmark::BenchmarkReporter::Run* TCollectingReporter::Median(const std::string& name) const
{
    for (const Run& run : FRuns)
        if (run.run_name.str() == name && !run.error_occurred &&
            run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
            return &run;
    return nullptr;
}

std::optional<double> TCollectingReporter::MedianSeconds(const std::string& name) const
{
    if (const Run* median = Median(name))
        return CpuSeconds(*median);
    // A single run (no repetitions) is its own median.
    const Run* single = nullptr;
    int count = 0;
    for (const Run& run : FRuns)
        if (run.run_name.str() == name && !run.error_occurred && run.run_type == Run::RT_Iteration)
        {
            single = &run;
            ++count;
        }
    // Several plain runs without a median give no figure, since none of them can stand for the
    // rest.
    if (count == 1)
        return CpuSeconds(*single);
    return std::nullopt;
}

int TCollectingReporter::Repetitions(const std::string& name) const
{
    if (const Run* median = Median(name))
        return static_cast<int>(median->repetitions);
    return MedianSeconds(name) ? 1 : 0;
}

void TTargetSummary::Target(const std::string& name, std::optional<double> figure, TBound bound,
                            double target, const std::string& unit, int decimals)
{
    FLines.push_back({name, figure, true, bound, target, unit, decimals, {}});
}

void TTargetSummary::Info(const std::string& name, std::optional<double> figure,
                          const std::string& unit, int decimals, const std::string& remark)
{
    // AtMost and 0 only fill the fields; Print skips the comparison when HasTarget is false.
    FLines.push_back({name, figure, false, TBound::AtMost, 0, unit, decimals, remark});
}

bool TTargetSummary::Print(const std::string& heading) const
{
    std::printf("\n%s\n", heading.c_str());
    std::string missed;
    for (const TLine& line : FLines)
    {
        char figure[64] = "not measured";
        if (line.Figure)
            std::snprintf(figure, sizeof figure, "%.*f %s", line.Decimals, *line.Figure,
                          line.Unit.c_str());
        if (!line.HasTarget)
        {
            std::printf("  %-46s %22s   %s\n", line.Name.c_str(), figure, line.Remark.c_str());
            continue;
        }
        // The unrounded figure is compared, so 1.254 against 1.25 prints as 1.25 yet is MISSED;
        // equality meets either bound.
        const bool met = line.Figure && (line.Bound == TBound::AtMost ? *line.Figure <= line.Target
                                                                       : *line.Figure >= line.Target);
        char target[64];
        std::snprintf(target, sizeof target, "target %s %.*f %s",
                      line.Bound == TBound::AtMost ? "<=" : ">=", line.Decimals, line.Target,
                      line.Unit.c_str());
        std::printf("  %-46s %22s   %-28s %s\n", line.Name.c_str(), figure, target,
                    met ? "met" : "MISSED");
        if (!met)
            missed += (missed.empty() ? "" : "; ") + line.Name;
    }
    if (missed.empty())
        std::printf("ALL TARGETS MET\n");
    else
        std::printf("TARGETS MISSED: %s\n", missed.c_str());
    std::fflush(stdout);
    return missed.empty();
}

std::optional<double> Ratio(std::optional<double> a, std::optional<double> b)
{
    if (!a || !b || *b == 0)
        return std::nullopt;
    return *a / *b;
}

std::vector<char*> WithBenchDefaults(int argc, char** argv)
{
    // Static, because the returned pointers outlive this call; a deque, because appending leaves
    // earlier strings, and so their data() pointers, in place.
    static std::deque<std::string> store;
    std::vector<char*> args(argv, argv + argc);
    // A prefix match, so "--benchmark_repetitions=5" counts as given and suppresses the default.
    const auto given = [&](const char* flag) {
        return std::any_of(args.begin(), args.end(), [&](const char* a) {
            return std::strncmp(a, flag, std::strlen(flag)) == 0;
        });
    };
    const auto add = [&](const char* flag, const char* value) {
        if (!given(flag))
            args.push_back(store.emplace_back(std::string(flag) + "=" + value).data());
    };
    add("--benchmark_repetitions", "21");
    add("--benchmark_min_time", "0.25");
    add("--benchmark_enable_random_interleaving", "true");
    add("--benchmark_display_aggregates_only", "true");
    return args;
}

bool InitBenchmarks(int argc, char** argv, std::vector<char*>& rest)
{
    rest = WithBenchDefaults(argc, argv);
    int n = static_cast<int>(rest.size());
    // Initialize removes the flags it recognises and lowers n, but the vector keeps its old size
    // until the resize below.
    benchmark::Initialize(&n, rest.data());
    if (benchmark::ReportUnrecognizedArguments(n, rest.data()))
        return false;
    rest.resize(static_cast<std::size_t>(n));
    return true;
}

void RunBenchmarks(TCollectingReporter& reporter)
{
    // The reporter holds its own copies, so its medians stay readable after Shutdown.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
