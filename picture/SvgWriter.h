// A recorded drawing as an SVG document of the drawing's size at 96 dpi, in
// CSS pixels: a picture of 413 x 317 pixels is 413 x 317 in the document.
#pragma once

#include <string>

class TDrawingRecord;

// The SVG document (UTF-8): the title, then fills as rectangles, lines as
// paths, and text as <text> in the font the bitmap was drawn with, then the
// generic sans-serif family for a viewer without it.
std::string SvgOf(const TDrawingRecord& drawing, const std::string& title);
