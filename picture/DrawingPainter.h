// A recorded drawing (platform/DrawingRecord.h) painted again with QPainter,
// onto whatever device the painter draws on: an SVG generator, a PDF writer.
#pragma once

#include <QFont>

class QPainter;
class TDrawingRecord;
struct TRecordedText;

// The Qt font a recorded text was drawn in: its family at its pixel size.
QFont RecordedFont(const TRecordedText& text);

// Paints the drawing with its top-left corner at the painter's origin, one
// unit of the painter per pixel of 96 dpi (a device pixel of the drawing
// divided by its scale). Lines become strokes over the very pixels the
// bitmap has (pixel (x, y) is the unit square at (x, y)), fills rectangles,
// and text text, at its baseline, in the font it was drawn in. The painter
// is left with the font of the first text.
void PaintDrawing(QPainter& painter, const TDrawingRecord& drawing);
