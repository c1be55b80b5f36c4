#include "cli/TableCommand.h"

#include "cli/ArgumentText.h"
#include "cli/CommandLine.h"
#include "cli/OutputBuffer.h"
#include "cli/TableWriter.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

// The evaluation costs N steps a point; beyond this a table takes hours.
constexpr std::int64_t kMaxLinks = 10000;
constexpr std::int64_t kMaxPoints = 10'000'000;

// The option texts as typed; they are read by the window's number rules once
// the whole line is parsed, so that every message names its option.
struct TTableTexts {
    std::string Links;
    std::string From;
    std::string To;
    std::string Points = std::to_string(kSeriesPoints);
    std::string Format = "csv";
    bool Reference = false;
    bool Hex = false;
};

void RunTable(const TTableTexts& texts)
{
    TTableRequest request;
    request.Links = static_cast<std::int32_t>(ParseWholeArgument("--links", texts.Links, 1, kMaxLinks));
    request.From = ParseNumberArgument("--from", texts.From);
    request.To = ParseNumberArgument("--to", texts.To);
    request.Points = ParseWholeArgument("--points", texts.Points, 2, kMaxPoints);
    request.Separator = ParseChoiceArgument("--format", texts.Format, {"csv", "tsv"}) == "csv" ? ',' : '\t';
    request.Reference = texts.Reference;
    request.Hex = texts.Hex;

    TOutputBuffer out(stdout);
    const std::int64_t failures = WriteTable(request, out);
    out.Flush();
    if (failures > 0)
        PrintNote("the library logarithm failed (x < -1) at " + std::to_string(failures) + " of " +
                  std::to_string(request.Points) + " points; their library and error cells are empty");
}

}  // namespace

void AddTableCommand(TCommandLine& commandLine)
{
    auto texts = std::make_shared<TTableTexts>();
    CLI::App& table = commandLine.AddCommand(
        "table", "Writes the series of the window as a table of text",
        "For P points from XB to XE: the continued fraction with N links, the library ln(1 + x) and\n"
        "their difference, computed exactly as the window computes them (P = 257 gives the window's\n"
        "own points). Columns x, fraction, library ln(1 + x), error, with a header row; every number\n"
        "has the fewest digits that read back to the same 80-bit value, with a full stop.\n"
        "Where the library logarithm fails (x < -1) its cells are empty and a line on stderr counts\n"
        "them. A fault of the fraction (at x = -1, say) writes nothing and exits with status 1.",
        {"lnchain-cli table --links 7 --from -0.4 --to 1 > series.csv",
         "lnchain-cli table --links 3 --from -1e-6 --to 1e-6 --points 5 --reference",
         "lnchain-cli table --links 7 --from -0.4 --to 1 --points 1000001 --hex --format tsv"});
    table
        .add_option("--links", texts->Links,
                    "Number of links N of the fraction, 1 to 10000 (the window: 2 to 7)")
        ->required()
        ->type_name("N");
    table.add_option("--from", texts->From, "Start XB of the interval")->required()->type_name("XB");
    table.add_option("--to", texts->To, "End XE of the interval")->required()->type_name("XE");
    table
        .add_option("--points", texts->Points,
                    "Number of points P, 2 to 10000000; the step is (XE - XB) / (P - 1)")
        ->capture_default_str()
        ->type_name("P");
    table.add_flag(
        "--reference", texts->Reference,
        "Adds ln(1 + x) of the exact x from MPFR, correctly rounded, the true error of the fraction "
        "and the correct significant digits of the fraction and of the library value (which is "
        "ln of the rounded sum x + 1, so near 0 it is not ln(1 + x) at all)");
    table.add_flag("--hex", texts->Hex, "Adds the exact hexadecimal form of every number, in extra columns");
    table.add_option("--format", texts->Format, "csv (commas) or tsv (tabs)")
        ->capture_default_str()
        ->type_name("csv|tsv");
    table.callback([texts] { RunTable(*texts); });
}
