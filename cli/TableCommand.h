// lnchain-cli table: the window's series as a table of text.
//
// options (AddTableCommand) -> TTableRequest -> TTableJob (rows) -> TTableWriter (text)
#pragma once

class TCommandLine;

void AddTableCommand(TCommandLine& commandLine);
