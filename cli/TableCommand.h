// lnchain-cli table: the window's series as a table of text.
#pragma once

class TCommandLine;

void AddTableCommand(TCommandLine& commandLine);
