// lnchain-cli: the computation of LnChain from the command line. Every
// command adds itself in its own file pair; a new command is one more line.
#include "cli/CommandLine.h"
#include "cli/ConvergeCommand.h"
#include "cli/DigitsCommand.h"
#include "cli/RenderCommand.h"
#include "cli/TableCommand.h"
#include "canvas/PixelMemory.h"
#include "numbertext/LocaleSeparators.h"
#include "numbertext/NumberText.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    // Run reports every failure of a command itself; this guards the setting
    // up of the commands, which only fails on a fault of the program.
    try
    {
        // Numbers are written with the separator the window would show for
        // the same regional settings.
        SetDecimalSeparator(EnvironmentDecimalSeparator());
        // A run draws a few pictures and ends: fresh pages are its dearest
        // part.
        UseHugePagesForPixels();
        TCommandLine commandLine;
        AddTableCommand(commandLine);
        AddConvergeCommand(commandLine);
        AddRenderCommand(commandLine);
        AddDigitsCommand(commandLine);
        return commandLine.Run(argc, argv);
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "lnchain-cli: %s\n", error.what());
        return 1;
    }
}
