#include "canvas/Canvas.h"

#include "canvas/GlyphCache.h"
#include "canvas/LineWalk.h"
#include "canvas/RasterOps.h"
#include "utf8/Utf8.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

using namespace raster;

// ---------------------------------------------------------------------------
// Text

TGlyphFont& TCanvas::CurrentGlyphFont() const
{
    if (!FGlyphFont || FGlyphFontSize != Font.Size || FGlyphFontName != Font.Name)
    {
        FGlyphFont = &TGlyphFont::For(Font.Name, Font.Size, FScale);
        FGlyphFontName = Font.Name;
        FGlyphFontSize = Font.Size;
    }
    return *FGlyphFont;
}

// ---------------------------------------------------------------------------
// The canvas

TCanvas::TCanvas(int width, int height, double scale)
    : FSize(std::max(width, 0), std::max(height, 0)), FScale(scale > 0 ? scale : 1)
{
    FUniform = true;
    FUniformRgb = ColorToRgb(clWhite);
}

// A canvas that shows one colour all over needs no pixels: they are made on
// the first drawing that is not a fill of the whole bitmap. A program that
// starts with two blank plots so keeps a megabyte off its start-up.
void TCanvas::MakePixels() const
{
    FImage = TBitmap(FSize.width(), FSize.height(), FUniformRgb);
}

const TBitmap& TCanvas::Image() const
{
    if (FImage.isNull() && !FSize.isEmpty())
        MakePixels();
    return FImage;
}

TBitmap TCanvas::TakeImage()
{
    Image();
    TBitmap image = std::move(FImage);
    FImage = TBitmap();
    FUniform = true;
    return image;
}

TRgb TCanvas::Pixel(int x, int y) const
{
    return FImage.isNull() ? FUniformRgb : FImage.pixel(x, y);
}

unsigned char* TCanvas::Bits()
{
    if (FImage.isNull())
        MakePixels();
    return FImage.bits();
}

void TCanvas::Changed(const TRect& rect)
{
    if (OnChange)
        OnChange(rect);
}

void TCanvas::MoveTo(std::int32_t x, std::int32_t y)
{
    FPenPos = TPoint(x, y);
    FPenPosExact.reset();
}

void TCanvas::MoveTo(std::int32_t x, std::int32_t y, TPointF exact)
{
    FPenPos = TPoint(x, y);
    FPenPosExact = exact;
}

void TCanvas::LineTo(std::int32_t x, std::int32_t y, TPointF exact)
{
    FNextExact = exact;
    LineTo(x, y);
}

void TCanvas::LineTo(std::int32_t x, std::int32_t y)
{
    const TPoint from = FPenPos;
    const TPoint to(x, y);
    FPenPos = to;
    const std::optional<TPointF> fromExact = FPenPosExact;
    FPenPosExact = std::exchange(FNextExact, std::nullopt);
    if (FSize.isEmpty() || Pen.Style == psClear)
        return;
    const TRasterMasks masks = MasksFor(Pen.Mode, ColorToRgb(Pen.Color));
    if (masks.ChangesNothing())
        return;
    if (FRecord)
        RecordLine(from, to, masks.Keep, masks.Flip, fromExact ? &*fromExact : nullptr,
                   FPenPosExact ? &*FPenPosExact : nullptr);
    if (Pen.Width > 1)
    {
        DrawWideLine(from, to, masks.Keep, masks.Flip, Pen.Width);
        return;
    }

    // The dash pattern starts afresh at each line and is counted in steps
    // from its start point, visible or not.
    const TDashPattern dashes = DashPatternOf(Pen.Style);
    unsigned char* const bits = Bits();
    const std::ptrdiff_t stride = FImage.bytesPerLine();
    if (dashes.Period == 0 && (from.x() == to.x() || from.y() == to.y()))
    {
        PaintAxisLine(from, to, masks.Keep, masks.Flip, bits, stride);
        return;
    }
    // A line runs monotonically in x and in y, so its first and last painted
    // pixels span the changed rectangle.
    TPoint firstPainted, lastPainted;
    bool painted = false;
    WalkLine(from, to, TWindow{0, Width() - 1, 0, Height() - 1},
             [&](std::int64_t step, std::int64_t px, std::int64_t py) {
                 if (!dashes.Paints(step))
                     return;
                 ApplyMasks(*PixelAt(bits, stride, px, py), masks);
                 lastPainted = TPoint(int(px), int(py));
                 if (!painted)
                     firstPainted = lastPainted;
                 painted = true;
             });
    if (!painted)
        return;
    FUniform = false;
    Changed(TRect(TPoint(std::min(firstPainted.x(), lastPainted.x()), std::min(firstPainted.y(), lastPainted.y())),
                  TPoint(std::max(firstPainted.x(), lastPainted.x()), std::max(firstPainted.y(), lastPainted.y()))));
}

