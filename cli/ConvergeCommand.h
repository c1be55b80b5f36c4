// lnchain-cli converge: the program's fraction and the textbook fraction as
// links are added, at one x.
#pragma once

class TCommandLine;

void AddConvergeCommand(TCommandLine& commandLine);
