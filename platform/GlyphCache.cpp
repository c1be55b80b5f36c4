/*
 * Hands out shared fonts whose glyphs are rendered once and then reused. For maps a name and a
 * pixel size to one font, built by the installed maker or, without one, from the nearest bitmap
 * set. Glyph calls that font's render function the first time a code is asked for, and TintFor
 * keeps the mask blended for one pair of colours. A maker set later affects only fonts not yet
 * cached.
 */
#include "platform/GlyphCache.h"

#include "platform/Font.h"
#include "platform/GlyphBitmaps.h"
#include "platform/RasterOps.h"

#include <cstdlib>
#include <map>
#include <utility>

const TRgb* TGlyphFont::TGlyph::TintFor(TRgb ink, TRgb bg) const
{
    // The size test forces a blend on the first call, when the stored colours could equal the
    // requested ones with nothing blended yet.
    if (FTint.size() != Coverage.size() || ink != FTintInk || bg != FTintBg)
    {
        FTint.resize(Coverage.size());
        for (std::size_t i = 0; i < Coverage.size(); ++i)
            FTint[i] = raster::Blend(bg, ink, Coverage[i]);
        FTintInk = ink;
        FTintBg = bg;
    }
    // The next call with other colours overwrites these pixels, so use them before asking again.
    return FTint.data();
}

TGlyphFont::TGlyphFont(std::string family, int pixelSize, int height, int ascent, TRenderer render)
    : Height(height), Ascent(ascent), FFamily(std::move(family)), FPixelSize(pixelSize), FRender(std::move(render))
{}

namespace {

TGlyphFontMaker& Maker()
{
    // A local static is built on first use, so a maker can be set even during static
    // initialisation.
    static TGlyphFontMaker maker;
    return maker;
}

// The set of the glyph bitmaps nearest to a pixel size: its own where the
// size is a listed ratio's.
const TGlyphBitmapSet& NearestBitmapSet(int pixelSize)
{
    const TGlyphBitmapSet* nearest = &kGlyphBitmapSets[0];
    // The strict comparison keeps the earlier set on a tie: with sets of 12 and 14 pixels, 13
    // takes the one listed first.
    for (const TGlyphBitmapSet& set : kGlyphBitmapSets)
        if (std::abs(set.PixelSize - pixelSize) < std::abs(nearest->PixelSize - pixelSize))
            nearest = &set;
    return *nearest;
}

TGlyphFont::TGlyph GlyphOf(const TGlyphBitmapSet& set, const TGlyphBitmap& bitmap)
{
    TGlyphFont::TGlyph glyph;
    glyph.Advance = bitmap.Advance;
    glyph.Left = bitmap.Left;
    glyph.Width = bitmap.Width;
    const std::uint8_t* coverage = set.Coverage + bitmap.Offset;
    glyph.Coverage.assign(coverage, coverage + std::size_t(bitmap.Width) * set.Height);
    return glyph;
}

// Without the desktop's toolkit every font is the window's, drawn from the
// glyph bitmaps: a code the bitmaps lack is drawn as a question mark.
std::unique_ptr<TGlyphFont> MakeBitmapFont(int pixelSize)
{
    const TGlyphBitmapSet& set = NearestBitmapSet(pixelSize);
    // The lambda outlives this call; capturing by reference works because set is an element of the
    // table, not a local.
    return std::make_unique<TGlyphFont>(kGlyphBitmapFamily, set.PixelSize, set.Height, set.Ascent,
                                        [&set](char32_t code) {
                                            const TGlyphBitmap* bitmap = FindGlyph(set, code);
                                            if (!bitmap)
                                                bitmap = FindGlyph(set, U'?');
                                            return bitmap ? GlyphOf(set, *bitmap) : TGlyphFont::TGlyph{};
                                        });
}

std::unique_ptr<TGlyphFont> MakeFont(const std::string& name, int pixelSize)
{
    if (Maker())
        return Maker()(name, pixelSize);
    return MakeBitmapFont(pixelSize);
}

}  // namespace

void SetGlyphFontMaker(TGlyphFontMaker maker) { Maker() = std::move(maker); }

TGlyphFont& TGlyphFont::For(const std::string& name, int points, double scale)
{
    static std::map<std::pair<std::string, int>, std::unique_ptr<TGlyphFont>> cache;
    const int pixelSize = FontPixelSize(points, scale);
    // Sizes and scales that round to the same pixel size share an entry. If making the font
    // throws, the entry stays null and the next call tries again.
    std::unique_ptr<TGlyphFont>& entry = cache[{name, pixelSize}];
    if (!entry)
        entry = MakeFont(name, pixelSize);
    return *entry;
}

const TGlyphFont::TGlyph& TGlyphFont::Glyph(char32_t code)
{
    if (code < FAscii.size() && FAscii[code])
        return *FAscii[code];
    auto found = FGlyphs.find(code);
    if (found == FGlyphs.end())
        found = FGlyphs.emplace(code, FRender(code)).first;  // nodes never move
    if (code < FAscii.size())
        FAscii[code] = &found->second;
    return found->second;
}
