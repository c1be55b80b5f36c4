// Writing what a canvas drew: the format from the file name, the PNG's
// pixels kept exactly, vector pictures whose lines cover the canvas's very
// pixels (dashes and wide pens included), and no half-written file.
#include "picture/PictureFile.h"
#include "platform/qt/QtConvert.h"
#include "platform/Canvas.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

TEST(PictureFormat, ComesFromTheExtensionInAnyLetterCase)
{
    struct Row {
        const char* Name;
        std::optional<TPictureFormat> Format;
    };
    const Row rows[] = {
        {"plots.png", TPictureFormat::Png},
        {"/tmp/a.b/plots.SVG", TPictureFormat::Svg},
        {"report.Pdf", TPictureFormat::Pdf},
        {".svg", TPictureFormat::Svg},
        {"plots.png.gif", std::nullopt},
        {"plots", std::nullopt},
        {"dir.svg/plots", std::nullopt},
        {"plots.", std::nullopt},
        {"plots.pngx", std::nullopt},
    };
    for (const Row& row : rows)
        EXPECT_EQ(PictureFormatOf(row.Name), row.Format) << row.Name;
}

// A plot has a few dozen colours and is written with a palette; a picture of
// more colours than a palette holds keeps them all too.
TEST(PictureFile, PngKeepsEveryPixel)
{
    QTemporaryDir dir;
    for (const int colours : {40, 300})
    {
        TPicture picture;
        picture.Bitmap = TBitmap(colours, 3);
        for (int x = 0; x < colours; ++x)
            for (int y = 0; y < 3; ++y)
                picture.Bitmap.setPixel(x, y, qRgb(x % 256, x / 256, y));
        const QString file = dir.filePath(QStringLiteral("p.png"));
        ASSERT_TRUE(WritePicture(picture, file.toStdString())) << colours;
        EXPECT_TRUE(QImage(file).convertToFormat(QImage::Format_RGB32) == ToQImage(picture.Bitmap)) << colours;
    }
}

TEST(PictureFile, AFailedWriteIsReportedAndLeavesNoFile)
{
    QTemporaryDir dir;
    TCanvas canvas(30, 20);
    canvas.StartRecording();
    canvas.LineTo(29, 19);
    // A folder that does not exist: nothing can be begun.
    EXPECT_FALSE(WritePicture(canvas, dir.filePath(QStringLiteral("no/such/p.svg")).toStdString()));
    // A device that takes no data: the write fails after the file was
    // opened. A name that leads to a device is left as it is.
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    for (const char* extension : {"png", "svg", "pdf"})
    {
        const QString name = dir.filePath(QStringLiteral("full.") + QLatin1String(extension));
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), name));
        EXPECT_FALSE(WritePicture(canvas, name.toStdString())) << extension;
        EXPECT_TRUE(QFileInfo(name).isSymLink()) << extension;
    }
}

// An SVG file rendered with Qt's renderer, a PDF file with poppler's at 72
// dpi, a point a pixel.
QImage RenderedBack(const QString& file, int width, int height)
{
    if (file.endsWith(QLatin1String(".pdf")))
    {
        QProcess pdftoppm;
        pdftoppm.start(QStringLiteral("pdftoppm"), {"-r", "72", "-png", "-singlefile", file, file});
        if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitCode() != 0)
            return {};
        return QImage(file + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    }
    QSvgRenderer renderer(file);
    QImage back(width, height, QImage::Format_RGB32);
    back.fill(Qt::white);
    QPainter painter(&back);
    renderer.render(&painter);
    return back;
}

// Lines along a row or a column of a canvas, in every pen the canvas knows
// apart from its colour: the SVG and the PDF, rendered back, paint the very
// pixels the canvas painted.
TEST(PictureFile, VectorLinesCoverTheCanvasPixels)
{
    TCanvas canvas(60, 40);
    canvas.StartRecording();
    const auto line = [&](QPoint from, QPoint to) {
        canvas.MoveTo(from.x(), from.y());
        canvas.LineTo(to.x(), to.y());
    };
    line({2, 1}, {50, 1});
    line({57, 3}, {57, 38});
    canvas.Pen.Style = psDash;
    line({-7, 5}, {59, 5});  // the pattern counts from the start point, outside
    canvas.Pen.Style = psDot;
    line({40, 7}, {3, 7});
    canvas.Pen.Style = psDashDot;
    line({2, 9}, {59, 9});
    canvas.Pen.Style = psDashDotDot;
    line({2, 11}, {59, 11});
    line({4, 38}, {4, 14});
    canvas.Pen.Style = psSolid;
    canvas.Pen.Width = 2;
    line({2, 16}, {40, 16});
    canvas.Pen.Width = 3;
    line({2, 21}, {40, 21});
    line({50, 20}, {50, 35});
    canvas.Pen.Width = 1;
    line({10, 30}, {11, 30});  // a single pixel

    QTemporaryDir dir;
    const bool havePdftoppm = !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
    for (const char* extension : {"svg", "pdf"})
    {
        SCOPED_TRACE(extension);
        if (QLatin1String(extension) == QLatin1String("pdf") && !havePdftoppm)
            GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
        const QString file = dir.filePath(QStringLiteral("lines.") + QLatin1String(extension));
        ASSERT_TRUE(WritePicture(canvas, file.toStdString()));
        const QImage back = RenderedBack(file, canvas.Width(), canvas.Height());
        ASSERT_FALSE(back.isNull()) << "cannot render " << file.toStdString();
        // Row by row, '#' for a painted pixel: a row that differs shows where.
        for (int y = 0; y < canvas.Height(); ++y)
        {
            std::string expected, drawn;
            for (int x = 0; x < canvas.Width(); ++x)
            {
                expected += canvas.Pixel(x, y) != 0xFFFFFFFF ? '#' : '.';
                drawn += qGray(back.pixel(x, y)) < 128 ? '#' : '.';
            }
            EXPECT_EQ(drawn, expected) << "row " << y;
        }
    }
}

}  // namespace
