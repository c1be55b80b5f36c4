/*
 * Declares the digits subcommand and carries it out. Parsing fills one shared TDigitsOptions
 * through the option helpers; once the command line has been read, the callback hands it to
 * RunDigits. There the checks that need more than one option come first, then the series is
 * computed, turned into a chart and written to the file.
 */
#include "cli/DigitsCommand.h"

#include "cli/ArgumentText.h"
#include "cli/ChartFile.h"
#include "cli/ChartFileOptions.h"
#include "cli/CommandErrors.h"
#include "cli/CommandLine.h"
#include "cli/Options.h"
#include "jobs/Charts.h"
#include "jobs/DigitsJob.h"
#include "shortesttext/ShortestText.h"

#include <memory>
#include <string>

namespace {

// The helpers keep references to these members and write through them during parsing, so the
// object must not be moved or copied between declaring the options and running the command.
struct TDigitsOptions {
    TDigitsRequest Request;
    TChartFileOptions Picture;
};

void RunDigits(const TDigitsOptions& options)
{
    const TDigitsRequest& request = options.Request;
    // Everything the command line can get wrong is refused before any work.
    const TPictureFormat format = CheckChartFileOptions(options.Picture, "--out");
    // Each end was checked alone when it was read; only here are both known. The negated
    // comparison also refuses equal ends, such as 1 .. 1, which would give the chart an X axis of
    // no width, and an end that is not a number.
    if (!(request.From < request.To))
        throw TUsageError("--to: the interval " + ShortestText(request.From) + " .. " + ShortestText(request.To) +
                          " is empty or reversed");
    // The chart must be made from the same request as the series: DigitsChartOf pairs the two by
    // position in the list of links.
    const TDigitsSeries series = ComputeDigits(request);
    const TChartFileOptions& picture = options.Picture;
    WriteChartFile(DigitsChartOf(request, series), picture.File, format, picture.Size, picture.Scale);
}

}  // namespace

void AddDigitsCommand(TCommandLine& commandLine)
{
    // Lives on the heap because parsing happens after this function has returned.
    auto options = std::make_shared<TDigitsOptions>();
    CLI::App& digits = commandLine.AddCommand(
        "digits", "Draws the correct digits of the fraction against x as a PNG, SVG or PDF picture",
        "Draws the correct significant digits of the program's fraction (as table --reference counts\n"
        "them, against ln(1 + x) correctly rounded) at P points of XB .. XE, one curve for each N of\n"
        "LIST, the Y axis from 0 to 19 digits. At x = 0, where every value is exact, a curve stands\n"
        "at 19; where ln(1 + x) is not a real number (x <= -1) or a fraction faults, its curve has a\n"
        "gap. --library adds the library logarithm's digits (grey, dashed), --textbook the classical\n"
        "fraction's digits for each N (dashed, in N's colour).\n"
        "The file name's extension chooses the format: .png, .svg or .pdf. --size gives the whole\n"
        "picture in pixels (800x500 unless given); --scale, for PNG only, multiplies its pixels.",
        {"lnchain-cli digits --links 2..7 --from -0.9 --to 3 --out digits.png",
         "lnchain-cli digits --links 2,4,8 --from -0.9 --to 3 --textbook --library --out digits.svg",
         "lnchain-cli digits --links 7 --from -0.5 --to 0.5 --points 1001 --size 1200x750 --out digits.pdf"});
    AddLinkListOption(digits, "--links", options->Request.Links,
                      "Numbers of links, each " + RangeText(kMinLinks, kMaxLinks) + ": a range 2..7 or a list 2,4,8, " +
                          "at most " + std::to_string(kMaxLinkListEntries) + " curves")
        ->required()
        ->type_name("LIST");
    AddNumberOption(digits, "--from", options->Request.From, "Start XB of the interval")->required()->type_name("XB");
    AddNumberOption(digits, "--to", options->Request.To, "End XE of the interval")->required()->type_name("XE");
    // The limit is passed explicitly because the helper's default, kMaxPoints, is meant for tables
    // and is a hundred times larger.
    AddPointsOption(digits, "--points", options->Request.Points,
                    "Number of points P, " + RangeText(kMinPoints, kMaxPicturePoints), kMaxPicturePoints)
        ->capture_default_str()
        ->type_name("P");
    digits.add_flag("--library", options->Request.Library, "Adds the library ln(1 + x)'s own digits");
    digits.add_flag("--textbook", options->Request.Textbook, "Adds the classical fraction's digits for each N");
    // Taken as plain text here. The picture's format is settled in RunDigits, where the size and
    // scale options are known as well.
    digits.add_option("--out", options->Picture.File, "The picture file (.png, .svg or .pdf)")
        ->required()
        ->type_name("FILE");
    AddChartFileOptions(digits, options->Picture);
    // The captured shared pointer is what keeps the options alive until the command runs;
    // capturing a reference to it would dangle.
    digits.callback([options] { RunDigits(*options); });
}
