// lnchain-cli table: the window's series as a table of text.
//
// options (AddTableCommand) -> TTableRequest -> TTableJob (rows) -> TTableWriter (text)
#pragma once

#include <cstdint>

class TCommandLine;
class TOutputBuffer;
struct TTableRequest;

void AddTableCommand(TCommandLine& commandLine);

// The job and the writer together: checks the fraction at every point (a
// fault throws TFaultError and nothing is written), then writes the header and
// the rows. A job of more than a second shows its progress on stderr when
// that is a terminal. Returns the number of points where the library
// logarithm failed.
std::int64_t WriteTable(const TTableRequest& request, TOutputBuffer& out);
