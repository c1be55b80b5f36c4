// A picture of correct digits: the window's plot panel (frame, 10-division
// grid, labelled axes) with the Y axis fixed from 0 to 19 digits, a title
// line and a legend of swatches above it. lnchain-cli digits and
// converge --plot draw with it.
#pragma once

#include "picture/PictureFile.h"
#include "platform/Color.h"
#include "platform/Extended.h"

#include <array>
#include <string>
#include <vector>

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

// A curve of correct digits: at each abscissa 0 to 19, or negative where
// there is no value (the curve has a gap there).
struct TDigitsCurve {
    std::vector<Extended> X;
    std::vector<int> Digits;
    TColor Color = clBlack;
    bool Dashed = false;
};

struct TLegendEntry {
    std::string Label;
    TColor Color = clBlack;
    bool Dashed = false;
};

struct TDigitsChart {
    std::string Title;                      // the title line, drawn inside the picture
    Extended XMin = 0, XMax = 1;            // XMin < XMax
    std::string FormatX = "%-0.2f";         // the X labels, a format of NumberText's Format
    std::vector<TDigitsCurve> Curves;       // drawn in this order
    std::vector<TLegendEntry> Legend;
};

// Pixels of the plot: as the window's function plot, 413 x 317.
inline constexpr int kChartPlotWidth = 413;
inline constexpr int kChartPlotHeight = 317;

// The picture: the title and the legend on top, the plot below them, at
// scale device pixels per pixel; with its drawing when record is set (for
// SVG and PDF).
TPicture DrawDigitsChart(const TDigitsChart& chart, bool record, double scale);
