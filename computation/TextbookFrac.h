// The classical continued fraction of ln(1 + x), beside which the program's
// own fraction is shown:
//
//   ln(1 + x) = x / (1 + x / (2 + x / (3 + 4x / (4 + 4x / (5 + 9x / (6 + ...))))))
//
// Link n has the denominator n and the numerator k²·x, with k = 1 for n = 1
// and k = n div 2 from n = 2 on. With N links it is evaluated from the
// innermost link outwards, starting from a zero tail, every operation rounded
// to extended and checked: a zero denominator raises EZeroDivide (at x = -2
// with two links, for instance), an overflow EOverflow. Unlike the program's
// fraction it converges to ln(1 + x) for x > -1.
#pragma once

#include "extended/Extended.h"

#include <cstdint>

// Requires N >= 1.
Extended TextbookLnFrac(std::int32_t N, Extended X);
