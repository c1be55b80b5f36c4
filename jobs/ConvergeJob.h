// lnchain-cli converge, the job: the request, and how the program's fraction
// and the textbook fraction behave as links are added at one x: for N = 1 to
// M their values, their errors against the reference and their correct
// digits.
#pragma once

#include "extended/Extended.h"
#include "reference/CorrectDigits.h"

#include <cstdint>
#include <string>
#include <vector>

enum class TConvergeFormat { Text, Csv };

struct TConvergeRequest {
    Extended At = 0;
    std::int32_t MaxLinks = 64;
    TConvergeFormat Format = TConvergeFormat::Text;
};

// One approximation of ln(1 + x) and how good it is; Error and Digits only
// where ln(1 + x) is a real number (x > -1).
struct TConvergeValue {
    Extended Value = 0;
    Extended Error = 0;  // Value - ln(1 + x), correctly rounded
    TCorrectDigits Digits;
};

struct TConvergeRow {
    std::int32_t Links = 0;
    TConvergeValue Fraction;   // LnChainFrac(Links, x)
    bool HasTextbook = false;  // false where the textbook fraction faulted
    TConvergeValue Textbook;   // TextbookLnFrac(Links, x)
};

struct TConvergence {
    Extended X = 0;
    bool HasReference = false;  // ln(1 + x) is a real number
    Extended Reference = 0;     // ln(1 + x), correctly rounded
    std::vector<TConvergeRow> Rows;
    // Where the textbook fraction faulted: "the textbook fraction faulted
    // (Floating point division by zero) at N = 3; ...", one line per kind of
    // fault.
    std::vector<std::string> Notes;
};

// Evaluates both fractions for N = 1 to MaxLinks, and the reference. A fault
// of the program's fraction throws TFaultError ("Floating point division by
// zero at N = 1, x = -1"); a fault of the textbook fraction leaves its values
// out and is noted.
TConvergence Converge(const TConvergeRequest& request);
