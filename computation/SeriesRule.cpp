/*
 * Derives the step once, checked; with 257 points the divisor is 256.
 */
#include "computation/SeriesRule.h"

TSeriesRule::TSeriesRule(std::int32_t links, Extended xb, Extended xe, std::int64_t points)
    : FLinks(links), FXb(xb), FStep(ext::Div(ext::Sub(xe, xb), static_cast<Extended>(points - 1))),
      FPoints(points)
{}
