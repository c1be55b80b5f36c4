#include "picture/DrawingPainter.h"

#include "platform/DrawingRecord.h"
#include "platform/RasterOps.h"
#include "platform/qt/QtConvert.h"

#include <QList>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The on and off runs of a dashed style, in pixels along the major axis,
// from the canvas's own pattern.
QList<int> DashRuns(TPenStyle style)
{
    const raster::TDashPattern pattern = raster::DashPatternOf(style);
    QList<int> runs;
    bool on = true;
    int run = 0;
    for (int k = 0; k < pattern.Period; ++k)
    {
        const bool paints = pattern.Paints(k);
        if (paints != on)
        {
            runs.push_back(run);
            run = 0;
            on = paints;
        }
        ++run;
    }
    runs.push_back(run);
    return runs;
}

void PaintPath(QPainter& painter, const TRecordedPath& path)
{
    const int width = path.Width;
    // The canvas paints a width x width square around each pixel of the
    // line, the extra row and column of an even width above and to the
    // left: its centre lies this far right of and below the pixel's corner.
    const qreal centre = width / 2.0 - width / 2;
    const QColor color = QColor::fromRgb(path.Color);
    const TPoint& first = path.Points.front();
    bool onePixel = true;
    for (const TPoint& point : path.Points)
        onePixel = onePixel && point == first;
    if (onePixel)
    {
        painter.fillRect(QRectF(first.x() + centre - width / 2.0, first.y() + centre - width / 2.0, width, width),
                         color);
        return;
    }

    // Square caps reach half the width past the end centres, so a solid
    // stroke covers its first and its last pixel whole.
    QPen pen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin);
    QPointF start(first.x() + centre, first.y() + centre);
    QPointF end(path.Points.back().x() + centre, path.Points.back().y() + centre);
    if (path.Style != psSolid)
    {
        // A dashed path is a single segment. Flat caps, on which viewers
        // agree for dashes, and the stroke lengthened by half a step at either
        // end: a dash of k pixels is then k steps long. The pattern counts
        // steps along the major axis; along the line a step is longer by the
        // ratio of the line's length to its steps.
        const QPointF along = end - start;
        const qreal steps = std::max(std::abs(along.x()), std::abs(along.y()));
        const qreal stepLength = std::hypot(along.x(), along.y()) / steps;
        start -= along / steps / 2;
        end += along / steps / 2;
        QList<qreal> pattern;
        for (const int run : DashRuns(path.Style))
            pattern.push_back(run * stepLength);
        pen.setCapStyle(Qt::FlatCap);
        pen.setDashPattern(pattern);
        pen.setDashOffset(qreal(path.DashPhase) * stepLength);
    }
    QPainterPath stroke(start);
    for (std::size_t i = 1; i + 1 < path.Points.size(); ++i)
        stroke.lineTo(path.Points[i].x() + centre, path.Points[i].y() + centre);
    stroke.lineTo(end);

    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(stroke);
}

void PaintText(QPainter& painter, const TRecordedText& text)
{
    painter.fillRect(ToQRect(text.Box), QColor::fromRgb(text.Background));
    painter.setFont(RecordedFont(text));
    painter.setPen(QColor::fromRgb(text.Ink));
    painter.drawText(QPointF(text.At.x(), text.At.y() + text.Ascent), QString::fromStdString(text.Text));
}

}  // namespace

QFont RecordedFont(const TRecordedText& text)
{
    QFont font(QString::fromStdString(text.Family));
    font.setPixelSize(text.PixelSize);
    return font;
}

void PaintDrawing(QPainter& painter, const TDrawingRecord& drawing)
{
    // An SVG generator names the painter's font on every element it writes,
    // the last one after the painter's state is restored too, and the
    // default font is no installed font: the painter keeps the text's.
    for (const TDrawingOperation& operation : drawing.Operations)
        if (const auto* text = std::get_if<TRecordedText>(&operation))
        {
            painter.setFont(RecordedFont(*text));
            break;
        }
    painter.save();
    painter.scale(1 / drawing.Scale, 1 / drawing.Scale);
    painter.fillRect(QRect(QPoint(0, 0), ToQSize(drawing.Size)), QColor::fromRgb(drawing.Background));
    for (const TDrawingOperation& operation : drawing.Operations)
    {
        if (const auto* path = std::get_if<TRecordedPath>(&operation))
            PaintPath(painter, *path);
        else if (const auto* fill = std::get_if<TRecordedFill>(&operation))
            painter.fillRect(ToQRect(fill->Rect), QColor::fromRgb(fill->Color));
        else if (const auto* text = std::get_if<TRecordedText>(&operation))
            PaintText(painter, *text);
    }
    painter.restore();
}
