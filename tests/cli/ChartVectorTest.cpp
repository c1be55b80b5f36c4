// The charts of lnchain-cli digits as SVG and PDF, read back as a reader
// would see them: rendered by librsvg and by poppler's pdftoppm, their curves
// lie within a pixel of the PNG's; pdftotext gives the Russian texts back.
#include "RunCli.h"
#include "ToolReadBack.h"

#include "jobs/Charts.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// N = 2 .. 7 on -0.9 .. 3 in the comma's locale, in each format, made once.
struct Charts {
    Charts()
    {
        for (const char* extension : {"png", "svg", "pdf"})
        {
            const CliRun run = RunCliArguments({"digits", "--links", "2..7", "--from", "-0.9", "--to", "3", "--out",
                                                File(QLatin1String(extension))},
                                               "ru_RU.UTF-8");
            EXPECT_EQ(run.Status, 0) << run.Err;
        }
    }
    QString File(const QString& extension) const { return Dir.filePath(QStringLiteral("digits.") + extension); }
    QTemporaryDir Dir;
};

const Charts& TheCharts()
{
    static const Charts charts;
    return charts;
}

// How much of a pixel a stroke of the colour covers over white, 0 to 1; -1
// where the pixel is not a mix of the two (another colour, or text).
double Coverage(QRgb pixel, TColor colour)
{
    const double stroke[3] = {255.0 - (colour & 0xFF), 255.0 - ((colour >> 8) & 0xFF), 255.0 - ((colour >> 16) & 0xFF)};
    const double seen[3] = {255.0 - qRed(pixel), 255.0 - qGreen(pixel), 255.0 - qBlue(pixel)};
    const double along = (seen[0] * stroke[0] + seen[1] * stroke[1] + seen[2] * stroke[2]) /
                         (stroke[0] * stroke[0] + stroke[1] * stroke[1] + stroke[2] * stroke[2]);
    const double off = std::hypot(seen[0] - along * stroke[0], seen[1] - along * stroke[1], seen[2] - along * stroke[2]);
    return off <= 40 ? along : -1;
}

template <class Test>
bool AnyWithin(const QImage& image, int x, int y, int reach, Test test)
{
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (image.valid(x + dx, y + dy) && test(image.pixel(x + dx, y + dy)))
                return true;
    return false;
}

// The six curves in the palette's first six colours. Every pixel of a curve
// in the PNG finds a pixel of the curve, at least 40 % covered, within one
// pixel in the vector picture, and every pixel the vector picture covers 80
// % or more finds one of the PNG's within a pixel: except where another
// curve lies within two pixels in the PNG, since a curve drawn later covers
// one drawn before, not always over the same pixels. Returns how many PNG
// pixels were held to that.
int ExpectCurvesWithinOnePixel(const QImage& png, const QImage& vector, const char* what)
{
    EXPECT_EQ(vector.size(), png.size()) << what;
    if (vector.size() != png.size())
        return 0;
    int checked = 0;
    for (std::size_t c = 0; c < 6; ++c)
    {
        const TColor colour = kOkabeIto[c];
        const QRgb exact = qRgb(colour & 0xFF, (colour >> 8) & 0xFF, colour >> 16);
        const auto other = [&](QRgb p) {
            return p != exact && std::any_of(kOkabeIto.begin(), kOkabeIto.begin() + 6, [&](TColor o) {
                       return p == qRgb(o & 0xFF, (o >> 8) & 0xFF, o >> 16);
                   });
        };
        for (int y = 0; y < png.height(); ++y)
            for (int x = 0; x < png.width(); ++x)
            {
                if (AnyWithin(png, x, y, 2, other))
                    continue;
                if (png.pixel(x, y) == exact)
                {
                    ++checked;
                    if (!AnyWithin(vector, x, y, 1, [&](QRgb p) { return Coverage(p, colour) >= 0.4; }))
                    {
                        ADD_FAILURE() << what << ": the PNG's pixel (" << x << ", " << y << ") of curve " << c
                                      << " has no counterpart";
                        return checked;
                    }
                }
                if (Coverage(vector.pixel(x, y), colour) >= 0.8 &&
                    !AnyWithin(png, x, y, 1, [&](QRgb p) { return p == exact; }))
                {
                    ADD_FAILURE() << what << ": curve " << c << " at (" << x << ", " << y
                                  << ") is more than a pixel from the PNG's";
                    return checked;
                }
            }
    }
    return checked;
}

TEST(ChartVectorPictures, SvgByLibrsvgHasThePngsCurves)
{
    const QImage png = QImage(TheCharts().File(QStringLiteral("png"))).convertToFormat(QImage::Format_RGB32);
    const QImage svg = RenderSvgWithLibrsvg(TheCharts().File(QStringLiteral("svg")));
    ASSERT_FALSE(svg.isNull()) << "rsvg-convert (librsvg2-bin) did not render the SVG";
    // Curves cross the data area, some 700 pixels, and more than once.
    EXPECT_GE(ExpectCurvesWithinOnePixel(png, svg, "digits.svg"), 1000);
}

TEST(ChartVectorPictures, PdfByPopplerHasThePngsCurves)
{
    if (!HavePoppler())
        GTEST_SKIP() << "pdftoppm and pdftotext (poppler-utils) are not installed";
    const QImage png = QImage(TheCharts().File(QStringLiteral("png"))).convertToFormat(QImage::Format_RGB32);
    const QImage pdf = RenderPdf(TheCharts().File(QStringLiteral("pdf")));
    EXPECT_GE(ExpectCurvesWithinOnePixel(png, pdf, "digits.pdf"), 1000);
}

TEST(ChartVectorPictures, PdfTextsInRussianWithTheComma)
{
    if (!HavePoppler())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // pdftotext guesses the spaces from the glyphs' places, and finds none in
    // the legend's narrow "N = 2": the texts are compared without spaces.
    const auto withoutSpaces = [](QString text) { return text.remove(QLatin1Char(' ')); };
    const QString text = withoutSpaces(PdfText(TheCharts().File(QStringLiteral("pdf"))));
    for (const char* expected : {"Верные значащие цифры дроби для ln(1 + x), x от -0,9 до 3", "верные цифры",
                                 "N = 2", "N = 7", "-0,5", "2,5"})
        EXPECT_TRUE(text.contains(withoutSpaces(QString::fromUtf8(expected))))
            << expected << " not in: " << text.toStdString();
}

}  // namespace
