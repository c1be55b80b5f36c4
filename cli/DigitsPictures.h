// What the pictures of correct digits show: the charts of lnchain-cli digits
// and converge --plot made from their jobs' numbers, with the window's
// language in titles and legends (Russian, the decimal separator of the
// regional settings).
#pragma once

#include "cli/ConvergeJob.h"
#include "cli/DigitsChart.h"
#include "cli/DigitsJob.h"
#include "picture/PictureFormat.h"

#include <string>

// One curve per N in the palette's colours, in the order of the list; the
// textbook fraction dashed in the same colour, the library logarithm grey
// and dashed.
TDigitsChart DigitsChartOf(const TDigitsRequest& request, const TDigitsSeries& series);

// Digits against N = 1 .. M: the program's fraction solid, the textbook one
// dashed. Requires at least two rows.
TDigitsChart ConvergenceChartOf(const TConvergence& convergence);

// Draws the chart offscreen (the application started here, at the scale of a
// PNG) and writes it to the file in the format given; a file that cannot be
// written is a TFaultError ("cannot write FILE"), and is not left behind.
void WriteChartFile(const TDigitsChart& chart, const std::string& file, TPictureFormat format, Extended scale);
