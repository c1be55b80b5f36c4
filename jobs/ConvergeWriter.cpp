/*
 * Writes a convergence table in one of two layouts that share the same cells. Each row first
 * becomes a line of strings in the header's column order; the lines are then either joined with
 * commas or padded into columns between a heading and a legend. Numbers are shortened for people
 * only in the error columns.
 */
#include "jobs/ConvergeWriter.h"

#include "jobs/OutputBuffer.h"
#include "shortesttext/ShortestText.h"

#include <algorithm>
#include <cstdio>

namespace {

// An error for people: three significant digits, "-6.13e-02", laid out as
// std::to_chars writes it in scientific form.
std::string ShortError(Extended error)
{
    // Zero and non-finite errors leave early because DecimalDigits takes only a finite, non-zero
    // magnitude.
    if (error == 0)
        return "0";
    if (!ext::IsFinite(error))
        return ShortestText(error);
    char digits[3];
    const int exponent = ext::DecimalDigits(ext::Abs(error), 3, digits);
    char text[32];
    // For -0.0613 the digits are 6, 1, 3 and the exponent is -2, which gives "-6.13e-02". The
    // exponent's sign is printed separately, so its magnitude is passed; %02d pads to two digits
    // but lets longer exponents through whole.
    std::snprintf(text, sizeof text, "%s%c.%c%ce%c%02d", ext::SignBit(error) ? "-" : "", digits[0], digits[1],
                  digits[2], exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    return text;
}

// One line of cells.
using TCells = std::vector<std::string>;

// The order here must match the indices filled in by Cells.
TCells Header()
{
    return {"N", "fraction", "error", "digits", "textbook", "textbook error", "textbook digits"};
}

TCells Cells(const TConvergeRow& row, bool hasReference, bool forPeople)
{
    const auto error = [&](Extended e) { return forPeople ? ShortError(e) : ShortestText(e); };
    // All seven cells exist from the start, so a row with missing values still lines up with the
    // header.
    TCells cells = {std::to_string(row.Links), ShortestText(row.Fraction.Value), "", "", "", "", ""};
    if (hasReference)
    {
        cells[2] = error(row.Fraction.Error);
        cells[3] = row.Fraction.Digits.Text();
    }
    if (row.HasTextbook)
    {
        cells[4] = ShortestText(row.Textbook.Value);
        // The textbook's error needs both conditions: a value that did not fault and a reference
        // to compare it with.
        if (hasReference)
        {
            cells[5] = error(row.Textbook.Error);
            cells[6] = row.Textbook.Digits.Text();
        }
    }
    return cells;
}

// Needs at least one line, and no line longer than the first, whose size sets the number of
// columns. Widths are counted in bytes, which equals characters only for plain ASCII cells.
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
            // When the widest N is 64, a 3 is written as " 3", keeping the units under each other.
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

void WriteConvergence(const TConvergence& convergence, TConvergeFormat format, TOutputBuffer& out)
{
    const bool forPeople = format == TConvergeFormat::Text;
    std::vector<TCells> lines = {Header()};
    for (const TConvergeRow& row : convergence.Rows)
        lines.push_back(Cells(row, convergence.HasReference, forPeople));

    if (!forPeople)
    {
        // The reference becomes an eighth column, so each record is complete by itself; the
        // aligned table gives it once, above the rows.
        lines.front().push_back("reference ln(1 + x)");
        const std::string value = convergence.HasReference ? ShortestText(convergence.Reference) : "";
        for (std::size_t i = 1; i < lines.size(); ++i)
            lines[i].push_back(value);
        // Cells are joined without quoting, so no cell or column title may contain a comma.
        for (const TCells& line : lines)
        {
            std::string text = line.front();
            for (std::size_t c = 1; c < line.size(); ++c)
                text += "," + line[c];
            out.Put(text);
            out.Put('\n');
        }
        return;
    }

    out.Put("x = " + ShortestText(convergence.X) + "\n");
    if (convergence.HasReference)
        out.Put("ln(1 + x) = " + ShortestText(convergence.Reference) +
                " (correctly rounded to 64 bits)\n\n");
    else
        out.Put("ln(1 + x) is not a real number for x <= -1: no errors or digits\n\n");
    PutAligned(out, lines);
    out.Put("\nfraction: the program's continued fraction LnChainFrac(N, x); textbook: the classical one,\n"
            "x / (1 + x / (2 + x / (3 + 4x / (4 + 4x / (5 + 9x / (6 + ...)))))) with N links.\n"
            "error: value - ln(1 + x). digits: correct significant digits,\n"
            "floor(-log10(|value - ln(1 + x)| / |ln(1 + x)|)), at most 19 (\"exact\" only at x = 0).\n");
}
