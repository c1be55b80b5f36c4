#include "picture/PictureFormat.h"

std::optional<TPictureFormat> PictureFormatOf(const QString& fileName)
{
    // What follows the last full stop of the file name (not of a folder).
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot < slash)
        return std::nullopt;
    const QStringView extension = QStringView(fileName).mid(dot + 1);
    if (extension.compare(QLatin1String("png"), Qt::CaseInsensitive) == 0)
        return TPictureFormat::Png;
    if (extension.compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0)
        return TPictureFormat::Svg;
    if (extension.compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0)
        return TPictureFormat::Pdf;
    return std::nullopt;
}
