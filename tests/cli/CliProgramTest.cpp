// lnchain-cli as a user runs it: the built program in a child process, its
// output read back with strtold and compared with the window's own series,
// with exact fractions and with constants worked out by hand.
#include "ReadBack.h"
#include "RunCli.h"

#include "computation/BuildSeries.h"
#include "computation/LnChainFrac.h"
#include "cli/CommandLine.h"
#include "reference/ReferenceOracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

using namespace ext::literals;

Extended Number(const std::string& text)
{
    const std::optional<Extended> value = ReadBack(text);
    EXPECT_TRUE(value) << '"' << text << "\" does not read back as a number";
    return value.value_or(NAN);
}

// ln 2 and ln 1.5 to 40 digits (bc -l, checked with Python's decimal module).
const char* const kLn2 = "0.6931471805599453094172321214581765680755";
const char* const kLn1p5 = "0.4054651081081643819780131154643491365720";

// --- table -------------------------------------------------------------------

struct WindowCase {
    int links;
    const char* from;
    const char* to;
    Extended xb, xe;
    int libraryFailures;  // points with x < -1
};

TEST(CliTable, DefaultPointsAreTheWindowsSeriesBitForBit)
{
    const WindowCase cases[] = {
        {7, "-0.4", "1", -0.4_ext, 1.0_ext, 0},   // the window's default inputs
        {2, "-1.5", "1", -1.5_ext, 1.0_ext, 52},  // x(i) < -1 exactly for i <= 51
        {3, "1", "0", 1.0_ext, 0.0_ext, 0},       // reversed
        {8, "-3e-5", "7e3", -3e-5_ext, 7e3_ext, 0},
    };
    for (const WindowCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.from) + " .. " + c.to);
        const CliRun run = RunCli(
            {"table", "--links", std::to_string(c.links).c_str(), "--from", c.from, "--to", c.to, "--hex"});
        ASSERT_EQ(run.Status, 0) << run.Err;
        TGraphArr func, math, err;
        EXPECT_EQ(BuildSeries(c.links, c.xb, c.xe, func, math, err), c.libraryFailures > 0);

        const std::vector<std::string> lines = Lines(run.Out);
        ASSERT_EQ(lines.size(), 258u);
        EXPECT_EQ(lines[0], "x,fraction,library ln(1 + x),error,x hex,fraction hex,library hex,error hex");
        int empty = 0;
        for (int i = 0; i < kSeriesPoints; ++i)
        {
            const std::vector<std::string> cells = Cells(lines[i + 1], ',');
            ASSERT_EQ(cells.size(), 8u) << lines[i + 1];
            for (int hex = 0; hex <= 4; hex += 4)
            {
                EXPECT_TRUE(SameBits(Number(cells[hex + 0]), func[i].X)) << i;
                EXPECT_TRUE(SameBits(Number(cells[hex + 1]), func[i].Y)) << i;
                if (func[i].X < -1)
                {
                    EXPECT_EQ(cells[hex + 2], "") << i;
                    EXPECT_EQ(cells[hex + 3], "") << i;
                    continue;
                }
                EXPECT_TRUE(SameBits(Number(cells[hex + 2]), math[i].Y)) << i;
                EXPECT_TRUE(SameBits(Number(cells[hex + 3]), err[i].Y)) << i;
            }
            empty += cells[2].empty();
        }
        EXPECT_EQ(empty, c.libraryFailures);
        if (c.libraryFailures == 0)
            EXPECT_EQ(run.Err, "");
        else
            EXPECT_EQ(run.Err,
                      "lnchain-cli: the library logarithm failed (x < -1) at 52 of 257 points; their "
                      "library and error cells are empty\n");
    }
}

