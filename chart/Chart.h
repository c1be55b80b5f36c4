// A chart for print: curves over a frame with ticks at nice values, axis
// titles, a title above and a legend beside the frame. lnchain-cli draws its
// pictures of correct digits with it; the window has its own plot panel.
//
// Sizes are pixels of 96 dpi; a canvas of another scale draws everything
// that many times larger, lines of the frame and the grid staying one device
// pixel wide.
#pragma once

#include "canvas/Color.h"
#include "canvas/Geometry.h"
#include "extended/Extended.h"

#include <optional>
#include <string>
#include <vector>

struct TChartAxis {
    std::string Title;
    Extended Min = 0, Max = 1;  // Min < Max: the data area spans exactly this
    bool WholeNumbers = false;  // ticks only at whole numbers (counts)
};

// A curve through its points in order; a point without a value breaks it.
// The values lie within the axes' ranges.
struct TChartCurve {
    std::vector<Extended> X;
    std::vector<std::optional<Extended>> Y;
    TColor Color = clBlack;
    bool Dashed = false;
};

struct TChartLegendEntry {
    std::string Label;
    TColor Color = clBlack;
    bool Dashed = false;
};

struct TChart {
    std::string Title;
    TChartAxis X, Y;
    std::vector<TChartCurve> Curves;  // drawn in this order
    std::vector<TChartLegendEntry> Legend;
};

// The sizes a chart is drawn at, in pixels of 96 dpi: the default fits a
// slide; below the smallest the labels would not fit.
inline constexpr TSize kDefaultChartSize{800, 500};
inline constexpr TSize kSmallestChartSize{480, 300};
inline constexpr TSize kLargestChartSize{4000, 4000};
