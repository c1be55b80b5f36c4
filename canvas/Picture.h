// What a canvas drew, taken off it: the bitmap, the recorded drawing when
// the canvas recorded, and a title. The picture writers write it as PNG, SVG
// or PDF; the page shows its pixels or hands its SVG over.
#pragma once

#include "canvas/Bitmap.h"
#include "canvas/DrawingRecord.h"

#include <optional>
#include <string>

class TCanvas;

struct TPicture {
    TBitmap Bitmap;                         // what PNG writes
    std::optional<TDrawingRecord> Drawing;  // what SVG and PDF write; absent when not recorded
    std::string Title;                      // UTF-8, the document's title in SVG and PDF (not drawn)
};

// The canvas's bitmap and, when it records, its drawing, taken from the
// canvas without a copy (TCanvas::TakeImage).
TPicture TakePictureOf(TCanvas& canvas, const std::string& title = {});
