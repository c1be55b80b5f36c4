/*
 * Computes table rows one at a time from a series rule, with a reference beside them on request.
 * CheckFraction walks the points first and turns a math error into a TFaultError that names the
 * place. Row repeats those computations without catching anything, so it belongs after that pass.
 */
#include "jobs/TableJob.h"

#include "jobs/JobErrors.h"
#include "jobs/Progress.h"
#include "shortesttext/ShortestText.h"

#include <string>

namespace {

// Translates the error while FRule is still being initialized, which the constructor's body could
// not do.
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

}  // namespace

TTableJob::TTableJob(const TTableRequest& request) : FRule(MakeRule(request))
{
    if (request.Reference)
        FReference.emplace();
}

void TTableJob::CheckFraction(TProgress& progress) const
{
    for (std::int64_t i = 0; i < FRule.Points(); ++i)
    {
        progress.Update(i / 4);
        Extended x;
        try
        {
            x = FRule.X(i);
        }
        catch (const EMathError& fault)
        {
            // There is no x to name here, so the message gives the point, counted from 1.
            throw TFaultError(std::string(fault.what()) + " at point " + std::to_string(i + 1) +
                              ": x is beyond the extended range");
        }
        try
        {
            FRule.Fraction(x);
        }
        catch (const EMathError& fault)
        {
            throw TFaultError(std::string(fault.what()) + " at x = " + ShortestText(x));
        }
    }
}

void TTableJob::Row(std::int64_t i, TTableRow& row)
{
    row.X = FRule.X(i);
    row.Fraction = FRule.Fraction(row.X);
    row.HasLibrary = FRule.Library(row.X, row.Fraction, row.Library, row.Error);
    if (!row.HasLibrary)
        ++FLibraryFailures;
    // Set chooses the x that the calls below refer to. When this is false, a reused row keeps its
    // old reference fields, so test the flag before reading them.
    row.HasReference = FReference && FReference->Set(row.X);
    if (row.HasReference)
    {
        row.Reference = FReference->Rounded();
        row.TrueError = FReference->ErrorOf(row.Fraction);
        row.FractionDigits = FReference->DigitsOf(row.Fraction);
        if (row.HasLibrary)
            row.LibraryDigits = FReference->DigitsOf(row.Library);
    }
}
