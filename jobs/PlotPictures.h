// The two plots of one run drawn offscreen, with the window's own plot code:
// the pictures that lnchain-cli render writes and the page hands over.
#pragma once

#include "extended/Extended.h"
#include "canvas/Picture.h"

#include <cstdint>

struct TRenderRequest {
    std::int32_t Links = 2;
    Extended From = 0;
    Extended To = 0;
    bool Library = false;  // the library curve over the fraction, as the window's check box
    bool Record = false;   // keep the drawings too, for SVG and PDF
    double Scale = 1;      // device pixels per pixel of the window
};

struct TRenderedPlots {
    // The bitmap of the function plot, as the window shows it after Execute,
    // with its drawing when the request asked for it; titled as the plot.
    TPicture Function;
    TPicture Error;         // the error plot, alike
    bool AllDrawn = false;  // both plots drawn, no message shown
};

// Draws one run as the window's Execute does, on host panels of the window's
// sizes that show nothing, at the request's device pixel ratio. What the
// window would show in message boxes goes to the installed message sink, in
// the same order. A fault of the fraction, or an overflow of To - From,
// passes to the caller (EZeroDivide, EOverflow) before anything is drawn.
TRenderedPlots RenderPlots(const TRenderRequest& request);

// Both plots side by side, as far apart as in the window, on the window's
// colour: the bitmaps, and the drawings when they were recorded.
TPicture SideBySide(const TRenderedPlots& plots);
