// The font of the drawing code.
//
// The program's texts ask for "MS Sans Serif" at 8 pt, the font the window
// was laid out for; no Linux desktop has it. The desktop maps the name to the
// installed font closest to the designed metrics (qt/QtFont.h); the glyph
// bitmaps that every build carries are made from that font (GlyphCache.h).
#pragma once

#include "canvas/Color.h"

#include <string>

struct TFont {
    std::string Name = "MS Sans Serif";
    int Size = 8;  // points; drawn at 96 pixels per inch, so 8 pt = 11 px
    TColor Color = clWindowText;
};

// The pixel height of a font of `points` at 96 pixels per inch, rounded to
// nearest (8 pt -> 11 px), then scaled as the window's own sizes are on a
// bitmap of `scale` device pixels per pixel (11 px -> 22 px at 2).
int FontPixelSize(int points, double scale);
