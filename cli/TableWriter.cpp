/*
 * Computes a table point by point and writes it as separated text. WriteTable builds a TSeriesRule
 * from the request, runs CheckFraction over the points, then fills a TRow for each point from the
 * rule and, when asked, from a TReference, and passes it to TTableText. Math errors in building
 * the rule or in the check become TFaultError while the output is still untouched. Two flags in
 * TRow decide which cells stay empty.
 */
#include "cli/TableWriter.h"

#include "cli/CommandErrors.h"
#include "cli/OutputBuffer.h"
#include "cli/Progress.h"
#include "reference/Reference.h"
#include "computation/SeriesRule.h"
#include "cli/ShortestText.h"

#include <cstring>
#include <optional>
#include <string>

namespace {

// Every cell of one row, so that the decimal and the hexadecimal columns are
// written from the same values.
struct TRow {
    Extended X = 0;
    Extended Fraction = 0;
    // False leaves the library, error and library digits cells empty. The row object is reused
    // from point to point, so the values behind a false flag may belong to an earlier point and
    // must not be printed.
    bool HasLibrary = false;
    Extended Library = 0;
    Extended Error = 0;
    // Set only with --reference, and false where ln(1 + x) is not a finite real number.
    bool HasReference = false;
    Extended Reference = 0;
    Extended TrueError = 0;
    TCorrectDigits FractionDigits;
    TCorrectDigits LibraryDigits;
};

// Longest row: six numbers, each in two forms, two digit counts, separators.
constexpr std::size_t kMaxRowText = 16 * (kMaxNumberText + 1) + 64;

// Turns rows into text. Two switches set the number of columns: 4 plain, 8 with Reference, 8 with
// Hex, 14 with both. PutHeader and PutRow must list them in the same order in each case.
class TTableText {
public:
    explicit TTableText(const TTableRequest& request) : FRequest(request) {}

    void PutHeader(TOutputBuffer& out) const
    {
        std::string header = Join({"x", "fraction", "library ln(1 + x)", "error"});
        if (FRequest.Reference)
            header += FRequest.Separator +
                      Join({"reference ln(1 + x)", "true error", "fraction digits", "library digits"});
        if (FRequest.Hex)
        {
            header += FRequest.Separator + Join({"x hex", "fraction hex", "library hex", "error hex"});
            if (FRequest.Reference)
                header += FRequest.Separator + Join({"reference hex", "true error hex"});
        }
        out.Put(header);
        out.Put('\n');
    }

    void PutRow(TOutputBuffer& out, const TRow& row) const
    {
        // One reservation covers the whole row, as nothing below checks for room; a new column has
        // to fit into kMaxRowText.
        char* p = out.Reserve(kMaxRowText);
        const char sep = FRequest.Separator;
        p = PutShortest(p, row.X);
        *p++ = sep;
        p = PutShortest(p, row.Fraction);
        *p++ = sep;
        p = Optional(p, row.HasLibrary, row.Library, PutShortest);
        *p++ = sep;
        p = Optional(p, row.HasLibrary, row.Error, PutShortest);
        if (FRequest.Reference)
        {
            *p++ = sep;
            p = Optional(p, row.HasReference, row.Reference, PutShortest);
            *p++ = sep;
            p = Optional(p, row.HasReference, row.TrueError, PutShortest);
            *p++ = sep;
            if (row.HasReference)
                p = PutText(p, row.FractionDigits.Text());
            *p++ = sep;
            // Needs both flags: the digits compare the library value with the reference, and
            // LibraryDigits is refreshed only when both exist.
            if (row.HasReference && row.HasLibrary)
                p = PutText(p, row.LibraryDigits.Text());
        }
        if (FRequest.Hex)
        {
            *p++ = sep;
            p = PutHex(p, row.X);
            *p++ = sep;
            p = PutHex(p, row.Fraction);
            *p++ = sep;
            p = Optional(p, row.HasLibrary, row.Library, PutHex);
            *p++ = sep;
            p = Optional(p, row.HasLibrary, row.Error, PutHex);
            if (FRequest.Reference)
            {
                *p++ = sep;
                p = Optional(p, row.HasReference, row.Reference, PutHex);
                *p++ = sep;
                p = Optional(p, row.HasReference, row.TrueError, PutHex);
            }
        }
        *p++ = '\n';
        out.Commit(p);
    }

private:
    // The first name is recognised by the text still being empty, so an empty name at the front
    // would lose its separator. With a comma, x and fraction give x,fraction.
    std::string Join(std::initializer_list<const char*> names) const
    {
        std::string text;
        for (const char* name : names)
        {
            if (!text.empty())
                text += FRequest.Separator;
            text += name;
        }
        return text;
    }

