// A drawing surface: a bitmap with a pen, a brush and a font.
//
// The bitmap (TBitmap, RGB32) is the truth: every operation writes its pixels
// directly, so what tests read back is exactly what the screen shows. Lines
// are rasterised here rather than by a toolkit's painter, because the plot needs
// pixel-exact lines with the end point left out, a not-XOR pen that gives
// every pixel back when applied twice, and clipping before rasterising (a
// segment towards a point a billion columns away costs only its visible part).
#pragma once

#include "canvas/Bitmap.h"
#include "canvas/Brush.h"
#include "canvas/Color.h"
#include "canvas/DrawingRecord.h"
#include "canvas/Font.h"
#include "canvas/Geometry.h"
#include "canvas/Pen.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class TGlyphFont;

class TCanvas {
public:
    // scale: device pixels per pixel of 96 dpi. The bitmap is width x height
    // device pixels; only text is drawn larger by the scale, since a line is
    // one device pixel wide whatever the scale.
    TCanvas(int width, int height, double scale = 1);

    int Width() const { return FSize.width(); }
    int Height() const { return FSize.height(); }
    double Scale() const { return FScale; }
    // The bitmap; a canvas of one colour makes its pixels only when asked.
    const TBitmap& Image() const;
    TRgb Pixel(int x, int y) const;
    // True while the canvas is one colour all over and has made no pixels.
    bool IsBlank(TRgb& colour) const
    {
        colour = FUniformRgb;
        return FImage.isNull();
    }

    TPen Pen;
    TBrush Brush;
    TFont Font;

    // Lines in the pen; the end point is not painted. Coordinates may lie far
    // outside the bitmap; only the visible pixels cost anything.
    void MoveTo(std::int32_t x, std::int32_t y);
    void LineTo(std::int32_t x, std::int32_t y);
    // The same, with the unrounded position that (x, y) was rounded from: the
    // pixels are the same, and a recording draws a line between two such
    // positions through them (a curve is then smooth at any zoom).
    void MoveTo(std::int32_t x, std::int32_t y, TPointF exact);
    void LineTo(std::int32_t x, std::int32_t y, TPointF exact);
    TPoint PenPos() const { return FPenPos; }

    // Fills [left, right) x [top, bottom) with the brush colour.
    void FillRect(const TRect& rect);
    void FillRect(int left, int top, int right, int bottom);

    // Writes text with its top-left corner at (x, y), painted opaque: the
    // rectangle TextWidth x TextHeight is first filled with the brush colour.
    // Texts are UTF-8.
    void TextOut(int x, int y, std::string_view text);
    int TextWidth(std::string_view text) const;
    int TextHeight(std::string_view text) const;

    // Called with the changed rectangle after every drawing operation, so a
    // control that shows the bitmap can repaint it.
    std::function<void(const TRect&)> OnChange;

    // From StartRecording on, the canvas also keeps what it is asked to draw
    // (DrawingRecord.h), over the colour of its last fill of the whole bitmap
    // (what was drawn on the bitmap before is not in the record); a later
    // fill of the whole bitmap starts the record afresh. A line whose pixels
    // depend on the pixels under it (a not-xor pen, say) has no colour of its
    // own and is left out: the plots draw only their cursor line so, and take
    // it back. Text is kept whole where the bitmap cut its box. A canvas that
    // is not recording keeps nothing, at the cost of one test per operation.
    void StartRecording();
    // Takes the pen, the brush, the font and a recording on from the canvas
    // this one replaces (at another size or ratio); the record starts afresh.
    void ContinueFrom(const TCanvas& previous);
    void StopRecording() { FRecord.reset(); }
    // The record; null when the canvas is not recording.
    const TDrawingRecord* Recording() const { return FRecord.get(); }

    // Hand the bitmap and the record over without a copy, for a picture that
    // outlives its canvas: the canvas is left blank in the colour of its last
    // fill of the whole bitmap, and no longer records.
    TBitmap TakeImage();
    std::unique_ptr<TDrawingRecord> TakeRecording();

private:
    // The cached glyphs of the current font (GlyphCache.h); shared by all canvases.
    TGlyphFont& CurrentGlyphFont() const;

    void FillClipped(const TRect& clipped, TRgb rgb);
    void DrawWideLine(TPoint from, TPoint to, std::uint32_t keep, std::uint32_t flip, int width);
    void PaintAxisLine(TPoint from, TPoint to, std::uint32_t keep, std::uint32_t flip, unsigned char* bits,
                       std::ptrdiff_t stride);
    void Changed(const TRect& rect);
    void RecordLine(TPoint from, TPoint to, std::uint32_t keep, std::uint32_t flip, const TPointF* fromExact,
                    const TPointF* toExact);

    void MakePixels() const;
    unsigned char* Bits();

    TSize FSize;
    double FScale = 1;
    mutable TBitmap FImage;  // null until the first drawing that needs pixels
    TPoint FPenPos;
    std::optional<TPointF> FPenPosExact;  // the unrounded pen position, when given
    std::optional<TPointF> FNextExact;    // LineTo's, on its way to the plain LineTo

    // The whole bitmap is known to hold the one pixel value FUniformRgb: set
    // by a fill of the whole bitmap, cleared by any other drawing. A fill in
    // that colour then changes nothing and costs nothing.
    bool FUniform = false;
    TRgb FUniformRgb = 0;

    // The glyph cache entry of Font.Name at Font.Size, found again only when
    // the font changes, so a label costs no font lookup.
    mutable TGlyphFont* FGlyphFont = nullptr;
    mutable std::string FGlyphFontName;
    mutable int FGlyphFontSize = 0;

    std::unique_ptr<TDrawingRecord> FRecord;
    // The last operation of the record is a solid path that ends at the end
    // point FRecordPathEnd of the last line: a line from there in the same
    // pen goes on with that path.
    bool FRecordPathOpen = false;
    TPoint FRecordPathEnd;
};

// The canvas of an image control of `size` pixels of 96 dpi at `ratio` device
// pixels per pixel: its bitmap that size in device pixels, rounded to whole
// pixels, taking the pen, the brush, the font and a recording on from
// `previous`, the canvas it replaces, when there is one.
std::unique_ptr<TCanvas> MakeControlCanvas(TSize size, double ratio, const TCanvas* previous = nullptr);
