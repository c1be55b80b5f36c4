// The glyph bitmaps of the window's font, made ahead of time: what the glyph
// cache (GlyphCache.h) renders with Qt at run time, for a fixed list of
// device pixel ratios, so that a build without Qt draws the very same label
// pixels. The data (GlyphBitmapsData.cpp) is written by make_glyph_bitmaps
// (tools/MakeGlyphBitmaps.cpp) and kept in the source tree; the glyphs'
// tests make it again and compare. Standard library only.
//
// The pixels are Qt's on a screen of 96 dpi that it does not scale, hinted as
// fontconfig says for the font (slightly, as Debian configures it). Qt renders
// glyphs unhinted, and so a little differently, once it scales for a screen
// of another density.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

// One glyph of a generated set: as the glyph cache keeps it.
struct TGlyphBitmap {
    char32_t Code;
    std::int16_t Advance;  // pen movement to the next glyph
    std::int16_t Left;     // first inked column, relative to the pen position
    std::int16_t Width;    // inked columns; Width x the set's Height coverage bytes
    std::uint32_t Offset;  // of its coverage in the set's Coverage, row by row
};

// The glyphs of the window's font at one device pixel ratio.
struct TGlyphBitmapSet {
    double Ratio;
    int PixelSize;  // of the font
    int Height;     // of the text line: rows of every glyph's coverage
    int Ascent;
    const TGlyphBitmap* Glyphs;  // sorted by Code
    std::size_t Count;
    const std::uint8_t* Coverage;
};

// The family the sets were made from ("DejaVu Sans Condensed").
extern const char* const kGlyphBitmapFamily;

// The listed ratios, increasing, and one set for each.
inline constexpr double kGlyphBitmapRatios[] = {1, 1.25, 1.5, 1.75, 2, 2.5, 3, 4};
extern const TGlyphBitmapSet kGlyphBitmapSets[std::size(kGlyphBitmapRatios)];

// The glyph of a code in a set, or nullptr when the set does not have it.
const TGlyphBitmap* FindGlyph(const TGlyphBitmapSet& set, char32_t code);
