#include "picture/VectorWriters.h"

#include "picture/DrawingPainter.h"
#include "platform/DrawingRecord.h"
#include "platform/Font.h"

#include <QBuffer>
#include <QHash>
#include <QIODevice>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

namespace {

QSizeF SizeAt96Dpi(const TDrawingRecord& drawing) { return QSizeF(drawing.Size) / drawing.Scale; }

}  // namespace

QByteArray SvgOf(const TDrawingRecord& drawing, const QString& title)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const QSizeF size = SizeAt96Dpi(drawing);
    {
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setViewBox(QRectF(QPointF(0, 0), size));
        generator.setTitle(title);
        // The generator writes a font's family as it stands. A viewer has no
        // "MS Sans Serif", so the text names the installed font the bitmap
        // was drawn with, and then the generic family for a viewer without it.
        QHash<QString, QString> families;
        const TTextFont textFont = [&families](const QFont& drawn) {
            QFont font = drawn;
            QString& family = families[drawn.family()];
            if (family.isEmpty())
                family = InstalledFamily(drawn) + QStringLiteral(", sans-serif");
            font.setFamily(family);
            return font;
        };
        QPainter painter(&generator);
        PaintDrawing(painter, drawing, textFont);
    }
    // The generator gives a size only in millimetres, which a viewer rounds;
    // the picture is measured in CSS pixels, as the window's bitmap is.
    QByteArray svg = buffer.data();
    const qsizetype start = svg.indexOf("<svg");
    if (start >= 0)
        svg.insert(start + 4, QStringLiteral(" width=\"%1\" height=\"%2\"")
                                  .arg(size.width())
                                  .arg(size.height())
                                  .toUtf8());
    return svg;
}

bool WritePdf(const TDrawingRecord& drawing, const QString& title, QIODevice& device)
{
    QPdfWriter writer(&device);
    // One point of the page per pixel of 96 dpi.
    writer.setPageSize(QPageSize(SizeAt96Dpi(drawing), QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(72);
    writer.setTitle(title);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    PaintDrawing(painter, drawing, [](const QFont& drawn) { return drawn; });
    return painter.end();
}
