#include "qt/GlyphRender.h"

#include "qt/QtFont.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>

TGlyphFont::TGlyph RenderGlyph(const QFont& font, char32_t code)
{
    const QFontMetrics metrics(font);
    const int height = metrics.height();
    const int ascent = metrics.ascent();
    const QString text = QString::fromUcs4(&code, 1);
    TGlyphFont::TGlyph glyph;
    glyph.Advance = metrics.horizontalAdvance(text);
    if (height <= 0)
        return glyph;
    // Room on both sides for ink beyond the advance (negative bearings,
    // overhangs). On a transparent image alpha is the coverage, and Qt
    // never uses subpixel anti-aliasing on a non-opaque target.
    const int pad = height;
    QImage image(glyph.Advance + 2 * pad, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(pad, ascent), text);
    }
    int firstColumn = image.width();
    int lastColumn = -1;
    for (int y = 0; y < height; ++y)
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
    glyph.Coverage.resize(std::size_t(glyph.Width) * height);
    for (int y = 0; y < height; ++y)
    {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < glyph.Width; ++x)
            glyph.Coverage[std::size_t(y) * glyph.Width + x] = std::uint8_t(qAlpha(row[firstColumn + x]));
    }
    return glyph;
}

std::unique_ptr<TGlyphFont> MakeQtGlyphFont(const std::string& name, int pixelSize)
{
    // MakeQFont at one point per pixel and scale 1 would round 8 pt to 11 px
    // again; the pixel size is set as it is.
    QFont font = MakeQFont(name, 8);
    font.setPixelSize(pixelSize);
    const QFontMetrics metrics(font);
    return std::make_unique<TGlyphFont>(font.family().toStdString(), pixelSize, metrics.height(),
                                        metrics.ascent(), [font](char32_t code) { return RenderGlyph(font, code); });
}
