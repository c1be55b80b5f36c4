#include "picture/VectorWriters.h"

#include "picture/DrawingPainter.h"
#include "platform/DrawingRecord.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtFont.h"

#include <QBuffer>
#include <QIODevice>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSet>
#include <QSvgGenerator>

namespace {

QSizeF SizeAt96Dpi(const TDrawingRecord& drawing) { return QSizeF(ToQSize(drawing.Size)) / drawing.Scale; }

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
        QPainter painter(&generator);
        PaintDrawing(painter, drawing);
    }
    QByteArray svg = buffer.data();
    // The generator gives a size only in millimetres, which a viewer rounds;
    // the picture is measured in CSS pixels, as the window's bitmap is.
    const qsizetype start = svg.indexOf("<svg");
    if (start >= 0)
        svg.insert(start + 4, QStringLiteral(" width=\"%1\" height=\"%2\"")
                                  .arg(size.width())
                                  .arg(size.height())
                                  .toUtf8());
    // The generator names a font by the family asked for. The text is to name
    // the installed font that the bitmap was drawn with (the one Qt found for
    // that family), then the generic family for a viewer without it. Laid out
    // in a font of such a name, the text would cost Qt a second font to find.
    QSet<QString> replaced;
    for (const TDrawingOperation& operation : drawing.Operations)
        if (const auto* text = std::get_if<TRecordedText>(&operation);
            text && !replaced.contains(QString::fromStdString(text->Family)))
        {
            const QString family = QString::fromStdString(text->Family);
            replaced.insert(family);
            svg.replace(QStringLiteral("font-family=\"%1\"").arg(family.toHtmlEscaped()).toUtf8(),
                        QStringLiteral("font-family=\"%1, sans-serif\"")
                            .arg(InstalledFamily(RecordedFont(*text)).toHtmlEscaped())
                            .toUtf8());
        }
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
    PaintDrawing(painter, drawing);
    return painter.end();
}
