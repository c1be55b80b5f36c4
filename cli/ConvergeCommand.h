// lnchain-cli converge: the program's fraction and the textbook fraction as
// links are added, at one x.
//
// options (AddConvergeCommand) -> TConvergeRequest -> Converge (rows) -> WriteConvergence (text)
#pragma once

class TCommandLine;

void AddConvergeCommand(TCommandLine& commandLine);
