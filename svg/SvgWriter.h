// A recorded drawing as an SVG document of the drawing's size at 96 dpi, in
// CSS pixels: a picture of 413 x 317 pixels is 413 x 317 in the document.
#pragma once

#include <string>

class TDrawingRecord;

// The SVG document (UTF-8): the title, then fills as rectangles, lines as
// paths, and text as <text> in the font the bitmap was drawn with, then the
// generic sans-serif family for a viewer without it.
std::string SvgOf(const TDrawingRecord& drawing, const std::string& title);

// A number as the documents write it: rounded to a ten thousandth (halves
// away from zero), which no viewer tells apart, so that a quarter pixel of a
// drawing at 1.25 is 0.2 and not its nearest double's seventeen digits; then
// with no more digits than that needs, and never "-0". Integer arithmetic
// alone, so every compiler writes the same bytes.
std::string SvgNumber(double value);
