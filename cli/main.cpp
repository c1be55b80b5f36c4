// lnchain-cli: the computation of LnChain from the command line. Every
// command adds itself in its own file pair; a new command is one more line.
#include "cli/CommandLine.h"
#include "cli/ConvergeCommand.h"
#include "cli/RenderCommand.h"
#include "cli/TableCommand.h"

int main(int argc, char** argv)
{
    TCommandLine commandLine;
    AddTableCommand(commandLine);
    AddConvergeCommand(commandLine);
    AddRenderCommand(commandLine);
    return commandLine.Run(argc, argv);
}
