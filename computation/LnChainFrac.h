// The continued fraction with N links that the program compares with ln(1 + X).
#pragma once

#include "extended/Extended.h"

#include <cstdint>

// X / (1 + X / (2 + 4X / (3 + 4X / (4 + 9X / (5 + ... (N + N / (X + 1))))))),
// evaluated from the innermost link outwards. The tail starts at N / (X + 1),
// not at 0, and link n has the coefficient k = (n + 1) div 2 squared, so the
// values settle near 0.7544 at X = 1 rather than at ln 2: the error plot is
// there to show exactly this. Requires N >= 1. Faults (division by zero at
// X = -1 and X = -2, overflow for an enormous X) escape as EZeroDivide and
// EOverflow.
Extended LnChainFrac(std::int32_t N, Extended X);
