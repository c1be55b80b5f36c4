// Writing what a canvas drew: the format from the file name, the PNG's
// pixels kept exactly, vector pictures whose lines cover the canvas's very
// pixels (dashes and wide pens included), and no half-written file.
#include "canvas/Canvas.h"
#include "picture/PictureFile.h"
#include "qt/QtConvert.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// A PNG file's chunks in order, a run of IDAT chunks as one, each type with
// its data.
std::vector<std::pair<QByteArray, QByteArray>> PngChunks(const QString& file)
{
    QFile png(file);
    if (!png.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = png.readAll();
    std::vector<std::pair<QByteArray, QByteArray>> chunks;
    if (!bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return chunks;
    // Each chunk: the data's length (4 bytes, big-endian), type, data, CRC.
    for (qsizetype at = 8; at + 12 <= bytes.size();)
    {
        const auto byte = [&](qsizetype i) { return quint32(quint8(bytes[at + i])); };
        const qsizetype length = qsizetype(byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3));
        const QByteArray type = bytes.mid(at + 4, 4);
        if (!(type == "IDAT" && !chunks.empty() && chunks.back().first == "IDAT"))
            chunks.emplace_back(type, bytes.mid(at + 8, length));
        at += 12 + length;
    }
    return chunks;
}

// The palette is what keeps a plot's PNG small and quick to write: a
// picture of few colours has one (colour type 3), one of more is RGB (colour
// type 2), both 8 bits a channel or index, marked 96 dpi (3780 pixels a
// metre, the unit 1) as a screen shows them, and nothing else.
TEST(PictureFile, PngHasAPaletteWhenTheColoursFitOne)
{
    QTemporaryDir dir;
    struct Row {
        int Colours;
        char ColourType;
        std::vector<QByteArray> Chunks;
    };
    const Row rows[] = {
        {2, 3, {"IHDR", "PLTE", "pHYs", "IDAT", "IEND"}},
        {256, 3, {"IHDR", "PLTE", "pHYs", "IDAT", "IEND"}},
        {257, 2, {"IHDR", "pHYs", "IDAT", "IEND"}},
    };
    const QByteArray dpi96("\0\0\x0e\xc4\0\0\x0e\xc4\x01", 9);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.Colours) + " colours");
        TPicture picture;
        picture.Bitmap = TBitmap(row.Colours, 1);
        for (int x = 0; x < row.Colours; ++x)
            picture.Bitmap.setPixel(x, 0, qRgb(x % 256, x / 256, 7));
        const QString file = dir.filePath(QStringLiteral("p.png"));
        ASSERT_TRUE(WritePicture(picture, file.toStdString()));
        const std::vector<std::pair<QByteArray, QByteArray>> chunks = PngChunks(file);
        std::vector<QByteArray> types;
        for (const auto& chunk : chunks)
            types.push_back(chunk.first);
        ASSERT_EQ(types, row.Chunks);
        // IHDR: width, height, bit depth, colour type.
        const QByteArray& header = chunks.front().second;
        EXPECT_EQ(header[8], 8);
        EXPECT_EQ(header[9], row.ColourType);
        for (const auto& chunk : chunks)
            if (chunk.first == "pHYs")
            {
                EXPECT_EQ(chunk.second, dpi96);
            }
        EXPECT_TRUE(QImage(file).convertToFormat(QImage::Format_RGB32) == ToQImage(picture.Bitmap));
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

