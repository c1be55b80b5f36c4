#include "cli/ConvergeCommand.h"

#include "cli/ArgumentText.h"
#include "cli/CommandLine.h"
#include "cli/ConvergeWriter.h"
#include "cli/OutputBuffer.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

// Both fractions cost N steps for every N: M = 10000 is half a second.
constexpr std::int64_t kMaxLinks = 10000;

struct TConvergeTexts {
    std::string At;
    std::string MaxLinks = "64";
    std::string Format = "text";
};

void RunConverge(const TConvergeTexts& texts)
{
    TConvergeRequest request;
    request.At = ParseNumberArgument("--at", texts.At);
    request.MaxLinks =
        static_cast<std::int32_t>(ParseWholeArgument("--max-links", texts.MaxLinks, 1, kMaxLinks));
    request.Format = ParseChoiceArgument("--format", texts.Format, {"text", "csv"}) == "text"
                         ? TConvergeFormat::Text
                         : TConvergeFormat::Csv;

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
    auto texts = std::make_shared<TConvergeTexts>();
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
    converge.add_option("--at", texts->At, "The point x")->required()->type_name("X");
    converge.add_option("--max-links", texts->MaxLinks, "Largest number of links M, 1 to 10000")
        ->capture_default_str()
        ->type_name("M");
    converge.add_option("--format", texts->Format, "text (an aligned table) or csv")
        ->capture_default_str()
        ->type_name("text|csv");
    converge.callback([texts] { RunConverge(*texts); });
}
