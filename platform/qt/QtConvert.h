// Between the core's types and Qt's, for the desktop's side of the seams.
#pragma once

#include "platform/Bitmap.h"
#include "platform/Geometry.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <string>

inline QPoint ToQPoint(TPoint p) { return {p.x(), p.y()}; }
inline QSize ToQSize(TSize s) { return {s.width(), s.height()}; }
inline QRect ToQRect(const TRect& r) { return {r.left(), r.top(), r.width(), r.height()}; }
inline TPoint FromQPoint(QPoint p) { return {p.x(), p.y()}; }
inline TSize FromQSize(QSize s) { return {s.width(), s.height()}; }
inline TRect FromQRect(const QRect& r) { return {r.left(), r.top(), r.width(), r.height()}; }

inline QString ToQString(const std::string& text) { return QString::fromStdString(text); }

// A QImage over the bitmap's own pixels, no copy: valid while the bitmap
// lives and keeps its size. A painter on the view of a bitmap that is not
// const paints into the bitmap itself.
inline QImage ImageView(const TBitmap& bitmap)
{
    return QImage(bitmap.bits(), bitmap.width(), bitmap.height(), bitmap.bytesPerLine(), QImage::Format_RGB32);
}
inline QImage ImageView(TBitmap& bitmap)
{
    return QImage(bitmap.bits(), bitmap.width(), bitmap.height(), bitmap.bytesPerLine(), QImage::Format_RGB32);
}
// The bitmap's pixels as a QImage of its own.
inline QImage ToQImage(const TBitmap& bitmap) { return ImageView(bitmap).copy(); }