    // Writes nothing for an absent value; the caller still puts the separators, so later columns
    // keep their place.
    static char* Optional(char* p, bool present, Extended value, char* (*put)(char*, Extended))
    {
        return present ? put(p, value) : p;
    }

    static char* PutText(char* p, const std::string& text)
    {
        std::memcpy(p, text.data(), text.size());
        return p + text.size();
    }

    // Held by reference: the request has to outlive this object, as it does within WriteTable.
    const TTableRequest& FRequest;
};

// Turns a math error from the rule's constructor into the command's own fault, worded with the
// option names.
TSeriesRule MakeRule(const TTableRequest& request)
{
    try
    {
        return TSeriesRule(request.Links, request.From, request.To, request.Points);
    }
    catch (const EMathError& fault)
    {
        throw TFaultError(std::string(fault.what()) + ": --to minus --from is beyond the extended range");
    }
}

// The first pass: the fraction alone at every point, so that a fault is
// found before the first row goes out.
void CheckFraction(const TSeriesRule& rule, TProgress& progress)
{
    for (std::int64_t i = 0; i < rule.Points(); ++i)
    {
        // Four checked points make one unit, to match checkWork: with 257 points the check ends at
        // 256 / 4 = 64, where the rows begin.
        progress.Update(i / 4);
        Extended x;
        try
        {
            x = rule.X(i);
        }
        catch (const EMathError& fault)
        {
            // x has no value here, so the message gives the point instead, counted from 1.
            throw TFaultError(std::string(fault.what()) + " at point " + std::to_string(i + 1) +
                              ": x is beyond the extended range");
        }
        try
        {
            // The result is dropped; the call is made for the exception it may throw.
            rule.Fraction(x);
        }
        catch (const EMathError& fault)
        {
            throw TFaultError(std::string(fault.what()) + " at x = " + ShortestText(x));
        }
    }
}

}  // namespace

std::int64_t WriteTable(const TTableRequest& request, TOutputBuffer& out)
{
    const TSeriesRule rule = MakeRule(request);
    // Two passes over the points: the check, then the rows. The check costs
    // about a fifth of a row without the reference (and far less with it),
    // so it counts as a quarter.
    const std::int64_t checkWork = rule.Points() / 4;
    TProgress progress("lnchain-cli: table", checkWork + rule.Points());
    CheckFraction(rule, progress);

    const TTableText text(request);
    text.PutHeader(out);
    // Built once for the whole table and only on request, since its MPFR numbers are allocated and
    // released with it.
    std::optional<TReference> reference;
    if (request.Reference)
        reference.emplace();
    std::int64_t failures = 0;
    TRow row;
    for (std::int64_t i = 0; i < rule.Points(); ++i)
    {
        progress.Update(checkWork + i);
        row.X = rule.X(i);
        row.Fraction = rule.Fraction(row.X);
        row.HasLibrary = rule.Library(row.X, row.Fraction, row.Library, row.Error);
        // A failure is only counted; the row still goes out with its other cells.
        if (!row.HasLibrary)
            ++failures;
        if (reference)
        {
            // Has to succeed before the calls below, which work from the logarithm it stores.
            row.HasReference = reference->Set(row.X);
            if (row.HasReference)
            {
                row.Reference = reference->Rounded();
                // Measured against ln(1 + x) of the exact x, unlike row.Error, which comes from
                // rule.Library.
                row.TrueError = reference->ErrorOf(row.Fraction);
                row.FractionDigits = reference->DigitsOf(row.Fraction);
                if (row.HasLibrary)
                    row.LibraryDigits = reference->DigitsOf(row.Library);
            }
        }
        text.PutRow(out, row);
    }
    return failures;
}