// Grid lines, ticks and the cursor line run along a row or a column: their
// pixels are the run from the start point towards the end point, end point
// left out, and they are painted without the general walk.
void TCanvas::PaintAxisLine(TPoint from, TPoint to, std::uint32_t keep, std::uint32_t flip, unsigned char* bits,
                            std::ptrdiff_t stride)
{
    const TRasterMasks masks{keep, flip};
    const bool horizontal = from.y() == to.y();
    const std::int64_t a0 = horizontal ? from.x() : from.y();
    const std::int64_t a1 = horizontal ? to.x() : to.y();
    if (a0 == a1)
        return;
    // The painted steps, as an increasing range.
    std::int64_t first = a0 < a1 ? a0 : a1 + 1;
    std::int64_t last = a0 < a1 ? a1 - 1 : a0;
    const std::int64_t fixed = horizontal ? from.y() : from.x();
    const std::int64_t along = horizontal ? Width() : Height();
    const std::int64_t across = horizontal ? Height() : Width();
    if (fixed < 0 || fixed >= across)
        return;
    first = std::max<std::int64_t>(first, 0);
    last = std::min<std::int64_t>(last, along - 1);
    if (first > last)
        return;
    if (horizontal)
    {
        std::uint32_t* pixel = PixelAt(bits, stride, first, fixed);
        for (std::int64_t i = first; i <= last; ++i, ++pixel)
            ApplyMasks(*pixel, masks);
        FUniform = false;
        Changed(TRect(int(first), int(fixed), int(last - first + 1), 1));
    }
    else
    {
        unsigned char* row = bits + first * stride;
        for (std::int64_t i = first; i <= last; ++i, row += stride)
            ApplyMasks(reinterpret_cast<std::uint32_t*>(row)[fixed], masks);
        FUniform = false;
        Changed(TRect(int(fixed), int(first), 1, int(last - first + 1)));
    }
}

// A wide pen paints a width x width square centred on each pixel of the thin
// line; for an even width the extra row and column lie above and to the left.
// Dashed styles draw solid when wider than one pixel, as classic wide pens do.
// The squares overlap, so they are first gathered into a coverage mask: each
// pixel is painted once, and a not-xor pen drawn twice still gives every
// pixel back.
void TCanvas::DrawWideLine(TPoint from, TPoint to, std::uint32_t keep, std::uint32_t flip, int width)
{
    const int before = width / 2;
    const int after = width - 1 - before;
    // Centres whose square reaches into the bitmap.
    std::vector<TPoint> centres;
    WalkLine(from, to, TWindow{-after, Width() - 1 + std::int64_t(before), -after, Height() - 1 + std::int64_t(before)},
             [&](std::int64_t, std::int64_t cx, std::int64_t cy) { centres.emplace_back(int(cx), int(cy)); });
    if (centres.empty())
        return;
    // The line is monotonic, so the end squares span all of them.
    const TPoint& a = centres.front();
    const TPoint& b = centres.back();
    const TRect box = ClipToImage(std::int64_t(std::min(a.x(), b.x())) - before, std::int64_t(std::min(a.y(), b.y())) - before,
                                  std::int64_t(std::max(a.x(), b.x())) + after + 1,
                                  std::int64_t(std::max(a.y(), b.y())) + after + 1, FSize);
    if (box.isEmpty())
        return;

    std::vector<std::uint8_t> covered(std::size_t(box.width()) * box.height(), 0);
    for (const TPoint& c : centres)
    {
        const int x0 = std::max(c.x() - before, box.left());
        const int x1 = std::min(c.x() + after, box.right());
        const int y0 = std::max(c.y() - before, box.top());
        const int y1 = std::min(c.y() + after, box.bottom());
        for (int y = y0; y <= y1; ++y)
            std::memset(&covered[std::size_t(y - box.top()) * box.width() + (x0 - box.left())], 1, std::size_t(x1 - x0 + 1));
    }
    const TRasterMasks masks{keep, flip};
    unsigned char* const bits = Bits();
    const std::ptrdiff_t stride = FImage.bytesPerLine();
    for (int y = 0; y < box.height(); ++y)
    {
        std::uint32_t* row = PixelAt(bits, stride, box.left(), box.top() + y);
        const std::uint8_t* mask = &covered[std::size_t(y) * box.width()];
        for (int x = 0; x < box.width(); ++x)
            if (mask[x])
                ApplyMasks(row[x], masks);
    }
    FUniform = false;
    Changed(box);
}

void TCanvas::FillRect(const TRect& rect)
{
    // TRect's right and bottom are inclusive, ours exclusive; 64 bits because
    // right() + 1 may not fit an int.
    const TRect clipped = ClipToImage(rect.left(), rect.top(), std::int64_t(rect.right()) + 1,
                                      std::int64_t(rect.bottom()) + 1, FSize);
    FillRect(clipped.left(), clipped.top(), clipped.left() + clipped.width(), clipped.top() + clipped.height());
}

