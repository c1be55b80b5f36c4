// lnchain-cli table, the writer: rows as text. A header row, then one line
// per row; every number as its shortest text that reads back to the same 80
// bits, with a full stop; empty cells where a value is missing. The columns
// are declared once, in one list (TableWriter.cpp) that drives the header,
// the decimal cells and the hexadecimal cells.
#pragma once

#include "jobs/TableJob.h"

#include <cstdint>
#include <vector>

class TOutputBuffer;
struct TTableColumn;

class TTableWriter {
public:
    // The columns the request asks for: the reference's with --reference,
    // the hexadecimal forms of the numbers after all others with --hex.
    TTableWriter(const TTableRequest& request, TOutputBuffer& out);

    void PutHeader();
    void PutRow(const TTableRow& row);

private:
    std::vector<const TTableColumn*> FColumns;
    std::vector<const TTableColumn*> FHexColumns;
    char FSeparator;
    TOutputBuffer& FOut;
};

// The job and the writer together: checks the fraction at every point (a
// fault throws TFaultError and nothing is written), then writes the header and
// the rows. A job of more than a second shows its progress on stderr when
// that is a terminal. Returns the number of points where the library
// logarithm failed.
std::int64_t WriteTable(const TTableRequest& request, TOutputBuffer& out);
