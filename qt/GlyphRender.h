// Glyphs drawn by Qt at run time, for the glyph cache (GlyphCache.h).
#pragma once

#include "canvas/GlyphCache.h"

#include <QFont>

#include <memory>
#include <string>

// One glyph of a font, rendered with QPainter into a coverage mask of the
// font's line height (QFontMetrics::height()) with the baseline at its ascent.
TGlyphFont::TGlyph RenderGlyph(const QFont& font, char32_t code);

// The cache's font for a font name at a pixel size, its glyphs drawn by Qt:
// what the desktop registers with SetGlyphFontMaker.
std::unique_ptr<TGlyphFont> MakeQtGlyphFont(const std::string& name, int pixelSize);
