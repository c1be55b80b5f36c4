// Drawing a chart on a canvas, at the canvas's size and scale, in the
// layout LayOutChart gives; a recording canvas keeps it for SVG and PDF,
// with the curves through their points' unrounded positions.
#pragma once

#include "chart/Chart.h"

class TCanvas;

// Draws the whole canvas, tick labels with the decimal separator in force
// (NumberText.h).
void DrawChart(const TChart& chart, TCanvas& canvas);
