#include "platform/GlyphCache.h"

#include "platform/Font.h"
#include "platform/RasterOps.h"

#include <QPainter>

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
    const QString text = QString::fromUcs4(&code, 1);
    TGlyph glyph;
    glyph.Advance = FMetrics.horizontalAdvance(text);
    if (Height <= 0)
        return glyph;
    // Room on both sides for ink beyond the advance (negative bearings,
    // overhangs). On a transparent image alpha is the coverage, and Qt
    // never uses subpixel anti-aliasing on a non-opaque target.
    const int pad = Height;
    QImage image(glyph.Advance + 2 * pad, Height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setFont(FFont);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(pad, Ascent), text);
    }
    int firstColumn = image.width();
    int lastColumn = -1;
    for (int y = 0; y < Height; ++y)
    {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(row[x]) != 0)
            {
                firstColumn = std::min(firstColumn, x);
                lastColumn = std::max(lastColumn, x);
            }
    }
    if (lastColumn < firstColumn)
        return glyph;  // a blank
    glyph.Left = firstColumn - pad;
    glyph.Width = lastColumn - firstColumn + 1;
    glyph.Coverage.resize(std::size_t(glyph.Width) * Height);
    for (int y = 0; y < Height; ++y)
    {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < glyph.Width; ++x)
            glyph.Coverage[std::size_t(y) * glyph.Width + x] = std::uint8_t(qAlpha(row[firstColumn + x]));
    }
    return glyph;
}
