// What the pictures of correct digits show: the charts of the digits and the
// convergence (lnchain-cli digits and converge --plot) made from their jobs'
// numbers, with the window's language in titles and legends (Russian, the
// decimal separator of the regional settings), drawn by the chart layer.
#pragma once

#include "jobs/ConvergeJob.h"
#include "jobs/DigitsJob.h"
#include "canvas/Canvas.h"
#include "canvas/Color.h"
#include "chart/Chart.h"

#include <array>
#include <memory>
#include <string>

// The Okabe-Ito palette, which people with the common colour-vision
// deficiencies tell apart; yellow last, since it is the faintest on white.
inline constexpr std::array<TColor, 8> kOkabeIto = {
    RGB(230, 159, 0),   // orange
    RGB(86, 180, 233),  // sky blue
    RGB(0, 158, 115),   // bluish green
    RGB(0, 114, 178),   // blue
    RGB(213, 94, 0),    // vermillion
    RGB(204, 121, 167), // reddish purple
    RGB(0, 0, 0),       // black
    RGB(240, 228, 66),  // yellow
};
// The library logarithm's curve: darker than the grid's grey, so that the
// two are not taken for each other.
inline constexpr TColor kLibraryCurveColor = RGB(90, 90, 90);

// Digits against x: one curve per N in the palette's colours, in the order
// of the list; the textbook fraction dashed in the same colour, the library
// logarithm grey and dashed. The Y axis counts digits from 0 to 19.
TChart DigitsChartOf(const TDigitsRequest& request, const TDigitsSeries& series);

// Digits against N = 1 .. M: the program's fraction solid, the textbook one
// dashed. Requires at least two rows.
TChart ConvergenceChartOf(const TConvergence& convergence);

// The chart drawn on a canvas of `size` pixels times `scale`; recording,
// the drawing is kept for the vector writers (SVG, PDF).
std::unique_ptr<TCanvas> DrawChartCanvas(const TChart& chart, TSize size, double scale, bool recording);
