// The rendering of one glyph into a coverage mask: the glyph cache
// (GlyphCache.h) keeps what it gives, and the tool that writes the glyph
// bitmaps of the builds without Qt (tools/MakeGlyphBitmaps.cpp) writes it out,
// so both hold the very same pixels.
#pragma once

#include <QFont>
#include <QFontMetrics>

#include <cstdint>
#include <vector>

struct TRenderedGlyph {
    int Advance = 0;  // pen movement to the next glyph
    int Left = 0;     // first inked column, relative to the pen position
    int Width = 0;    // inked columns; Coverage holds Width x line height bytes
    std::vector<std::uint8_t> Coverage;  // row by row, 0 (none) to 255 (full ink)
};

// The glyph of a code point in a font whose metrics are given, on a text line
// height rows high with the baseline ascent rows below its top. A glyph
// without ink (a space) has its advance and no columns.
TRenderedGlyph RenderGlyph(const QFont& font, const QFontMetrics& metrics, int height, int ascent, char32_t code);
