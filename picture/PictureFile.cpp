#include "picture/PictureFile.h"

#include "picture/PngWriter.h"
#include "picture/VectorWriters.h"
#include "platform/Canvas.h"
#include "platform/qt/QtConvert.h"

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
    case TPictureFormat::Png: written = WritePng(ImageView(picture.Bitmap), file); break;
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
    // Every file but the last on a thread of its own; the last is written
    // here rather than waited for. Painting onto an image, an SVG generator
    // or a PDF writer, text included, is allowed on any thread (each thread
    // loads the fonts it lays text out in).
    std::vector<std::future<bool>> others;
    for (std::size_t i = 0; i + 1 < files.size(); ++i)
        others.push_back(std::async(std::launch::async, [&file = files[i]] { return WritePicture(file.first, file.second); }));
    std::vector<bool> written(files.size());
    if (!files.empty())
        written.back() = WritePicture(files.back().first, files.back().second);
    for (std::size_t i = 0; i < others.size(); ++i)
        written[i] = others[i].get();
    return written;
}
