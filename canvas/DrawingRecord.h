// What a canvas was asked to draw, kept as drawing operations rather than
// pixels, so that a picture can be written again at any resolution (SVG, PDF)
// with lines as paths and text as text.
//
// Coordinates are the canvas's own: device pixels, pixel (x, y) covering
// [x, x + 1) x [y, y + 1). The operations are exactly what reached the
// bitmap: lines cut to their visible pixels, fills cut to the bitmap, and
// nothing that a later fill of the whole bitmap covered.
#pragma once

#include "canvas/Color.h"
#include "canvas/Geometry.h"
#include "canvas/Pen.h"

#include <string>

#include <cstdint>
#include <variant>
#include <vector>

// Joined line segments in one pen. The stroke runs through the centres of
// the pen's squares at Points (for a pen of width w, the square of w x w
// pixels that the canvas paints around each pixel of the line) and covers
// the first and the last square whole: the pixels of a line from its first
// painted pixel to its last, through the end points of the segments between.
//
// A solid path whose lines were all drawn whole (nothing cut off by the
// bitmap's edge) between unrounded positions (TCanvas::LineTo with exact
// positions) also keeps those: Through, one for each of Points, the pixel
// positions before rounding. A vector picture draws the stroke through them.
struct TRecordedPath {
    std::vector<TPoint> Points;  // at least two; equal for a single pixel
    TRgb Color = 0;
    TPenStyle Style = psSolid;   // psSolid or one of the dashed styles
    int Width = 1;
    // The dash pattern counted from the line's start point: the steps that
    // lay before its first visible pixel. A dashed path is a single segment,
    // since the canvas starts the pattern afresh at each line.
    std::int64_t DashPhase = 0;
    std::vector<TPointF> Through;  // empty, or as many as Points
};

// [Rect] filled with a colour.
struct TRecordedFill {
    TRect Rect;
    TRgb Color = 0;
};

// A line of text: its box filled with the background colour, the text in ink
// over it, the baseline Ascent pixels below the top-left corner At.
struct TRecordedText {
    TPoint At;
    std::string Text;    // UTF-8
    std::string Family;  // the font family the glyphs were drawn from
    int PixelSize = 0;   // of the font, in device pixels
    int Ascent = 0;
    TRect Box;       // the opaque box, cut to the bitmap
    TRgb Ink = 0;
    TRgb Background = 0;
};

using TDrawingOperation = std::variant<TRecordedPath, TRecordedFill, TRecordedText>;

class TDrawingRecord {
public:
    TDrawingRecord() = default;
    TDrawingRecord(TSize size, double scale, TRgb background)
        : Size(size), Scale(scale), Background(background)
    {}

    // Places another drawing here with its top-left corner at offset: its
    // background as a fill of its area, then its operations moved there.
    void Place(const TDrawingRecord& drawing, TPoint offset);

    TSize Size;          // device pixels
    double Scale = 1;     // device pixels per pixel of 96 dpi
    TRgb Background = 0; // the whole picture, under every operation
    std::vector<TDrawingOperation> Operations;
};
