#include "platform/GlyphCache.h"

#include "platform/Font.h"
#include "platform/GlyphRender.h"
#include "platform/RasterOps.h"

#include <cmath>
#include <map>
#include <memory>
#include <utility>

const QRgb* TGlyphFont::TGlyph::TintFor(QRgb ink, QRgb bg) const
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

TGlyphFont::TGlyphFont(const QFont& font)
    : Height(QFontMetrics(font).height()), Ascent(QFontMetrics(font).ascent()), FFont(font), FMetrics(font)
{}

TGlyphFont& TGlyphFont::For(const QString& name, int points, qreal scale)
{
    static std::map<std::pair<QString, int>, std::unique_ptr<TGlyphFont>> cache;
    const QFont font = MakeQFont(name, points, scale);
    std::unique_ptr<TGlyphFont>& entry = cache[{name, font.pixelSize()}];
    if (!entry)
        entry = std::make_unique<TGlyphFont>(font);
    return *entry;
}

const TGlyphFont::TGlyph& TGlyphFont::Glyph(char32_t code)
{
    if (code < FAscii.size() && FAscii[code])
        return *FAscii[code];
    auto found = FGlyphs.find(code);
    if (found == FGlyphs.end())
        found = FGlyphs.emplace(code, Render(code)).first;  // nodes never move
    if (code < FAscii.size())
        FAscii[code] = &found->second;
    return found->second;
}

TGlyphFont::TGlyph TGlyphFont::Render(char32_t code) const
{
    TGlyph glyph;
    static_cast<TRenderedGlyph&>(glyph) = RenderGlyph(FFont, FMetrics, Height, Ascent, code);
    return glyph;
}