// An SVG file rendered with Qt's renderer onto a bitmap of the given size, a
// PDF file with poppler's at the given resolution (at 72 dpi a point a
// pixel).
QImage RenderedBack(const QString& file, int width, int height, int dpi)
{
    if (file.endsWith(QLatin1String(".pdf")))
    {
        QProcess pdftoppm;
        pdftoppm.start(QStringLiteral("pdftoppm"),
                       {"-r", QString::number(dpi), "-png", "-singlefile", file, file});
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

bool HaveTool(const char* name) { return !QStandardPaths::findExecutable(QLatin1String(name)).isEmpty(); }

// Lines along a row or a column of a canvas, in every pen the canvas knows
// apart from its colour: the SVG and the PDF, rendered back, paint the very
// pixels the canvas painted. A canvas of two device pixels a pixel makes a
// picture of half as many pixels of 96 dpi (CSS pixels, points), rendered
// back at twice the resolution.
TEST(PictureFile, VectorLinesCoverTheCanvasPixels)
{
    struct Row {
        int Scale;
        const char* Width;  // of the SVG document, CSS pixels
        const char* Height;
    };
    for (const Row row : {Row{1, "60", "40"}, Row{2, "30", "20"}})
    {
        const int scale = row.Scale;
        SCOPED_TRACE("scale " + std::to_string(scale));
        TCanvas canvas(60, 40, scale);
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
        for (const char* extension : {"svg", "pdf"})
        {
            SCOPED_TRACE(extension);
            if (QLatin1String(extension) == QLatin1String("pdf") && !HaveTool("pdftoppm"))
                continue;  // skipped below
            const QString file = dir.filePath(QStringLiteral("lines.") + QLatin1String(extension));
            ASSERT_TRUE(WritePicture(canvas, file.toStdString()));
            const QImage back = RenderedBack(file, canvas.Width(), canvas.Height(), 72 * scale);
            ASSERT_FALSE(back.isNull()) << "cannot render " << file.toStdString();
            ASSERT_EQ(back.size(), QSize(canvas.Width(), canvas.Height()));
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
        QFile svg(dir.filePath(QStringLiteral("lines.svg")));
        ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&svg);
        ASSERT_TRUE(xml.readNextStartElement());
        EXPECT_EQ(xml.attributes().value(QLatin1String("width")).toString(), QLatin1String(row.Width));
        EXPECT_EQ(xml.attributes().value(QLatin1String("height")).toString(), QLatin1String(row.Height));
        EXPECT_EQ(xml.attributes().value(QLatin1String("viewBox")).toString(),
                  QStringLiteral("0 0 %1 %2").arg(QLatin1String(row.Width), QLatin1String(row.Height)));
    }
    if (!HaveTool("pdftoppm"))
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed: the PDF was not rendered back";
}

// The output of a tool of the system as UTF-8 text, or nothing when it failed.
std::optional<QString> ToolOutput(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The title and a text of the canvas are the very characters given, those
// of XML's markup and Cyrillic ones included, read back by an XML reader from
// the SVG and by poppler from the PDF, which embeds the font the canvas drew
// the text in (its glyph bitmaps are DejaVu Sans Condensed).
TEST(PictureFile, VectorTextAndTitleAreReadBackAsGiven)
{
    const QString title = QStringLiteral("Ошибка <x> & \"y\"");
    const QString label = QStringLiteral("a<b & \"c\" > Число");
    TCanvas canvas(300, 30);
    canvas.StartRecording();
    canvas.TextOut(5, 5, label.toStdString());
    QTemporaryDir dir;

    const QString svgFile = dir.filePath(QStringLiteral("t.svg"));
    ASSERT_TRUE(WritePicture(canvas, svgFile.toStdString(), title.toStdString()));
    QFile svg(svgFile);
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&svg);
    QStringList titles, texts;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement)
        {
            if (xml.name() == QLatin1String("title"))
                titles << xml.readElementText();
            else if (xml.name() == QLatin1String("text"))
                texts << xml.readElementText();
        }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(titles, QStringList{title});
    EXPECT_EQ(texts, QStringList{label});

    if (!HaveTool("pdfinfo") || !HaveTool("pdftotext") || !HaveTool("pdffonts"))
        GTEST_SKIP() << "pdfinfo, pdftotext and pdffonts (poppler-utils) are not installed";
    const QString pdf = dir.filePath(QStringLiteral("t.pdf"));
    ASSERT_TRUE(WritePicture(canvas, pdf.toStdString(), title.toStdString()));
    const std::optional<QString> info = ToolOutput(QStringLiteral("pdfinfo"), {"-enc", "UTF-8", pdf});
    ASSERT_TRUE(info.has_value());
    const QStringList titleLines =
        info->split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^Title:")));
    ASSERT_EQ(titleLines.size(), 1) << info->toStdString();
    EXPECT_EQ(titleLines.front().mid(6).trimmed(), title);
    const std::optional<QString> text = ToolOutput(QStringLiteral("pdftotext"), {"-enc", "UTF-8", pdf, "-"});
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->simplified(), label);
    // "ABCDEF+DejaVuSansCondensed  CID TrueType  Identity-H  yes yes yes  5 0":
    // subsets of the font (one may hold the Latin letters, another the
    // rest), every one embedded, and no other font.
    const std::optional<QString> fonts = ToolOutput(QStringLiteral("pdffonts"), {pdf});
    ASSERT_TRUE(fonts.has_value());
    const QStringList fontLines = fonts->split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fontLines.isEmpty()) << fonts->toStdString();
    for (const QString& line : fontLines)
    {
        const QStringList columns = line.simplified().split(QLatin1Char(' '));
        ASSERT_GE(columns.size(), 6) << line.toStdString();
        EXPECT_TRUE(columns.front().endsWith(QLatin1String("+DejaVuSansCondensed"))) << line.toStdString();
        EXPECT_EQ(columns[columns.size() - 5], QStringLiteral("yes")) << "embedded: " << line.toStdString();
    }
}

}  // namespace
