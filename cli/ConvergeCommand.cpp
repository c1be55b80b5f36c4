/*
 * Registers the converge command and runs it once its arguments are parsed. The parsed values live
 * in one shared options object that the callback keeps. A run checks the picture options, computes
 * all rows, writes the table to stdout, sends the notes to stderr and draws the picture last.
 * Failures leave as exceptions, which TCommandLine::Run turns into a message and an exit status.
 */
#include "cli/ConvergeCommand.h"

#include "cli/ArgumentText.h"
#include "cli/ChartFile.h"
#include "cli/ChartFileOptions.h"
#include "cli/CommandErrors.h"
#include "cli/CommandLine.h"
#include "cli/Options.h"
#include "jobs/Charts.h"
#include "jobs/ConvergeJob.h"
#include "jobs/ConvergeWriter.h"
#include "jobs/OutputBuffer.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

struct TConvergeOptions {
    TConvergeRequest Request;
    TChartFileOptions Plot;  // its File empty unless a picture is asked for
};

// The order matters: whatever can be refused from the options alone is refused before the
// computation starts.
void RunConverge(const TConvergeOptions& options)
{
    const TConvergeRequest& request = options.Request;
    // A picture that cannot be drawn is refused before the table is written.
    const TChartFileOptions& plot = options.Plot;
    const TPictureFormat format = CheckChartFileOptions(plot, "--plot");
    // With --max-links 1 each curve would have a single point and no line to draw.
    if (!plot.File.empty() && request.MaxLinks < 2)
        throw TUsageError("--plot: the curves need two numbers of links or more; give --max-links 2 or more");
    // All rows are computed before any output, so a fault of the program's fraction throws here
    // with stdout still empty.
    const TConvergence convergence = Converge(request);
    TOutputBuffer out(stdout);
    WriteConvergence(convergence, request.Format, out);
    // Flushed before the notes, so that on a terminal they follow the table instead of landing
    // ahead of buffered text.
    out.Flush();
    for (const std::string& note : convergence.Notes)
        PrintNote(note);
    // A picture that cannot be written throws after the table is already out, so exit status 1 can
    // come with a complete table on stdout.
    if (!plot.File.empty())
        WriteChartFile(ConvergenceChartOf(convergence), plot.File, format, plot.Size, plot.Scale);
}

}  // namespace

void AddConvergeCommand(TCommandLine& commandLine)
{
    // Shared because parsing happens after this function has returned: the options write into this
    // object, and the callback's copy of the pointer keeps it alive until then.
    auto options = std::make_shared<TConvergeOptions>();
    TConvergeRequest* request = &options->Request;
    CLI::App& converge = commandLine.AddCommand(
        "converge", "Shows the fraction against the classical one as links are added",
        "For N = 1 to M at one x: the program's fraction LnChainFrac(N, x), its error against\n"
        "ln(1 + x) correctly rounded and its correct significant digits, and beside them the same\n"
        "for the classical (textbook) continued fraction of ln(1 + x). The program's fraction settles\n"
        "near a value that is not ln(1 + x) (about 0.7544 at x = 1) while the textbook one converges.\n"
        "Where the textbook fraction faults (a zero denominator) its cells are empty and a line on\n"
        "stderr says so; a fault of the program's fraction writes nothing and exits with status 1.\n"
        "--plot FILE also draws the correct digits of both fractions against N = 1 .. M as a\n"
        "picture (.png, .svg or .pdf by the extension), the table still going to stdout; --size and\n"
        "--scale are as for digits.",
        {"lnchain-cli converge --at 1", "lnchain-cli converge --at -0.4 --max-links 16",
         "lnchain-cli converge --at 0.5 --format csv > converge.csv",
         "lnchain-cli converge --at 1 --max-links 24 --plot converge.png"});
    AddNumberOption(converge, "--at", request->At, "The point x")->required()->type_name("X");
    AddLinksOption(converge, "--max-links", request->MaxLinks,
                   "Largest number of links M, " + RangeText(kMinLinks, kMaxLinks))
        ->capture_default_str()
        ->type_name("M");
    AddChoiceOption<TConvergeFormat>(converge, "--format", request->Format,
                                     {{"text", TConvergeFormat::Text}, {"csv", TConvergeFormat::Csv}},
                                     "text (an aligned table) or csv")
        ->capture_default_str()
        ->type_name("text|csv");
    // Without --plot, File stays empty, which is the sign for no picture. The name must match the
    // one RunConverge passes to CheckChartFileOptions for its messages.
    converge
        .add_option("--plot", options->Plot.File,
                    "Also draws the correct digits against N into a picture file (.png, .svg or .pdf)")
        ->type_name("FILE");
    AddChartFileOptions(converge, options->Plot);
    converge.callback([options] { RunConverge(*options); });
}
