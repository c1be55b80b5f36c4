// lnchain-cli digits, the job: the request, and the correct significant
// digits (the definition of table --reference) of the program's fraction for
// each N of a list, at P points of an interval; on request also those of the
// library logarithm and of the textbook fraction with the same N.
#pragma once

#include "extended/Extended.h"

#include <cstdint>
#include <vector>

struct TDigitsRequest {
    std::vector<std::int32_t> Links;
    Extended From = 0;
    Extended To = 0;
    std::int64_t Points = 257;  // the window's own number of points
    bool Library = false;       // the library logarithm's digits too
    bool Textbook = false;      // the textbook fraction's digits too, for each N
};

// Where a value has no digits: ln(1 + x) is not a real number there
// (x <= -1), or the approximation faulted.
inline constexpr int kNoDigits = -1;

// Correct digits, 0 to 19 (kMaxCorrectDigits), or kNoDigits. An exact value
// (only at x = 0) counts as 19, the most any value can have.
struct TDigitsSeries {
    std::vector<Extended> X;                     // the abscissas of the table's rule
    std::vector<std::vector<int>> Fraction;      // one per N of the request, in its order
    std::vector<std::vector<int>> Textbook;      // alike, when asked for
    std::vector<int> Library;                    // when asked for
};

// Throws EOverflow when To - From overflows; the faults of the fractions at
// single points are gaps in their curves, not failures.
TDigitsSeries ComputeDigits(const TDigitsRequest& request);
