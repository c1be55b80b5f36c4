/*
 * Offers the table command and runs it: the options write straight into one request, which the
 * callback passes to the table writer once parsing is done. Rows go to stdout through a buffer,
 * while the remark on failed logarithms is kept off the table. Such failures are no error of the
 * command; a fault of the fraction is, and passes through as an exception.
 */
#include "cli/TableCommand.h"

#include "cli/ArgumentText.h"
#include "cli/CommandLine.h"
#include "cli/Options.h"
#include "jobs/OutputBuffer.h"
#include "jobs/TableWriter.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

void RunTable(const TTableRequest& request)
{
    TOutputBuffer out(stdout);
    const std::int64_t failures = WriteTable(request, out);
    // Sends out the rows still held in the buffer before the note is printed. When WriteTable
    // throws, neither step is reached.
    out.Flush();
    if (failures > 0)
        PrintNote("the library logarithm failed (x < -1) at " + std::to_string(failures) + " of " +
                  std::to_string(request.Points) + " points; their library and error cells are empty");
}

}  // namespace

void AddTableCommand(TCommandLine& commandLine)
{
    // Shared with the callback, because parsing fills the fields after this function has returned.
    auto request = std::make_shared<TTableRequest>();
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
    AddLinksOption(table, "--links", request->Links,
                   "Number of links N of the fraction, " + RangeText(kMinLinks, kMaxLinks) + " (the window: 2 to 7)")
        ->required()
        ->type_name("N");
    AddNumberOption(table, "--from", request->From, "Start XB of the interval")->required()->type_name("XB");
    AddNumberOption(table, "--to", request->To, "End XE of the interval")->required()->type_name("XE");
    // P counts both ends, so there are P - 1 steps: from -0.4 to 1 with 8 points the step is 1.4 /
    // 7 = 0.2.
    AddPointsOption(table, "--points", request->Points,
                    "Number of points P, " + RangeText(kMinPoints, kMaxPoints) +
                        "; the step is (XE - XB) / (P - 1)")
        ->capture_default_str()
        ->type_name("P");
    // At x = 1e-20, for example, x + 1 rounds to 1 and the library value is 0: its relative error
    // is 1, which scores 0 correct digits.
    table.add_flag(
        "--reference", request->Reference,
        "Adds ln(1 + x) of the exact x correctly rounded, the true error of the fraction "
        "and the correct significant digits of the fraction and of the library value (which is "
        "ln of the rounded sum x + 1, so near 0 it is not ln(1 + x) at all)");
    table.add_flag("--hex", request->Hex, "Adds the exact hexadecimal form of every number, in extra columns");
    // The word is stored as the separator itself, so the request carries a character and no format
    // name.
    AddChoiceOption<char>(table, "--format", request->Separator, {{"csv", ','}, {"tsv", '\t'}},
                          "csv (commas) or tsv (tabs)")
        ->capture_default_str()
        ->type_name("csv|tsv");
    table.callback([request] { RunTable(*request); });
}
