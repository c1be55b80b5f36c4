/*
 * Computes the program's fraction and the textbook one for each number of links at one x, then
 * prints them beside ln(1 + x). Converge gathers plain values and notes about faults; errors and
 * digits are worked out only in WriteConvergence, against a single reference value. Both formats
 * are built from the same table of text cells, which is then either aligned for reading or joined
 * with commas. A fault of the program's fraction ends the computation, while one of the textbook
 * fraction only leaves cells empty.
 */
#include "cli/ConvergeWriter.h"

#include "cli/CommandErrors.h"
#include "cli/OutputBuffer.h"
#include "cli/ShortestText.h"
#include "reference/TextbookFrac.h"
#include "computation/LnChainFrac.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace {

// Fault lists longer than this end in "and n more".
constexpr std::size_t kListedFaults = 12;

// An error for people: three significant digits.
std::string ShortError(Extended error)
{
    // Without this a zero error would read "0.00e+00".
    if (error == 0)
        return "0";
    char text[kMaxNumberText];
    // Precision 2 means two digits after the first, so 0.000123456 gives "1.23e-04". to_chars
    // writes no terminating zero; the returned pointer marks the end of the text.
    return std::string(text,
                       std::to_chars(text, text + sizeof text, error, std::chars_format::scientific, 2).ptr);
}

// One line of cells.
using TCells = std::vector<std::string>;

// The order and number of these names must match the cells that Cells fills by index.
TCells Header()
{
    return {"N", "fraction", "error", "digits", "textbook", "textbook error", "textbook digits"};
}

TCells Cells(const TConvergeRow& row, const TReference& reference, bool forPeople)
{
    const auto error = [&](Extended value) {
        const Extended e = reference.ErrorOf(value);
        return forPeople ? ShortError(e) : ShortestText(e);
    };
    // The row starts at full width with blanks, so a missing value leaves an empty cell and never
    // shifts the columns after it.
    TCells cells = {std::to_string(row.Links), ShortestText(row.Fraction), "", "", "", "", ""};
    if (reference.Defined())
    {
        cells[2] = error(row.Fraction);
        cells[3] = reference.DigitsOf(row.Fraction).Text();
    }
    // The flag decides, not the value: after a fault row.Textbook was never assigned a result.
    if (row.HasTextbook)
    {
        cells[4] = ShortestText(row.Textbook);
        if (reference.Defined())
        {
            cells[5] = error(row.Textbook);
            cells[6] = reference.DigitsOf(row.Textbook).Text();
        }
    }
    return cells;
}

// Needs at least one line, and no line may have more cells than the first, which sets the number
// of columns. Widths are found in a first pass over all lines, so the whole table must be in
// memory. With 16 links column N is two wide and the first row starts with " 1".
void PutAligned(TOutputBuffer& out, const std::vector<TCells>& lines)
{
    std::vector<std::size_t> widths(lines.front().size(), 0);
    for (const TCells& line : lines)
        for (std::size_t c = 0; c < line.size(); ++c)
            widths[c] = std::max(widths[c], line[c].size());
    for (const TCells& line : lines)
    {
        std::string text;
        for (std::size_t c = 0; c < line.size(); ++c)
        {
            // N to the right, everything else to the left.
            const std::string pad(widths[c] - line[c].size(), ' ');
            if (c == 0)
                text += pad + line[c];
            else
                text += "  " + line[c] + pad;
        }
        // Empty cells at the end leave no trailing spaces.
        text.erase(text.find_last_not_of(' ') + 1);
        out.Put(text);
        out.Put('\n');
    }
}

}  // namespace

TConvergence Converge(const TConvergeRequest& request)
{
    TConvergence result;
    result.X = request.At;
    // Grouping by message gives one note for each kind of fault instead of one for each row.
    std::map<std::string, std::vector<std::int32_t>> faults;  // by message
    for (std::int32_t n = 1; n <= request.MaxLinks; ++n)
    {
        TConvergeRow row;
        row.Links = n;
        try
        {
            row.Fraction = LnChainFrac(n, request.At);
        }
        catch (const EMathError& fault)
        {
            // Rows computed so far are dropped with the exception; the message names the N and x
            // that failed.
            throw TFaultError(std::string(fault.what()) + " at N = " + std::to_string(n) +
                              ", x = " + ShortestText(request.At));
        }
        try
        {
            row.Textbook = TextbookLnFrac(n, request.At);
            row.HasTextbook = true;
        }
        catch (const EMathError& fault)
        {
            // The row is still added below, with HasTextbook unset. As n rises, each list of links
            // comes out in ascending order.
            faults[fault.what()].push_back(n);
        }
        result.Rows.push_back(row);
    }
    for (const auto& [message, links] : faults)
    {
        std::string list;
        for (std::size_t i = 0; i < links.size() && i < kListedFaults; ++i)
            list += (i == 0 ? "" : ", ") + std::to_string(links[i]);
        // With 15 faulting links the note lists the first 12 and ends in "and 3 more".
        if (links.size() > kListedFaults)
            list += " and " + std::to_string(links.size() - kListedFaults) + " more";
        result.Notes.push_back("the textbook fraction faulted (" + message + ") at N = " + list +
                               "; its cells are empty there");
    }
    return result;
}

void WriteConvergence(const TConvergence& convergence, TConvergeFormat format, TOutputBuffer& out)
{
    TReference reference;
    // Set once, since x is the same for all rows.
    reference.Set(convergence.X);
    const bool forPeople = format == TConvergeFormat::Text;
    std::vector<TCells> lines = {Header()};
    for (const TConvergeRow& row : convergence.Rows)
        lines.push_back(Cells(row, reference, forPeople));

    if (!forPeople)
    {
        // CSV has no heading lines, so the reference value becomes an eighth column, repeated in
        // every row. The header gets its name here, and the loop starts at 1 to skip it.
        lines.front().push_back("reference ln(1 + x)");
        // For an x without a real logarithm the column stays, with empty cells, so the CSV keeps
        // its shape.
        const std::string value = reference.Defined() ? ShortestText(reference.Rounded()) : "";
        for (std::size_t i = 1; i < lines.size(); ++i)
            lines[i].push_back(value);
        for (const TCells& line : lines)
        {
            std::string text = line.front();
            for (std::size_t c = 1; c < line.size(); ++c)
                text += "," + line[c];
            out.Put(text);
            out.Put('\n');
        }
        // The heading and the explanation below belong to the text format only; CSV output is just
        // header and rows.
        return;
    }

    out.Put("x = " + ShortestText(convergence.X) + "\n");
    if (reference.Defined())
        out.Put("ln(1 + x) = " + ShortestText(reference.Rounded()) +
                " (MPFR, correctly rounded to 64 bits)\n\n");
    else
        out.Put("ln(1 + x) is not a real number for x <= -1: no errors or digits\n\n");
    PutAligned(out, lines);
    out.Put("\nfraction: the program's continued fraction LnChainFrac(N, x); textbook: the classical one,\n"
            "x / (1 + x / (2 + x / (3 + 4x / (4 + 4x / (5 + 9x / (6 + ...)))))) with N links.\n"
            "error: value - ln(1 + x). digits: correct significant digits,\n"
            "floor(-log10(|value - ln(1 + x)| / |ln(1 + x)|)), at most 19 (\"exact\" only at x = 0).\n");
}