TEST(CliTable, OtherPointCountsUseTheSameRule)
{
    // Step 0.25: every x is exact, and the values are those of the window's
    // evaluator and of the library logarithm at those x.
    const CliRun run = RunCli(
        {"table", "--links", "5", "--from", "-0.5", "--to", "0.5", "--points", "5", "--format", "tsv"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::vector<std::string> lines = Lines(run.Out);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "x\tfraction\tlibrary ln(1 + x)\terror");
    const Extended xs[] = {-0.5_ext, -0.25_ext, 0.0_ext, 0.25_ext, 0.5_ext};
    for (int i = 0; i < 5; ++i)
    {
        const std::vector<std::string> cells = Cells(lines[i + 1], '\t');
        ASSERT_EQ(cells.size(), 4u);
        const Extended fraction = LnChainFrac(5, xs[i]);
        const Extended library = ext::Ln(xs[i] + 1);
        EXPECT_TRUE(SameBits(Number(cells[0]), xs[i]));
        EXPECT_TRUE(SameBits(Number(cells[1]), fraction));
        EXPECT_TRUE(SameBits(Number(cells[2]), library));
        EXPECT_TRUE(SameBits(Number(cells[3]), fraction - library));
    }
    // Two points are the two ends.
    const CliRun ends = RunCli({"table", "--links", "2", "--from", "0.1", "--to", "7", "--points", "2"});
    ASSERT_EQ(ends.Status, 0);
    const std::vector<std::string> endLines = Lines(ends.Out);
    ASSERT_EQ(endLines.size(), 3u);
    EXPECT_TRUE(SameBits(Number(Cells(endLines[1], ',')[0]), 0.1_ext));
    EXPECT_TRUE(SameBits(Number(Cells(endLines[2], ',')[0]), 7.0_ext));
}

TEST(CliTable, ReferenceColumns)
{
    const CliRun run =
        RunCli({"table", "--links", "2", "--from", "0.5", "--to", "1", "--points", "2", "--reference"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::vector<std::string> lines = Lines(run.Out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "x,fraction,library ln(1 + x),error,reference ln(1 + x),true error,fraction digits,"
                        "library digits");
    const std::vector<std::string> half = Cells(lines[1], ',');
    const std::vector<std::string> one = Cells(lines[2], ',');
    ASSERT_EQ(half.size(), 8u);
    ASSERT_EQ(one.size(), 8u);
    EXPECT_TRUE(SameBits(Number(half[4]), Number(kLn1p5)));
    EXPECT_TRUE(SameBits(Number(one[4]), Number(kLn2)));
    // N = 2 at x = 1 is 3/4: true error 3/4 - ln 2, 0.082 relative, one digit.
    EXPECT_TRUE(SameBits(Number(one[5]), Number("0.05685281944005469058276787854182343192450")));
    EXPECT_EQ(one[6], "1");
    // At x = 1/2 it is 10/23, 0.072 relative: one digit.
    EXPECT_EQ(half[6], "1");

    // Near 0 the library value is ln of the rounded sum 1 + x = 1: not one
    // correct digit, while ln(1 + x) rounds to x itself and the fraction has
    // every digit.
    const CliRun tiny =
        RunCli({"table", "--links", "7", "--from", "1e-30", "--to", "1e-30", "--points", "2", "--reference"});
    ASSERT_EQ(tiny.Status, 0) << tiny.Err;
    const std::vector<std::string> cells = Cells(Lines(tiny.Out).at(1), ',');
    ASSERT_EQ(cells.size(), 8u);
    EXPECT_EQ(cells[2], "0");
    EXPECT_TRUE(SameBits(Number(cells[4]), 1e-30_ext));
    EXPECT_EQ(cells[6], "19");
    EXPECT_EQ(cells[7], "0");

    // Below -1 neither the library value nor ln(1 + x) exists.
    const CliRun below =
        RunCli({"table", "--links", "2", "--from", "-1.5", "--to", "0.5", "--points", "3", "--reference"});
    ASSERT_EQ(below.Status, 0) << below.Err;
    const std::vector<std::string> first = Cells(Lines(below.Out).at(1), ',');
    ASSERT_EQ(first.size(), 8u);
    // 2 / (x + 1) = -4, x / (2 - 4) = 0.75, x / (1 + 0.75) = -6/7.
    EXPECT_LE(ext::Abs(Number(first[1]) + 6.0_ext / 7), 0x1p-63_ext);
    EXPECT_EQ(std::vector<std::string>(first.begin() + 2, first.end()), std::vector<std::string>(6, ""));
}

// The reference columns against MPFR alone (the oracle), cell for cell: the
// examples of the README and of --help, the window's default plot, and
// larger tables over the places where the fast reference needs its exact path most
// (near 0, where the fraction is correctly rounded, and near -1) or where it
// reduces 1 + x across many binades. The x, fraction and library cells are
// read back from their exact hexadecimal forms.
TEST(CliTable, ReferenceColumnsEqualTheOracle)
{
    const std::vector<std::vector<const char*>> tables = {
        {"--links", "7", "--from", "-1e-15", "--to", "1e-15", "--points", "3"},
        {"--links", "3", "--from", "-1e-6", "--to", "1e-6", "--points", "5"},
        {"--links", "7", "--from", "-0.4", "--to", "1"},
        {"--links", "2", "--from", "-1.5", "--to", "1", "--points", "5"},
        {"--links", "7", "--from", "-1e-5", "--to", "1e-5", "--points", "20001"},
        {"--links", "9", "--from", "-0.9999999", "--to", "3", "--points", "20001"},
        {"--links", "4", "--from", "1e-300", "--to", "1e300", "--points", "5001"},
    };
    TReferenceOracle oracle;
    for (const std::vector<const char*>& options : tables)
    {
        std::vector<const char*> args = {"table", "--reference", "--hex"};
        args.insert(args.end(), options.begin(), options.end());
        SCOPED_TRACE(std::string(options[3]) + " .. " + options[5]);
        const CliRun run = RunCli(args);
        ASSERT_EQ(run.Status, 0) << run.Err;
        const std::vector<std::string> lines = Lines(run.Out);
        ASSERT_GE(lines.size(), 2u);
        for (std::size_t i = 1; i < lines.size(); ++i)
        {
            const std::vector<std::string> cells = Cells(lines[i], ',');
            ASSERT_EQ(cells.size(), 14u) << lines[i];
            const Extended x = Number(cells[8]);
            if (!oracle.Set(x))
            {
                EXPECT_EQ(cells[4] + cells[5] + cells[6] + cells[7] + cells[12] + cells[13], "") << lines[i];
                continue;
            }
            const Extended fraction = Number(cells[9]);
            EXPECT_TRUE(SameBits(Number(cells[12]), oracle.Rounded())) << lines[i];
            EXPECT_TRUE(SameBits(Number(cells[13]), oracle.ErrorOf(fraction))) << lines[i];
            EXPECT_TRUE(SameBits(Number(cells[4]), oracle.Rounded())) << lines[i];
            EXPECT_EQ(cells[6], oracle.DigitsOf(fraction).Text()) << lines[i];
            if (!cells[10].empty())
            {
                EXPECT_EQ(cells[7], oracle.DigitsOf(Number(cells[10])).Text()) << lines[i];
            }
        }
    }
}

TEST(CliTable, NumbersInTheUsersLocaleOutputWithFullStops)
{
    const CliRun comma =
        RunCli({"table", "--links", "3", "--from", "-0,4", "--to", "1", "--points", "9"}, "ru_RU.UTF-8");
    const CliRun stop = RunCli({"table", "--links", "3", "--from", "-0.4", "--to", "1", "--points", "9"});
    ASSERT_EQ(comma.Status, 0) << comma.Err;
    ASSERT_EQ(stop.Status, 0) << stop.Err;
    EXPECT_EQ(comma.Out, stop.Out);
    EXPECT_EQ(Cells(Lines(stop.Out).at(1), ',').at(0), "-0.4");
    // The full stop is accepted in that locale too.
    EXPECT_EQ(
        RunCli({"table", "--links", "3", "--from", "-0.4", "--to", "1", "--points", "9"}, "ru_RU.UTF-8").Out,
        stop.Out);
}

// --- converge ----------------------------------------------------------------

struct Fraction {
    int n;
    long long p, q;
};

// Within two units in the last place of values in [0.5, 1): the fractions
// are evaluated with a handful of rounded operations.
void ExpectNear(Extended value, const Fraction& f, const char* what)
{
    const Extended exact = static_cast<Extended>(f.p) / f.q;
    EXPECT_LE(ext::Abs(value - exact), 2 * 0x1p-64_ext)
        << what << " N = " << f.n << ": " << f.p << "/" << f.q;
}

TEST(CliConverge, FractionsAtOneAgainstExactValues)
{
    const CliRun run = RunCli({"converge", "--at", "1", "--format", "csv"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    const std::vector<std::string> lines = Lines(run.Out);
    ASSERT_EQ(lines.size(), 65u);  // the header and N = 1 to 64
    EXPECT_EQ(lines[0],
              "N,fraction,error,digits,textbook,textbook error,textbook digits,reference ln(1 + x)");
    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = 1; i < lines.size(); ++i)
    {
        rows.push_back(Cells(lines[i], ','));
        ASSERT_EQ(rows.back().size(), 8u);
        EXPECT_EQ(rows.back()[0], std::to_string(i));
        EXPECT_TRUE(SameBits(Number(rows.back()[7]), Number(kLn2)));
    }
    const Extended ln2 = Number(kLn2);
    // The program's fraction: 2/3 by hand for one link (x / (1 + 1/2)), the
    // others as exact fractions worked out by hand.
    for (const Fraction& f : {Fraction{1, 2, 3}, Fraction{2, 3, 4}, Fraction{3, 26, 35},
                              Fraction{7, 30606, 40571}, Fraction{8, 470, 623}})
    {
        const std::vector<std::string>& row = rows[f.n - 1];
        ExpectNear(Number(row[1]), f, "fraction");
        const Extended error = static_cast<Extended>(f.p) / f.q - ln2;
        EXPECT_NEAR(static_cast<double>(Number(row[2])), static_cast<double>(error), 1e-18);
        EXPECT_EQ(row[3], "1");  // 0.06..0.08 relative
    }
    // The textbook fraction, by hand from the innermost link: N = 3 is
    // 1 / (1 + 1 / (2 + 1/3)) = 7/10; N = 4: 4/4 = 1, 1/(3 + 1) = 1/4,
    // 1/(2 + 1/4) = 4/9, 1/(1 + 4/9) = 9/13; N = 5: 4/5, 4/(4 + 4/5) = 5/6,
    // 1/(3 + 5/6) = 6/23, 1/(2 + 6/23) = 23/52, 1/(1 + 23/52) = 52/75.
    for (const Fraction& f :
         {Fraction{1, 1, 1}, Fraction{2, 2, 3}, Fraction{3, 7, 10}, Fraction{4, 9, 13}, Fraction{5, 52, 75}})
    {
        const std::vector<std::string>& row = rows[f.n - 1];
        ExpectNear(Number(row[4]), f, "textbook");
        const Extended relative = ext::Abs(static_cast<Extended>(f.p) / f.q - ln2) / ln2;
        EXPECT_EQ(row[6],
                  std::to_string(static_cast<int>(std::floor(-std::log10(static_cast<double>(relative))))))
            << f.n;
    }
    // With 64 links the program's fraction has settled near 0.7544, not at
    // ln 2, while the textbook one has every digit of ln 2.
    EXPECT_NEAR(static_cast<double>(Number(rows[63][1])), 0.7544, 1e-4);
    EXPECT_EQ(rows[63][3], "1");
    EXPECT_EQ(rows[63][6], "19");
}

TEST(CliConverge, TextTableForPeople)
{
    const CliRun run = RunCli({"converge", "--at", "1", "--max-links", "12"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::vector<std::string> lines = Lines(run.Out);
    ASSERT_GE(lines.size(), 16u);
    EXPECT_EQ(lines[0], "x = 1");
    const std::string prefix = "ln(1 + x) = ";
    ASSERT_EQ(lines[1].rfind(prefix, 0), 0u) << lines[1];
    EXPECT_TRUE(
        SameBits(Number(lines[1].substr(prefix.size(), lines[1].find(' ', prefix.size()) - prefix.size())),
                 Number(kLn2)));
    // The header, then the twelve rows with every column starting under its label.
    const std::string& header = lines[3];
    const std::size_t textbook = header.find("textbook");
    ASSERT_NE(textbook, std::string::npos);
    for (int n = 1; n <= 12; ++n)
    {
        const std::string& row = lines[3 + n];
        ASSERT_GT(row.size(), textbook);
        EXPECT_NE(row[textbook], ' ') << row;
        EXPECT_EQ(row[textbook - 1], ' ') << row;
        EXPECT_EQ(std::stoi(row), n);
    }
}

TEST(CliConverge, TextbookFaultLeavesEmptyCellsAndANote)
{
    // At x = -6 the textbook fraction with three links divides by zero:
    // -6/3 = -2, then -6 / (2 + -2).
    const CliRun run = RunCli({"converge", "--at", "-6", "--max-links", "4", "--format", "csv"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::vector<std::string> lines = Lines(run.Out);
    ASSERT_EQ(lines.size(), 5u);
    const std::vector<std::string> third = Cells(lines[3], ',');
    EXPECT_EQ(third[0], "3");
    EXPECT_NE(third[1], "");
    EXPECT_EQ(third[4], "");
    EXPECT_NE(Cells(lines[4], ',')[4], "");
    EXPECT_EQ(run.Err,
              "lnchain-cli: the textbook fraction faulted (Floating point division by zero) at N = 3; its "
              "cells are empty there\n");
}

// --- failures ----------------------------------------------------------------

struct BadCase {
    std::vector<const char*> args;
    const char* locale;
    int status;
    // The one line on stderr after "lnchain-cli: "; a message ending in "..."
    // gives only the start of the line (lists of commands may grow).
    std::string message;
};

TEST(CliProgram, BadInvocationsSayWhatIsWrongAndWriteNothing)
{
    const BadCase cases[] = {
        {{}, "C.UTF-8", 2, "a command is required: table, converge..."},
        {{"frobnicate"}, "C.UTF-8", 2, "\"frobnicate\" is not a command: table, converge..."},
        {{"table", "--links", "7", "--from", "1.5.3", "--to", "1"},
         "C.UTF-8",
         2,
         "--from: \"1.5.3\" is not a number"},
        {{"table", "--links", "7", "--from", "-0,4", "--to", "1"},
         "C.UTF-8",
         2,
         "--from: \"-0,4\" is not a number"},
        {{"table", "--links", "7", "--from", "-0,4", "--to", "1,5.3"},
         "de_DE.UTF-8",
         2,
         "--to: \"1,5.3\" is not a number"},
        {{"table", "--links", "7", "--from", "-0.4"}, "C.UTF-8", 2, "--to is required"},
        {{"table", "--links", "0", "--from", "0", "--to", "1"},
         "C.UTF-8",
         2,
         "--links: \"0\" is outside 1 to 10000"},
        {{"table", "--links", "2", "--from", "0", "--to", "1", "--points", "1"},
         "C.UTF-8",
         2,
         "--points: \"1\" is outside 2 to 10000000"},
        {{"table", "--links", "2", "--from", "0", "--to", "1", "--format", "xml"},
         "C.UTF-8",
         2,
         "--format: \"xml\" is not one of csv, tsv"},
        {{"table", "--links", "2", "--from", "0", "--to", "1", "--bogus"},
         "C.UTF-8",
         2,
         "The following argument was not expected: --bogus"},
        {{"converge", "--at", "abc"}, "C.UTF-8", 2, "--at: \"abc\" is not a number"},
        {{"converge", "--at", "1", "--max-links", "0"},
         "C.UTF-8",
         2,
         "--max-links: \"0\" is outside 1 to 10000"},
        // Faults: x = -3 is fine, the fault at x = -2 comes before any row is written.
        {{"table", "--links", "2", "--from", "-3", "--to", "1", "--points", "5"},
         "C.UTF-8",
         1,
         "Floating point division by zero at x = -2"},
        {{"table", "--links", "2", "--from", "-1", "--to", "1"},
         "C.UTF-8",
         1,
         "Floating point division by zero at x = -1"},
        {{"table", "--links", "2", "--from", "-1e4932", "--to", "1e4932"},
         "C.UTF-8",
         1,
         "Floating point overflow: --to minus --from is beyond the extended range"},
        {{"converge", "--at", "-1"}, "C.UTF-8", 1, "Floating point division by zero at N = 1, x = -1"},
    };
    for (const BadCase& c : cases)
    {
        std::string shown = "lnchain-cli";
        for (const char* arg : c.args)
            shown += std::string(" ") + arg;
        SCOPED_TRACE(shown + " in " + c.locale);
        const CliRun run = RunCli(c.args, c.locale);
        EXPECT_EQ(run.Status, c.status);
        EXPECT_EQ(run.Out, "");
        const std::string expected = "lnchain-cli: " + c.message;
        const std::size_t dots = expected.rfind("...");
        if (dots == expected.size() - 3)
        {
            EXPECT_EQ(run.Err.rfind(expected.substr(0, dots), 0), 0u) << run.Err;
            EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << run.Err;
        }
        else
        {
            EXPECT_EQ(run.Err, expected + "\n");
        }
    }
}

TEST(CliProgram, HelpAndVersion)
{
    const CliRun version = RunCli({"--version"});
    EXPECT_EQ(version.Status, 0);
    EXPECT_EQ(version.Out.rfind("lnchain-cli 1.0.0 (CLI11 ", 0), 0u) << version.Out;
    const CliRun help = RunCli({"--help"});
    EXPECT_EQ(help.Status, 0);
    EXPECT_NE(help.Out.find("Examples:\n  lnchain-cli table --links 7"), std::string::npos) << help.Out;
    EXPECT_NE(help.Out.find("lnchain-cli converge --at 1"), std::string::npos) << help.Out;
    for (const char* command : {"table", "converge"})
    {
        const CliRun commandHelp = RunCli({command, "--help"});
        EXPECT_EQ(commandHelp.Status, 0);
        EXPECT_NE(commandHelp.Out.find(std::string("Examples:\n  lnchain-cli ") + command), std::string::npos)
            << commandHelp.Out;
    }
    // Help asked for beside a bad value is help, not the value's error.
    const CliRun badValueHelp = RunCli({"table", "--links", "0", "--help"});
    EXPECT_EQ(badValueHelp.Status, 0);
    EXPECT_EQ(badValueHelp.Err, "");
    EXPECT_EQ(badValueHelp.Out.rfind("Writes the series of the window as a table of text\n", 0), 0u)
        << badValueHelp.Out;
}

// Whatever a command throws reaches the user as one line on stderr and the
// status of a fault, never std::terminate.
TEST(CliProgram, AnyExceptionIsOneLineAndAFault)
{
    struct Row {
        const char* Name;
        std::function<void()> Fault;
        const char* Line;
    };
    const Row rows[] = {
        {"a library's exception", [] { throw std::runtime_error("the toolkit failed"); },
         "lnchain-cli: the toolkit failed\n"},
        {"no exception class at all", [] { throw 42; }, "lnchain-cli: an unexpected error ended the command\n"},
    };
    for (const Row& row : rows)
    {
        TCommandLine commandLine;
        commandLine.AddCommand("fail", "Fails", "", {}).callback(row.Fault);
        const char* argv[] = {"lnchain-cli", "fail"};
        testing::internal::CaptureStderr();
        const int status = commandLine.Run(2, argv);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), row.Line) << row.Name;
        EXPECT_EQ(status, 1) << row.Name;
    }
}

}  // namespace
