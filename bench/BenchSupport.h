// What every benchmark program of LnChain shares: a console reporter that also
// keeps the runs, and the closing summary that prints each figure beside its
// target and ends with one verdict line ("ALL TARGETS MET" or "TARGETS MISSED:
// ..."), which scripts/bench.sh collects.
#pragma once

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

// Prints as the ordinary console reporter does (in colour on a terminal
// only) and remembers every run.
class TCollectingReporter : public benchmark::ConsoleReporter {
public:
    TCollectingReporter();
    void ReportRuns(const std::vector<Run>& runs) override;

    // Median CPU time of one iteration of the named benchmark, in seconds
    // (the single run when there were no repetitions); empty when the
    // benchmark did not run.
    std::optional<double> MedianSeconds(const std::string& name) const;
    // Number of repetitions behind that median.
    int Repetitions(const std::string& name) const;

private:
    const Run* Median(const std::string& name) const;
    std::vector<Run> FRuns;
};

class TTargetSummary {
public:
    // A figure that must stay at or below (AtMost) or at or above (AtLeast) its
    // target. An absent figure (benchmark filtered out or failed) counts as missed.
    enum class TBound { AtMost, AtLeast };
    void Target(const std::string& name, std::optional<double> figure, TBound bound,
                double target, const std::string& unit, int decimals = 2);
    // A figure printed for orientation, with no target of its own.
    void Info(const std::string& name, std::optional<double> figure, const std::string& unit,
              int decimals = 2, const std::string& remark = {});

    // Prints the table and the verdict line; returns true when every target was met.
    bool Print(const std::string& heading) const;

private:
    struct TLine {
        std::string Name;
        std::optional<double> Figure;
        bool HasTarget = false;
        TBound Bound = TBound::AtMost;
        double Target = 0;
        std::string Unit;
        int Decimals = 2;
        std::string Remark;
    };
    std::vector<TLine> FLines;
};

// a / b, or nothing when either figure is missing (or b is zero).
std::optional<double> Ratio(std::optional<double> a, std::optional<double> b);

// Adds the program's defaults for arguments the caller did not give: 21
// repetitions of a quarter second each, run in random interleaved order (so
// each ratio's two sides share the machine's good and bad spells), only
// aggregates on the console.
// Returns the new argument list (pointers into a static store) for
// benchmark::Initialize.
std::vector<char*> WithBenchDefaults(int argc, char** argv);

// The program's arguments with those defaults, read by Google Benchmark:
// false, after it has said which, when an argument is not one of its own.
// `rest` gets what remains (the program's name, and what a toolkit reads).
bool InitBenchmarks(int argc, char** argv, std::vector<char*>& rest);

// Runs the benchmarks the arguments chose, each reported to `reporter`.
void RunBenchmarks(TCollectingReporter& reporter);
