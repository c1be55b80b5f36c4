// lnchain-cli table, the job: the request, and the rows of the window's
// series it asks for, one at a time (memory does not grow with the number of
// points), with the reference beside them when asked for.
#pragma once

#include "computation/BuildSeries.h"
#include "computation/SeriesRule.h"
#include "extended/Extended.h"
#include "reference/CorrectDigits.h"
#include "reference/Reference.h"

#include <cstdint>
#include <optional>

class TProgress;

struct TTableRequest {
    std::int32_t Links = 7;
    Extended From = 0;
    Extended To = 0;
    std::int64_t Points = kSeriesPoints;
    // Adds the correctly rounded ln(1 + x) of the exact x, the true error of
    // the fraction and the correct digits of the fraction and of the library
    // value.
    bool Reference = false;
    // Adds the exact hexadecimal form of every number, in the same order.
    bool Hex = false;
    char Separator = ',';
};

// Every value of one row.
struct TTableRow {
    Extended X = 0;
    Extended Fraction = 0;
    bool HasLibrary = false;  // false where the library logarithm failed (x < -1)
    Extended Library = 0;
    Extended Error = 0;
    bool HasReference = false;  // false where ln(1 + x) is not a real number, or not asked for
    Extended Reference = 0;
    Extended TrueError = 0;
    TCorrectDigits FractionDigits;
    TCorrectDigits LibraryDigits;
};

class TTableJob {
public:
    // Throws TFaultError when --to minus --from overflows.
    explicit TTableJob(const TTableRequest& request);

    std::int64_t Points() const { return FRule.Points(); }

    // The first pass: the fraction alone at every point, so that a fault is
    // found before the first row goes out. Throws TFaultError with the reason
    // and the place ("Floating point division by zero at x = -1").
    // progress.Update gets i / 4 at point i: the pass costs about a fifth of
    // a row without the reference, far less with it.
    void CheckFraction(TProgress& progress) const;

    // Row i, from 0; after CheckFraction nothing faults.
    void Row(std::int64_t i, TTableRow& row);

    // Rows so far where the library logarithm failed.
    std::int64_t LibraryFailures() const { return FLibraryFailures; }
    // How often the reference took its exact path; nothing without it.
    const TReferenceFallbacks* Fallbacks() const { return FReference ? &FReference->Fallbacks() : nullptr; }

private:
    TSeriesRule FRule;
    std::optional<TReference> FReference;
    std::int64_t FLibraryFailures = 0;
};
