// Where everything of a chart goes on a canvas of a given size and scale:
// the frame, the ticks and their labels, the titles and the legend. Worked
// out before anything is drawn, so that the ticks can be chosen for the room
// their labels take, and tests can check the places without pixels.
#pragma once

#include "chart/Chart.h"
#include "chart/NiceTicks.h"
#include "canvas/Geometry.h"

#include <string>
#include <vector>

class TCanvas;

// A line of text at its top-left corner.
struct TPlacedText {
    TPoint At;
    std::string Text;
};

struct TChartLayout {
    // The frame's lines run along this rectangle's edges. The axes' ranges
    // map onto Data, a little inside it, so that curves at the ends of the
    // ranges are not hidden by the frame: X.Min to Data.left(), X.Max to
    // Data.right(), Y.Min to Data.bottom(), Y.Max to Data.top().
    TRect Frame;
    TRect Data;
    std::vector<TTick> XTicks, YTicks;
    std::vector<int> XTickColumns, YTickRows;
    int TickLength = 0;
    // The title, the axes' titles, the tick labels and the legend's labels.
    std::vector<TPlacedText> Texts;
    // The legend: each entry's swatch, and its label (among Texts).
    std::vector<TRect> Swatches;
};

// The layout for the canvas's size, scale and font. The separator is the
// decimal separator of the tick labels.
TChartLayout LayOutChart(const TChart& chart, const TCanvas& canvas, char32_t separator);

// Where a point of the data lies on the canvas, unrounded (pixel (x, y)
// covering [x, x + 1) x [y, y + 1) is at x, y).
TPointF ChartPosition(const TChart& chart, const TChartLayout& layout, const Extended& x, const Extended& y);
