// How the program's fraction and the textbook fraction behave as links are
// added, at one x: for N = 1 to M their values, their errors against the MPFR
// reference and their correct digits.
#pragma once

#include "reference/Reference.h"
#include "platform/Extended.h"

#include <cstdint>
#include <string>
#include <vector>

class TOutputBuffer;

enum class TConvergeFormat { Text, Csv };

struct TConvergeRequest {
    Extended At = 0;
    std::int32_t MaxLinks = 64;
    TConvergeFormat Format = TConvergeFormat::Text;
};

struct TConvergeRow {
    std::int32_t Links = 0;
    Extended Fraction = 0;     // LnChainFrac(Links, x)
    bool HasTextbook = false;  // false where the textbook fraction faulted
    Extended Textbook = 0;     // TextbookLnFrac(Links, x)
};

struct TConvergence {
    Extended X = 0;
    std::vector<TConvergeRow> Rows;
    // Where the textbook fraction faulted: "Floating point division by zero at
    // N = 3", one line per kind of fault.
    std::vector<std::string> Notes;
};

// Evaluates both fractions for N = 1 to MaxLinks. A fault of the program's
// fraction throws TFaultError ("Floating point division by zero at N = 1,
// x = -1"); a fault of the textbook fraction leaves its cells empty and is
// noted.
TConvergence Converge(const TConvergeRequest& request);

// Writes the rows: an aligned table for people (the reference on top, a
// legend below) or comma-separated values with a header row for scripts.
// Errors and digits stay empty where ln(1 + x) is not a real number (x <= -1).
void WriteConvergence(const TConvergence& convergence, TConvergeFormat format, TOutputBuffer& out);
