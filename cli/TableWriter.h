// The series of the window as a table of text: one row per point, a header
// row, columns x, fraction, library ln(1 + x), error; optionally the MPFR
// reference and its comparisons, and exact hexadecimal columns.
#pragma once

#include "computation/BuildSeries.h"
#include "platform/Extended.h"

#include <cstdint>

class TOutputBuffer;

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

// Writes the table: every number as its shortest text that reads back to the
// same 80 bits, with a full stop; empty cells where the library logarithm
// failed (x < -1) and, with the reference, where ln(1 + x) is not a real
// number. Before anything is written the fraction is evaluated at every point:
// a fault there (or an overflow of the step or of an x) throws TFaultError
// with the reason and the place ("Floating point division by zero at x = -1")
// and the output stays empty. Memory does not grow with the number of points.
// A job of more than a second shows its progress on stderr when that is a
// terminal. Returns the number of points where the library logarithm failed.
std::int64_t WriteTable(const TTableRequest& request, TOutputBuffer& out);
