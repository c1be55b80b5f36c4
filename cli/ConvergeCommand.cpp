#include "cli/ConvergeCommand.h"

#include "cli/ArgumentText.h"
#include "cli/CommandLine.h"
#include "cli/ConvergeJob.h"
#include "cli/ConvergeWriter.h"
#include "cli/Options.h"
#include "cli/OutputBuffer.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

void RunConverge(const TConvergeRequest& request)
{
    const TConvergence convergence = Converge(request);
    TOutputBuffer out(stdout);
    WriteConvergence(convergence, request.Format, out);
    out.Flush();
    for (const std::string& note : convergence.Notes)
        PrintNote(note);
}

}  // namespace

void AddConvergeCommand(TCommandLine& commandLine)
{
    auto request = std::make_shared<TConvergeRequest>();
    CLI::App& converge = commandLine.AddCommand(
        "converge", "Shows the fraction against the classical one as links are added",
        "For N = 1 to M at one x: the program's fraction LnChainFrac(N, x), its error against\n"
        "ln(1 + x) from MPFR and its correct significant digits, and beside them the same for the\n"
        "classical (textbook) continued fraction of ln(1 + x). The program's fraction settles near a\n"
        "value that is not ln(1 + x) (about 0.7544 at x = 1) while the textbook one converges.\n"
        "Where the textbook fraction faults (a zero denominator) its cells are empty and a line on\n"
        "stderr says so; a fault of the program's fraction writes nothing and exits with status 1.",
        {"lnchain-cli converge --at 1", "lnchain-cli converge --at -0.4 --max-links 16",
         "lnchain-cli converge --at 0.5 --format csv > converge.csv"});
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
    converge.callback([request] { RunConverge(*request); });
}
