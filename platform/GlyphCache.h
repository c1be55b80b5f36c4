// The glyph cache behind TCanvas::TextOut.
//
// Labels are short and many: a redraw writes a few dozen of them, which a
// QPainter per label would make the dearest part of the redraw. So each glyph
// of a font is rendered once, with QPainter, into an 8-bit coverage mask one
// text line high (GlyphRender.h), and text is drawn by blending the masks
// straight into the bitmap. Widths are sums of the cached advances, so
// TextWidth is exactly the width that TextOut paints (no kerning). The cache
// lives as long as the program; everything runs on the UI thread.
#pragma once

#include "platform/GlyphRender.h"

#include <QFont>
#include <QFontMetrics>
#include <QRgb>
#include <QString>
#include <QtGlobal>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

class TGlyphFont {
public:
    // Advance, Left, Width and Coverage as RenderGlyph (GlyphRender.h) made them.
    struct TGlyph : TRenderedGlyph {
        // The glyph's pixels blended from bg to ink, kept for the colours
        // last asked for: labels are always the same ink on the same
        // background, so a label costs a copy of pixels, not a blend of each.
        const QRgb* TintFor(QRgb ink, QRgb bg) const;

    private:
        mutable std::vector<QRgb> FTint;
        mutable QRgb FTintInk = 0;
        mutable QRgb FTintBg = 0;
    };

    explicit TGlyphFont(const QFont& font);

    // The cached font of a name and size in points, drawn at scale device
    // pixels per pixel of 96 dpi; made on first use, kept for the program's life.
    static TGlyphFont& For(const QString& name, int points, qreal scale);

    const TGlyph& Glyph(char32_t code);
    // The font the glyphs are drawn with.
    const QFont& Font() const { return FFont; }

    const int Height;  // of the text line, rows of every mask
    const int Ascent;

private:
    TGlyph Render(char32_t code) const;

    QFont FFont;
    QFontMetrics FMetrics;
    std::array<const TGlyph*, 128> FAscii{};
    std::unordered_map<char32_t, TGlyph> FGlyphs;
};

// Calls f with each code point of the text; a lone surrogate stands for itself.
template <class F> void ForEachCodePoint(const QString& text, F&& f)
{
    const QChar* chars = text.constData();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i)
    {
        if (chars[i].isHighSurrogate() && i + 1 < size && chars[i + 1].isLowSurrogate())
        {
            f(QChar::surrogateToUcs4(chars[i], chars[i + 1]));
            ++i;
        }
        else
            f(char32_t(chars[i].unicode()));
    }
}
