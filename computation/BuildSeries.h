// Tabulation of the three comparison series over the user's interval.
#pragma once

#include "computation/GraphArr.h"
#include "extended/Extended.h"

#include <cstdint>

// Number of samples of every series: 256 equal steps from Xb to Xe.
inline constexpr int kSeriesPoints = 257;

// Fills Func (the continued fraction), Math (the library ln(1 + x)) and Err
// (their difference) with kSeriesPoints samples each and returns true when the
// library logarithm failed at some point (x < -1). Only the library logarithm
// and the difference are protected; a fault of LnChainFrac, or an overflow of
// Xe - Xb, passes to the caller. A series that a plot panel still holds is not
// disturbed: it is copied before it is written.
bool BuildSeries(std::int32_t N, Extended Xb, Extended Xe,
                 TGraphArr& Func, TGraphArr& Math, TGraphArr& Err);
