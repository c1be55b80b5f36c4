#include "platform/GlyphCache.h"

#include "platform/Font.h"
#include "platform/RasterOps.h"

#include <map>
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

std::unique_ptr<TGlyphFont> MakeFont(const std::string& name, int pixelSize)
{
    if (Maker())
        return Maker()(name, pixelSize);
    // No renderer at all: text takes no room and leaves no ink.
    return std::make_unique<TGlyphFont>(name, pixelSize, 0, 0, [](char32_t) { return TGlyphFont::TGlyph{}; });
}

}  // namespace

void SetGlyphFontMaker(TGlyphFontMaker maker) { Maker() = std::move(maker); }

TGlyphFont& TGlyphFont::For(const std::string& name, int points, double scale)
{
    static std::map<std::pair<std::string, int>, std::unique_ptr<TGlyphFont>> cache;
    const int pixelSize = FontPixelSize(points, scale);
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
