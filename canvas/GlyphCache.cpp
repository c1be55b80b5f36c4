#include "canvas/GlyphCache.h"

#include "canvas/Font.h"
#include "canvas/RasterOps.h"
#include "glyphs/GlyphBitmaps.h"

#include <cstdlib>
#include <map>
#include <tuple>
#include <utility>

const TRgb* TGlyphFont::TGlyph::TintFor(TRgb ink, TRgb bg) const
{
    if (FTint.size() != Coverage.size() || ink != FTintInk || bg != FTintBg)
    {
        FTint.resize(Coverage.size());
        for (std::size_t i = 0; i < Coverage.size(); ++i)
            FTint[i] = raster::Blend(bg, ink, Coverage[i]);
        FTintInk = ink;
        FTintBg = bg;
    }
    return FTint.data();
}

TGlyphFont::TGlyphFont(std::string family, int pixelSize, int height, int ascent, TRenderer render)
    : Height(height), Ascent(ascent), FFamily(std::move(family)), FPixelSize(pixelSize), FRender(std::move(render))
{}

namespace {

TGlyphFontMaker& Maker()
{
    static TGlyphFontMaker maker;
    return maker;
}

// The set of the glyph bitmaps nearest to a pixel size: its own where the
// size is a listed ratio's.
const TGlyphBitmapSet& NearestBitmapSet(int pixelSize)
{
    const TGlyphBitmapSet* nearest = &kGlyphBitmapSets[0];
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

// A font drawn from a set of the glyph bitmaps. A code the set lacks is
// drawn by the fallback font where there is one (the desktop's), else as a
// question mark.
std::unique_ptr<TGlyphFont> MakeBitmapFont(const TGlyphBitmapSet& set, std::unique_ptr<TGlyphFont> fallback)
{
    return std::make_unique<TGlyphFont>(
        kGlyphBitmapFamily, set.PixelSize, set.Height, set.Ascent,
        [&set, fallback = std::shared_ptr<TGlyphFont>(std::move(fallback))](char32_t code) {
            if (const TGlyphBitmap* bitmap = FindGlyph(set, code))
                return GlyphOf(set, *bitmap);
            if (fallback)
                return TGlyphFont::TGlyph(fallback->Glyph(code));
            const TGlyphBitmap* question = FindGlyph(set, U'?');
            return question ? GlyphOf(set, *question) : TGlyphFont::TGlyph{};
        });
}

// The set of a listed ratio, or none.
const TGlyphBitmapSet* ListedSet(double scale)
{
    for (const TGlyphBitmapSet& set : kGlyphBitmapSets)
        if (set.Ratio == scale)
            return &set;
    return nullptr;
}

// The font the window was laid out for, which the glyph bitmaps are made of.
bool IsWindowFont(const std::string& name, int points)
{
    return points == 8 && name == "MS Sans Serif";
}

}  // namespace

void SetGlyphFontMaker(TGlyphFontMaker maker) { Maker() = std::move(maker); }

// The window's font at a listed ratio is drawn from the glyph bitmaps, the
// same in every build; the desktop draws any other font, and the window's at
// any other ratio, with its toolkit as before; without a toolkit every font
// is the window's at the nearest listed ratio.
TGlyphFont& TGlyphFont::For(const std::string& name, int points, double scale)
{
    static std::map<std::tuple<std::string, int, bool>, std::unique_ptr<TGlyphFont>> cache;
    const int pixelSize = FontPixelSize(points, scale);
    const TGlyphBitmapSet* listed = IsWindowFont(name, points) ? ListedSet(scale) : nullptr;
    std::unique_ptr<TGlyphFont>& entry = cache[{name, pixelSize, listed != nullptr}];
    if (!entry)
    {
        if (listed)
            entry = MakeBitmapFont(*listed, Maker() ? Maker()(name, pixelSize) : nullptr);
        else if (Maker())
            entry = Maker()(name, pixelSize);
        else
            entry = MakeBitmapFont(NearestBitmapSet(pixelSize), nullptr);
    }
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
