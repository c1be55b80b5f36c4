// The glyph cache behind TCanvas::TextOut.
//
// Labels are short and many: a redraw writes a few dozen of them. So each
// glyph of a font is kept as an 8-bit coverage mask one text line high, and
// text is drawn by blending the masks straight into the bitmap. Widths are
// sums of the cached advances, so TextWidth is exactly the width that TextOut
// paints (no kerning). The cache lives as long as the program; everything
// runs on the UI thread.
//
// The glyphs come from a renderer. The window's font at the listed ratios
// comes from the glyph bitmaps that every build carries (GlyphBitmaps.h),
// so labels are the same in every build; other fonts and ratios from the
// desktop's toolkit (registered with SetGlyphFontMaker) or, where there is
// none, from the bitmaps of the nearest listed ratio.
#pragma once

#include "canvas/Color.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class TGlyphFont {
public:
    struct TGlyph {
        int Advance = 0;  // pen movement to the next glyph
        int Left = 0;     // first inked column, relative to the pen position
        int Width = 0;    // inked columns; Coverage holds Width x line height bytes
        std::vector<std::uint8_t> Coverage;

        // The glyph's pixels blended from bg to ink, kept for the colours
        // last asked for: labels are always the same ink on the same
        // background, so a label costs a copy of pixels, not a blend of each.
        const TRgb* TintFor(TRgb ink, TRgb bg) const;

    private:
        mutable std::vector<TRgb> FTint;
        mutable TRgb FTintInk = 0;
        mutable TRgb FTintBg = 0;
    };
    using TRenderer = std::function<TGlyph(char32_t code)>;

    // family: the font family the glyphs are drawn from; height: of the text
    // line, the rows of every glyph's coverage.
    TGlyphFont(std::string family, int pixelSize, int height, int ascent, TRenderer render);

    // The cached font of a name and size in points, drawn at scale device
    // pixels per pixel of 96 dpi; made on first use, kept for the program's life.
    static TGlyphFont& For(const std::string& name, int points, double scale);

    const TGlyph& Glyph(char32_t code);
    // The font the glyphs are drawn from, for a picture that keeps text as text.
    const std::string& Family() const { return FFamily; }
    int PixelSize() const { return FPixelSize; }

    const int Height;  // of the text line, rows of every mask
    const int Ascent;

private:
    std::string FFamily;
    int FPixelSize;
    TRenderer FRender;
    std::array<const TGlyph*, 128> FAscii{};
    std::unordered_map<char32_t, TGlyph> FGlyphs;
};

// The desktop's fonts: made by its toolkit for a font name at a pixel size.
using TGlyphFontMaker = std::function<std::unique_ptr<TGlyphFont>(const std::string& name, int pixelSize)>;
void SetGlyphFontMaker(TGlyphFontMaker maker);
