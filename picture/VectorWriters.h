// A recorded drawing as an SVG or a PDF document of the drawing's size at
// 96 dpi: CSS pixels in SVG, points in PDF, so that a picture of 413 x 317
// pixels is 413 x 317 in either.
#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;
class TDrawingRecord;

// The SVG document: lines as paths, text as <text> in the installed font
// the bitmap was drawn with, then the generic sans-serif family.
QByteArray SvgOf(const TDrawingRecord& drawing, const QString& title);

// Writes the PDF document, its text in the font the bitmap was drawn with
// (embedded); false when it could not be written.
bool WritePdf(const TDrawingRecord& drawing, const QString& title, QIODevice& device);
