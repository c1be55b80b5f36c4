/*
 * Draws a glyph into a transparent image, finds its outermost inked columns and copies the alpha
 * between them into the mask. Only columns are trimmed; rows stay at full line height, so the
 * baseline is at the same row in each mask.
 */
#include "platform/GlyphRender.h"

#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>

TRenderedGlyph RenderGlyph(const QFont& font, const QFontMetrics& metrics, int height, int ascent, char32_t code)
{
    const QString text = QString::fromUcs4(&code, 1);
    TRenderedGlyph glyph;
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
        // The inner block destroys the painter, which ends the drawing before the pixels are read.
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(pad, ascent), text);
    }
    // These starting values are crossed, so an image without ink leaves them crossed and is
    // recognised as blank.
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
    // With pad 16 and ink in columns 15 to 22, Left is -1 and Width is 8.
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
