// A recorded drawing (canvas/DrawingRecord.h) in the terms a vector format
// draws in: strokes with caps, joins and dashes, rectangles, text at its
// baseline. The SVG and the PDF writer both draw from these, so that both
// cover the very pixels of the bitmap, but for curves drawn between unrounded
// positions, which go through those.
//
// Coordinates stay the record's device pixels, pixel (x, y) the unit square
// at (x, y); a writer divides them by the drawing's scale for units of
// 96 dpi (CSS pixels in SVG, points in PDF).
#pragma once

#include <variant>
#include <vector>

struct TRecordedPath;
struct TRecordedText;

struct TVectorPoint {
    double X = 0;
    double Y = 0;
};

struct TVectorRect {
    double X = 0;
    double Y = 0;
    double Width = 0;
    double Height = 0;
};

// A stroke through Points with round joins. A solid stroke has square caps,
// reaching half its width past either end; a dashed one flat caps.
struct TVectorStroke {
    std::vector<TVectorPoint> Points;  // at least two
    double Width = 1;
    bool SquareCaps = true;
    std::vector<double> Dashes;  // on and off lengths in turn; empty for a solid stroke
    double DashOffset = 0;       // how far into the pattern the stroke starts
};

// What a recorded path paints: a square for a path of a single pixel (no
// direction for caps to reach along), else a stroke.
using TVectorPath = std::variant<TVectorRect, TVectorStroke>;
TVectorPath VectorPathOf(const TRecordedPath& path);

// Where a recorded text's baseline starts: Ascent below its top-left corner.
TVectorPoint BaselineOf(const TRecordedText& text);
