// Tick marks at "nice" values for the axes of a chart: multiples of a step of
// 1, 2 or 5 times a power of ten, after P. S. Heckbert, "Nice numbers for
// graph labels" (Graphics Gems, 1990). The ticks lie within the axis' range
// (the axis is not widened to the next nice value) and their texts are
// written from the integer multiple and the step, never from the rounded
// binary value, so no two labels of an axis read alike.
#pragma once

#include "extended/Extended.h"

#include <cstdint>
#include <string>
#include <vector>

// Mantissa x 10^Exponent, Mantissa one of 1, 2, 5.
struct TTickStep {
    int Mantissa = 1;
    int Exponent = 0;
    friend bool operator==(const TTickStep&, const TTickStep&) = default;
};

// Heckbert's choice for a range shown in about `intervals` parts: the range
// made nice (1, 2, 5 or 10 times a power of ten, not below the range), then
// that divided by the intervals and rounded to a nice step. A whole-number
// axis takes a step of 1 at least. range > 0, intervals >= 1.
TTickStep NiceStep(double range, int intervals, bool wholeNumbers = false);

struct TTick {
    Extended Value;
    std::string Text;
};

// The multiples of the step within [min, max] (a multiple that misses an end
// by a millionth of a step or less counts as on it), in rising order, with
// their labels: fixed-point with as many decimals as the step has ("-0,5",
// "0,0", "0,5"), or, for steps below 10^-4 and values from 10^6 on, each
// label in the shortest scientific form ("1E-15", "1,5E-15", "2E7"). The
// minus is the hyphen-minus of the window's labels. Empty where the range is
// not finite or too wide for so small a step (more than 10^17 steps from 0).
std::vector<TTick> TicksOf(Extended min, Extended max, TTickStep step, char32_t separator);
