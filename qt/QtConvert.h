// Between the core's types and Qt's, for the desktop's side of the seams.
#pragma once

#include "canvas/Bitmap.h"
#include "canvas/Geometry.h"

#include <QImage>
#include <QRect>

inline QRect ToQRect(const TRect& r) { return {r.left(), r.top(), r.width(), r.height()}; }

// A read-only QImage over the bitmap's own pixels, no copy: valid while the
// bitmap lives and keeps its size.
inline QImage ImageView(const TBitmap& bitmap)
{
    return QImage(bitmap.bits(), bitmap.width(), bitmap.height(), bitmap.bytesPerLine(), QImage::Format_RGB32);
}
// The bitmap's pixels as a QImage of its own.
inline QImage ToQImage(const TBitmap& bitmap) { return ImageView(bitmap).copy(); }