void TCanvas::FillRect(int left, int top, int right, int bottom)
{
    const TRect clipped = ClipToImage(left, top, right, bottom, FSize);
    if (clipped.isEmpty())
        return;
    const TRgb rgb = ColorToRgb(Brush.Color);
    // Redrawing a frame starts with a fill of the whole background, usually
    // over a background of that very colour.
    if (FUniform && rgb == FUniformRgb)
        return;
    if (clipped == TRect(TPoint(0, 0), FSize))
    {
        if (!FImage.isNull())
            FImage.fill(rgb);
        FUniform = true;
        FUniformRgb = rgb;
        if (FRecord)
        {
            FRecord->Operations.clear();
            FRecord->Background = rgb;
        }
    }
    else
    {
        FillClipped(clipped, rgb);
        FUniform = false;
        if (FRecord)
            FRecord->Operations.emplace_back(std::in_place_type<TRecordedFill>, TRecordedFill{clipped, rgb});
    }
    Changed(clipped);
}

void TCanvas::FillClipped(const TRect& clipped, TRgb rgb)
{
    unsigned char* const bits = Bits();
    const std::ptrdiff_t stride = FImage.bytesPerLine();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        std::fill_n(PixelAt(bits, stride, clipped.left(), y), clipped.width(), rgb);
}

// Glyphs are clipped to the opaque rectangle: ink that reaches past the
// first glyph's left edge or the last one's advance is cut off, so the
// rectangle of TextWidth x TextHeight is all that a label ever touches.
void TCanvas::TextOut(int x, int y, std::string_view text)
{
    TGlyphFont& font = CurrentGlyphFont();
    std::vector<const TGlyphFont::TGlyph*> glyphs;
    std::int64_t width = 0;
    ForEachCodePoint(text, [&](char32_t code) {
        const TGlyphFont::TGlyph& glyph = font.Glyph(code);
        glyphs.push_back(&glyph);
        width += glyph.Advance;
    });
    const TRect box = ClipToImage(x, y, x + width, std::int64_t(y) + font.Height, FSize);
    if (box.isEmpty())
        return;

    const TRgb background = ColorToRgb(Brush.Color);
    FillClipped(box, background);
    const TRgb ink = ColorToRgb(Font.Color);
    if (FRecord)
        FRecord->Operations.emplace_back(std::in_place_type<TRecordedText>,
                                         TRecordedText{TPoint(x, y), std::string(text), font.Family(), font.PixelSize(), font.Ascent, box, ink, background});
    unsigned char* const bits = Bits();
    const std::ptrdiff_t stride = FImage.bytesPerLine();
    const int rowFirst = box.top() - y;
    const int rowEnd = box.bottom() + 1 - y;
    std::int64_t penX = x;
    for (const TGlyphFont::TGlyph* glyph : glyphs)
    {
        const std::int64_t glyphX = penX + glyph->Left;
        penX += glyph->Advance;
        const std::int64_t columnFirst = std::max<std::int64_t>(box.left() - glyphX, 0);
        const std::int64_t columnEnd = std::min<std::int64_t>(box.right() + 1 - glyphX, glyph->Width);
        if (columnFirst >= columnEnd)
            continue;
        const TRgb* tint = glyph->TintFor(ink, background);
        for (int row = rowFirst; row < rowEnd; ++row)
        {
            std::uint32_t* pixel = PixelAt(bits, stride, glyphX + columnFirst, std::int64_t(y) + row);
            const std::size_t rowStart = std::size_t(row) * glyph->Width;
            const std::uint8_t* coverage = glyph->Coverage.data() + rowStart;
            const TRgb* tinted = tint + rowStart;
            // The box was just filled with the background, and a tinted pixel
            // of no coverage is the background itself, so a background pixel
            // simply takes the tint: no branch on the coverage, which half the
            // pixels of a glyph have and half have not. Only where a
            // neighbour's ink already lies is the glyph blended over it.
            for (std::int64_t column = columnFirst; column < columnEnd; ++column, ++pixel)
            {
                const std::uint32_t under = *pixel;
                if (__builtin_expect(under == background, 1))
                    *pixel = tinted[column];
                else if (const std::uint8_t alpha = coverage[column])
                    *pixel = Blend(under, ink, alpha);
            }
        }
    }
    FUniform = false;
    Changed(box);
}

int TCanvas::TextWidth(std::string_view text) const
{
    TGlyphFont& font = CurrentGlyphFont();
    std::int64_t width = 0;
    ForEachCodePoint(text, [&](char32_t code) { width += font.Glyph(code).Advance; });
    return int(std::min<std::int64_t>(width, INT_MAX));
}

int TCanvas::TextHeight(std::string_view) const { return CurrentGlyphFont().Height; }

std::unique_ptr<TCanvas> MakeControlCanvas(TSize size, double ratio, const TCanvas* previous)
{
    auto canvas = std::make_unique<TCanvas>(int(std::lround(size.width() * ratio)),
                                            int(std::lround(size.height() * ratio)), ratio);
    if (previous)
        canvas->ContinueFrom(*previous);
    return canvas;
}
