#include "jobs/TableWriter.h"

#include "jobs/OutputBuffer.h"
#include "jobs/Progress.h"
#include "shortesttext/ShortestText.h"

#include <cstring>
#include <string>

// One column: its header, the header of its hexadecimal form (none for the
// digit counts), whether it belongs to the reference, when a row has a value
// there, and where the row keeps it (a number or a digit count).
struct TTableColumn {
    enum class TWhen { Always, WithLibrary, WithReference, WithReferenceAndLibrary };

    const char* Name;
    const char* HexName;
    bool Reference;
    TWhen When;
    // Each listed column sets exactly one of these two pointers; PutRow tests Number to choose
    // between a number and a digit count.
    Extended TTableRow::*Number;
    TCorrectDigits TTableRow::*Digits;

    bool Present(const TTableRow& row) const
    {
        switch (When)
        {
        case TWhen::Always:
            return true;
        case TWhen::WithLibrary:
            return row.HasLibrary;
        case TWhen::WithReference:
            return row.HasReference;
        case TWhen::WithReferenceAndLibrary:
            return row.HasReference && row.HasLibrary;
        }
        return false;
    }
};

namespace {

using TWhen = TTableColumn::TWhen;

// The columns, in order.
constexpr TTableColumn kColumns[] = {
    {"x", "x hex", false, TWhen::Always, &TTableRow::X, nullptr},
    {"fraction", "fraction hex", false, TWhen::Always, &TTableRow::Fraction, nullptr},
    {"library ln(1 + x)", "library hex", false, TWhen::WithLibrary, &TTableRow::Library, nullptr},
    {"error", "error hex", false, TWhen::WithLibrary, &TTableRow::Error, nullptr},
    {"reference ln(1 + x)", "reference hex", true, TWhen::WithReference, &TTableRow::Reference, nullptr},
    {"true error", "true error hex", true, TWhen::WithReference, &TTableRow::TrueError, nullptr},
    {"fraction digits", nullptr, true, TWhen::WithReference, nullptr, &TTableRow::FractionDigits},
    {"library digits", nullptr, true, TWhen::WithReferenceAndLibrary, nullptr, &TTableRow::LibraryDigits},
};

// The bound on a line's length follows this count, so a new column enlarges the room that PutRow
// reserves.
constexpr std::size_t kColumnCount = std::size(kColumns);

// Longest line: every column in both forms (a digit count is shorter than a
// number), with separators.
constexpr std::size_t kMaxRowText = 2 * kColumnCount * (kMaxNumberText + 1) + 1;

// Writes without a terminator and returns the new end: 7 gives "7", 19 gives "19". Count must stay
// below 100, as there are at most two digits.
char* PutDigits(char* p, const TCorrectDigits& digits)
{
    if (digits.Exact)
    {
        std::memcpy(p, "exact", 5);
        return p + 5;
    }
    if (digits.Count >= 10)
        *p++ = static_cast<char>('0' + digits.Count / 10);
    *p++ = static_cast<char>('0' + digits.Count % 10);
    return p;
}

}  // namespace

TTableWriter::TTableWriter(const TTableRequest& request, TOutputBuffer& out)
    : FSeparator(request.Separator), FOut(out)
{
    for (const TTableColumn& column : kColumns)
    {
        if (column.Reference && !request.Reference)
            continue;
        // The listed columns with a HexName also have a Number; the hexadecimal loop of PutRow
        // reads Number without a test and relies on that.
        FColumns.push_back(&column);
        if (request.Hex && column.HexName != nullptr)
            FHexColumns.push_back(&column);
    }
}

void TTableWriter::PutHeader()
{
    std::string header;
    for (const TTableColumn* column : FColumns)
        header += (header.empty() ? "" : std::string(1, FSeparator)) + column->Name;
    for (const TTableColumn* column : FHexColumns)
        header += FSeparator + std::string(column->HexName);
    FOut.Put(header);
    FOut.Put('\n');
}

void TTableWriter::PutRow(const TTableRow& row)
{
    // Room for the longest line is taken once, because nothing below checks for space. Commit then
    // counts only what was written.
    char* p = FOut.Reserve(kMaxRowText);
    bool first = true;
    for (const TTableColumn* column : FColumns)
    {
        if (!first)
            *p++ = FSeparator;
        first = false;
        // The separator is already out, so a missing value leaves an empty cell and later cells
        // stay under their headings.
        if (!column->Present(row))
            continue;
        p = column->Number != nullptr ? PutShortest(p, row.*(column->Number)) : PutDigits(p, row.*(column->Digits));
    }
    // No first-cell case is needed: x is in every selection, so a decimal cell comes before these.
    for (const TTableColumn* column : FHexColumns)
    {
        *p++ = FSeparator;
        if (column->Present(row))
            p = PutHex(p, row.*(column->Number));
    }
    *p++ = '\n';
    FOut.Commit(p);
}

std::int64_t WriteTable(const TTableRequest& request, TOutputBuffer& out)
{
    TTableJob job(request);
    // Two passes over the points: the check, then the rows; the check counts
    // as a quarter of a row.
    const std::int64_t checkWork = job.Points() / 4;
    TProgress progress("lnchain-cli: table", checkWork + job.Points());
    job.CheckFraction(progress);

    TTableWriter writer(request, out);
    writer.PutHeader();
    TTableRow row;
    for (std::int64_t i = 0; i < job.Points(); ++i)
    {
        progress.Update(checkWork + i);
        job.Row(i, row);
        writer.PutRow(row);
    }
    return job.LibraryFailures();
}
