#include "picture/PictureFile.h"

#include "picture/PngWriter.h"
#include "picture/VectorWriters.h"
#include "platform/Canvas.h"

#include <QFile>
#include <QFileInfo>

#include <future>
#include <stdexcept>

TPicture PictureOf(const TCanvas& canvas, const QString& title)
{
    TPicture picture;
    picture.Bitmap = canvas.Image();
    if (const TDrawingRecord* drawing = canvas.Recording())
        picture.Drawing = *drawing;
    picture.Title = title;
    return picture;
}

bool WritePicture(const TPicture& picture, const QString& fileName)
{
    const std::optional<TPictureFormat> format = PictureFormatOf(fileName);
    if (!format)
        throw std::logic_error("not the name of a picture file: " + fileName.toStdString());
    if (IsVectorFormat(*format) && !picture.Drawing)
        throw std::logic_error("a vector picture of a drawing that was not recorded");

    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    bool written = false;
    switch (*format)
    {
    case TPictureFormat::Png: written = WritePng(picture.Bitmap, file); break;
    case TPictureFormat::Svg:
    {
        const QByteArray svg = SvgOf(*picture.Drawing, picture.Title);
        written = file.write(svg) == svg.size();
        break;
    }
    case TPictureFormat::Pdf: written = WritePdf(*picture.Drawing, picture.Title, file); break;
    }
    file.close();
    written = written && file.error() == QFileDevice::NoError;
    // Half a picture is no picture. Only a plain file is removed: a name that
    // leads elsewhere (a link, a device such as /dev/stdout) is left alone.
    if (!written)
    {
        const QFileInfo info(fileName);
        if (info.isFile() && !info.isSymLink())
            QFile::remove(fileName);
    }
    return written;
}

bool WritePicture(const TCanvas& canvas, const QString& fileName, const QString& title)
{
    return WritePicture(PictureOf(canvas, title), fileName);
}

std::vector<bool> WritePictures(const std::vector<std::pair<TPicture, QString>>& files)
{
    std::vector<std::future<bool>> pngs(files.size());
    std::size_t onThisThread = files.size();  // the last PNG, written here rather than waited for
    for (std::size_t i = 0; i < files.size(); ++i)
        if (PictureFormatOf(files[i].second) == TPictureFormat::Png)
        {
            if (onThisThread < files.size())
                pngs[onThisThread] = std::async(std::launch::async, [&files, onThisThread] {
                    return WritePicture(files[onThisThread].first, files[onThisThread].second);
                });
            onThisThread = i;
        }
    std::vector<bool> written(files.size());
    for (std::size_t i = 0; i < files.size(); ++i)
        if (!pngs[i].valid())
            written[i] = WritePicture(files[i].first, files[i].second);
    for (std::size_t i = 0; i < files.size(); ++i)
        if (pngs[i].valid())
            written[i] = pngs[i].get();
    return written;
}
