// lnchain-cli render as SVG and PDF: the same drawing as the PNG picture,
// read back with the tools a user has. The SVG is rendered with QSvgRenderer
// and the PDF with poppler's pdftoppm at 72 dpi (a point of the page a pixel):
// every grid line and axis lies in the same pixel column or row as in the
// PNG, and the curves within a pixel of the PNG's; the labels are text that
// pdftotext and the SVG's <text> elements give back, with the decimal
// separator of the locale the program ran in.
#include "RunCli.h"
#include "ToolReadBack.h"
#include "computation/BuildSeries.h"
#include "computation/GraphArr.h"
#include "extended/Extended.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace ext::literals;

// The default run of the window (N = 2 on -0.4 .. 1), with the library curve
// ticked so that all three curve colours are drawn; the library curve is
// drawn over the frame and leaves the scales alone.
//
// The labels by hand: the fraction with two links is -16/37 at x = -0.4 and
// 3/4 at 1, so the Y step is (3/4 + 16/37) / 10 = 0.1182...; the error is 0
// at x = 0 and greatest at -0.4, -16/37 - ln 0.6 = 0.07839..., its step
// 0.007839...; X steps by 1.4 / 10 = 0.14 from 0, and 0.98 has no room for
// its label at the right edge. "%2.1e" writes two digits and a three-digit
// exponent.
const QStringList kDefaultRun = {"--links", "2", "--from", "-0.4", "--to", "1", "--library"};

struct LocaleCase {
    const char* Name;
    const char* Locale;
    Labels FunctionLabels;
    Labels ErrorLabels;
};

void PrintTo(const LocaleCase& c, std::ostream* out) { *out << c.Name; }

Labels WithSeparator(Labels labels, char separator)
{
    for (std::string& label : labels)
        std::replace(label.begin(), label.end(), '.', separator);
    std::sort(labels.begin(), labels.end());
    return labels;
}

const Labels kXLabels = {"-0.28", "-0.14", "0.14", "0.28", "0.42", "0.56", "0.70", "0.84"};

Labels Join(Labels a, const Labels& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Labels kFunctionLabels = Join(kXLabels, {"-3.5E-001", "-2.4E-001", "-1.2E-001", "1.2E-001", "2.4E-001",
                                               "3.5E-001", "4.7E-001", "5.9E-001", "7.1E-001"});
const Labels kErrorLabels = Join(kXLabels, {"7.8E-003", "1.6E-002", "2.4E-002", "3.1E-002", "3.9E-002", "4.7E-002",
                                            "5.5E-002", "6.3E-002", "7.1E-002"});

const LocaleCase kLocales[] = {
    {"FullStop", "C.UTF-8", WithSeparator(kFunctionLabels, '.'), WithSeparator(kErrorLabels, '.')},
    {"DecimalComma", "ru_RU.UTF-8", WithSeparator(kFunctionLabels, ','), WithSeparator(kErrorLabels, ',')},
};

// The pictures of one run in each format, written by the program into a
// folder of their own; made once per locale.
struct Rendered {
    QTemporaryDir Dir;
    QString File(const QString& name) const { return Dir.filePath(name); }
};

const Rendered& RenderedIn(const char* locale)
{
    static std::map<std::string, std::unique_ptr<Rendered>> cache;
    std::unique_ptr<Rendered>& entry = cache[locale];
    if (!entry)
    {
        entry = std::make_unique<Rendered>();
        for (const char* extension : {"png", "svg", "pdf"})
        {
            const QString f = entry->File(QStringLiteral("f.") + QLatin1String(extension));
            const QString e = entry->File(QStringLiteral("e.") + QLatin1String(extension));
            const CliRun run = RunCliArguments(
                QStringList{"render"} + kDefaultRun + QStringList{"--function-out", f, "--error-out", e}, locale);
            EXPECT_EQ(run.Status, 0) << run.Err;
        }
    }
    return *entry;
}

QImage RenderSvg(const QString& file, QSize size)
{
    QSvgRenderer renderer(file);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// ---------------------------------------------------------------------------
// Reading lines and curves off a bitmap

// Grid lines (grey 128) and axes (black) are dark; the background, and any
// pixel a line covers only in part, are not.
bool Dark(QRgb p) { return std::max({qRed(p), qGreen(p), qBlue(p)}) <= 160; }

// Columns (rows) of which at least half the pixels are dark: the grid lines
// and axes, which labels cut only in short pieces.
std::set<int> LineColumns(const QImage& image)
{
    std::set<int> columns;
    for (int x = 0; x < image.width(); ++x)
    {
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            dark += Dark(image.pixel(x, y));
        if (2 * dark >= image.height())
            columns.insert(x);
    }
    return columns;
}

std::set<int> LineRows(const QImage& image)
{
    std::set<int> rows;
    for (int y = 0; y < image.height(); ++y)
    {
        int dark = 0;
        for (int x = 0; x < image.width(); ++x)
            dark += Dark(image.pixel(x, y));
        if (2 * dark >= image.width())
            rows.insert(y);
    }
    return rows;
}

// The curves: dark blue (fraction), dark green (library), dark red (error).
// How far a pixel leans towards a curve's colour: its channel above the
// larger of the other two (127 for the curve's own colour, 0 for white,
// grey or black, about half where a stroke covers half the pixel).
struct Curve {
    const char* Name;
    QRgb Color;
    int (*Lean)(QRgb);
};
const Curve kCurves[] = {
    {"fraction", qRgb(0, 0, 127), [](QRgb p) { return qBlue(p) - std::max(qRed(p), qGreen(p)); }},
    {"library", qRgb(0, 127, 0), [](QRgb p) { return qGreen(p) - std::max(qRed(p), qBlue(p)); }},
    {"error", qRgb(127, 0, 0), [](QRgb p) { return qRed(p) - std::max(qGreen(p), qBlue(p)); }},
};

bool AnyWithin(const QImage& image, int x, int y, int radius, const std::function<bool(QRgb)>& test)
{
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (image.valid(x + dx, y + dy) && test(image.pixel(x + dx, y + dy)))
                return true;
    return false;
}

bool AnyWithinOnePixel(const QImage& image, int x, int y, const std::function<bool(QRgb)>& test)
{
    return AnyWithin(image, x, y, 1, test);
}

bool IsCurvePixel(QRgb p)
{
    return std::any_of(std::begin(kCurves), std::end(kCurves), [p](const Curve& c) { return p == c.Color; });
}

// Every pixel of a curve in the PNG has the curve's colour (a pixel at least
// a third covered) within one pixel in the vector picture, and every pixel
// the vector picture paints mostly in a curve's colour lies within one pixel
// of that curve in the PNG. Where two curves meet, the one drawn later covers
// the other in either picture, not always over the same pixels (a vector
// curve goes through the samples themselves, so two cross up to a pixel
// away from where their pixels do): within two pixels of the other curve a
// pixel of one may find the other. Returns the number of curve pixels
// of the PNG.
int ExpectCurvesWithinOnePixel(const QImage& png, const QImage& vector, const std::string& what)
{
    int checked = 0;
    for (const Curve& curve : kCurves)
    {
        for (int y = 0; y < png.height(); ++y)
            for (int x = 0; x < png.width(); ++x)
            {
                const auto otherCurve = [&](QRgb p) { return p != curve.Color && IsCurvePixel(p); };
                if (png.pixel(x, y) == curve.Color)
                {
                    ++checked;
                    if (!AnyWithinOnePixel(vector, x, y, [&](QRgb p) { return curve.Lean(p) >= 40; }) &&
                        !AnyWithin(png, x, y, 2, otherCurve))
                    {
                        ADD_FAILURE() << what << ": " << curve.Name << " pixel (" << x << ", " << y
                                      << ") of the PNG has no counterpart in the vector picture";
                        return checked;
                    }
                }
                if (curve.Lean(vector.pixel(x, y)) >= 80 &&
                    !AnyWithinOnePixel(png, x, y, [&](QRgb p) { return p == curve.Color; }) &&
                    !AnyWithin(png, x, y, 2, otherCurve))
                {
                    ADD_FAILURE() << what << ": " << curve.Name << " at (" << x << ", " << y
                                  << ") in the vector picture is more than a pixel from the PNG's curve";
                    return checked;
                }
            }
    }
    return checked;
}

void ExpectSameDrawing(const QImage& png, const QImage& vector, const std::string& what)
{
    ASSERT_EQ(vector.size(), png.size()) << what;
    const std::set<int> columns = LineColumns(png);
    const std::set<int> rows = LineRows(png);
    // The default run has grid lines on both sides of both axes.
    EXPECT_GE(columns.size(), 9u) << what;
    EXPECT_GE(rows.size(), 9u) << what;
    EXPECT_EQ(LineColumns(vector), columns) << what;
    EXPECT_EQ(LineRows(vector), rows) << what;
    // A curve crosses each picture from side to side.
    EXPECT_GE(ExpectCurvesWithinOnePixel(png, vector, what), png.width()) << what;
}

// ---------------------------------------------------------------------------

class VectorPictures : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(VectorPictures, SvgLinesFallOnThePixelsOfThePng)
{
    const Rendered& run = RenderedIn(GetParam().Locale);
    for (const char* plot : {"f", "e"})
    {
        const QImage png(run.File(QLatin1String(plot) + QStringLiteral(".png")));
        const QImage svg = RenderSvg(run.File(QLatin1String(plot) + QStringLiteral(".svg")), png.size());
        ExpectSameDrawing(png.convertToFormat(QImage::Format_RGB32), svg, std::string(plot) + ".svg");
    }
}

TEST_P(VectorPictures, PdfLinesFallOnThePixelsOfThePng)
{
    if (!HavePoppler())
        GTEST_SKIP() << "pdftoppm and pdftotext (poppler-utils) are not installed";
    const Rendered& run = RenderedIn(GetParam().Locale);
    for (const char* plot : {"f", "e"})
    {
        const QImage png(run.File(QLatin1String(plot) + QStringLiteral(".png")));
        // At 72 dpi a point is a pixel: the page is the picture's size.
        const QImage pdf = RenderPdf(run.File(QLatin1String(plot) + QStringLiteral(".pdf")));
        ExpectSameDrawing(png.convertToFormat(QImage::Format_RGB32), pdf, std::string(plot) + ".pdf");
    }
}

TEST_P(VectorPictures, LabelsAreTextInTheLocale)
{
    const LocaleCase& c = GetParam();
    const Rendered& run = RenderedIn(c.Locale);
    EXPECT_EQ(SvgTexts(run.File(QStringLiteral("f.svg"))), c.FunctionLabels);
    EXPECT_EQ(SvgTexts(run.File(QStringLiteral("e.svg"))), c.ErrorLabels);
    if (!HavePoppler())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    EXPECT_EQ(PdfWords(run.File(QStringLiteral("f.pdf"))), c.FunctionLabels);
    EXPECT_EQ(PdfWords(run.File(QStringLiteral("e.pdf"))), c.ErrorLabels);
}

INSTANTIATE_TEST_SUITE_P(Locales, VectorPictures, ::testing::ValuesIn(kLocales),
                         [](const auto& info) { return std::string(info.param.Name); });

// The size in CSS pixels, and the text in the font the window draws with:
// the installed substitute of "MS Sans Serif" (the setup installs DejaVu Sans
// Condensed for it), then the generic family for a viewer that lacks it.
TEST(VectorPictureFile, SvgSizeInPixelsAndTextInTheInstalledFontThenSansSerif)
{
    const Rendered& run = RenderedIn("C.UTF-8");
    const QString svg = run.File(QStringLiteral("e.svg"));
    EXPECT_EQ(AttributeValues(svg, QStringLiteral("width")).front(), QStringLiteral("461"));
    EXPECT_EQ(AttributeValues(svg, QStringLiteral("height")).front(), QStringLiteral("317"));
    EXPECT_EQ(AttributeValues(svg, QStringLiteral("viewBox")).front(), QStringLiteral("0 0 461 317"));

    const std::vector<QString> fonts = AttributeValues(svg, QStringLiteral("font-family"));
    ASSERT_FALSE(fonts.empty());
    for (const QString& font : fonts)
        EXPECT_EQ(font, QStringLiteral("DejaVu Sans Condensed, sans-serif"));
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("DejaVu Sans Condensed")));
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("DejaVu Sans Condensed"))).family(),
              QStringLiteral("DejaVu Sans Condensed"));
}

// Both plots side by side as in the window, in one vector picture.
TEST(VectorPictureFile, SideBySideAsInTheWindow)
{
    const Rendered& run = RenderedIn("C.UTF-8");
    QTemporaryDir dir;
    const QString both = dir.filePath(QStringLiteral("both.svg"));
    const CliRun render = RunCliArguments(QStringList{"render"} + kDefaultRun + QStringList{"--out", both});
    ASSERT_EQ(render.Status, 0) << render.Err;
    EXPECT_EQ(AttributeValues(both, QStringLiteral("width")).front(), QStringLiteral("901"));
    const QImage picture = RenderSvg(both, QSize(413 + 27 + 461, 317));
    const QImage f = QImage(run.File(QStringLiteral("f.png"))).convertToFormat(QImage::Format_RGB32);
    const QImage e = QImage(run.File(QStringLiteral("e.png"))).convertToFormat(QImage::Format_RGB32);
    ExpectSameDrawing(f, picture.copy(0, 0, 413, 317), "left of both.svg");
    ExpectSameDrawing(e, picture.copy(440, 0, 461, 317), "right of both.svg");
}

// The extension chooses the format, in any letter case; --scale is for PNG
// only; a plot that could not be drawn is written as PNG would be.
TEST(VectorPictureFile, ExtensionsScaleAndFailedPlots)
{
    QTemporaryDir dir;
    const QString svg = dir.filePath(QStringLiteral("x.SVG"));
    const QString pdf = dir.filePath(QStringLiteral("x.pdf"));
    const QString gif = dir.filePath(QStringLiteral("x.gif"));
    struct Case {
        QStringList Args;
        int Status;
        QString Err;
        QStringList Written;
    };
    const Case cases[] = {
        {{"--links", "2", "--from", "0", "--to", "1", "--out", svg}, 0, "", {svg}},
        {{"--links", "2", "--from", "0", "--to", "1", "--function-out", gif, "--error-out", pdf},
         2,
         "lnchain-cli: --function-out: \"" + gif + "\" does not end in .png, .svg or .pdf\n",
         {}},
        {{"--links", "2", "--from", "0", "--to", "1", "--out", dir.filePath(QStringLiteral("plots"))},
         2,
         "lnchain-cli: --out: \"" + dir.filePath(QStringLiteral("plots")) + "\" does not end in .png, .svg or .pdf\n",
         {}},
        {{"--links", "2", "--from", "0", "--to", "1", "--scale", "1", "--error-out", pdf},
         2,
         "lnchain-cli: --scale: \"" + pdf + "\" is a vector picture, which takes no scale\n",
         {}},
        {{"--links", "2", "--from", "-1.5", "--to", "1", "--out", pdf},
         1,
         "Наблюдались ошибки вычисления\nфункций из библиотеки Math.\nГрафик абс. ошибок отменен.\n"
         "lnchain-cli: a plot could not be drawn; the pictures show what the window shows\n",
         {pdf}},
        {{"--links", "2", "--from", "0", "--to", "1", "--out", dir.filePath(QStringLiteral("no/such/x.svg"))},
         1,
         "lnchain-cli: cannot write " + dir.filePath(QStringLiteral("no/such/x.svg")) + "\n",
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Args.join(' ').toStdString());
        for (const QString& file : {svg, pdf, gif})
            QFile::remove(file);
        const CliRun run = RunCliArguments(QStringList{"render"} + c.Args);
        EXPECT_EQ(run.Status, c.Status);
        EXPECT_EQ(QString::fromStdString(run.Err), c.Err);
        QStringList written;
        for (const QString& file : {svg, pdf, gif})
            if (QFile::exists(file))
                written << file;
        EXPECT_EQ(written, c.Written);
    }
    // What was written is a picture of its kind.
    RunCliArguments({"render", "--links", "2", "--from", "0", "--to", "1", "--out", svg});
    EXPECT_TRUE(QSvgRenderer(svg).isValid());
}


// The vertices of the path that a curve's stroke of the given colour follows
// in an SVG, in CSS pixels.
std::vector<std::pair<double, double>> CurveVertices(const QString& file, const QString& stroke)
{
    QFile svg(file);
    if (!svg.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&svg);
    while (xml.readNextStartElement() || !xml.atEnd())
    {
        if (!xml.isStartElement() || xml.name() != QStringLiteral("path") ||
            xml.attributes().value(QStringLiteral("stroke")) != stroke)
            continue;
        QString d = xml.attributes().value(QStringLiteral("d")).toString();
        d.replace(QLatin1Char('M'), QLatin1Char(' ')).replace(QLatin1Char('L'), QLatin1Char(' '));
        const QStringList numbers = d.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        std::vector<std::pair<double, double>> vertices;
        for (qsizetype i = 0; i + 1 < numbers.size(); i += 2)
            vertices.emplace_back(numbers[i].toDouble(), numbers[i + 1].toDouble());
        return vertices;
    }
    return {};
}

// A curve of a vector picture goes through its samples where the plot's
// scales map them, unrounded: x from the first sample's column 0 to the
// last's 412, y from the highest sample's row 0 to the lowest's 316, each
// at the centre of its pixel (+ 0.5).
TEST(VectorPictureFile, TheCurveGoesThroughTheSamplesUnrounded)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("f.svg"));
    const CliRun render =
        RunCliArguments({"render", "--links", "2", "--from", "-0.4", "--to", "1", "--function-out", file});
    ASSERT_EQ(render.Status, 0) << render.Err;

    TGraphArr func, math, err;
    BuildSeries(2, -0.4_ext, 1, func, math, err);
    // In double: ample for a thousandth of a pixel on a plot of 413 pixels.
    const auto at = [&](std::size_t i) {
        return std::pair{static_cast<double>(func[i].X), static_cast<double>(func[i].Y)};
    };
    double yMin = at(0).second, yMax = at(0).second;
    for (std::size_t i = 0; i < func.Length(); ++i)
    {
        yMin = std::min(yMin, at(i).second);
        yMax = std::max(yMax, at(i).second);
    }
    const double xMin = at(0).first, xMax = at(func.Length() - 1).first;

    const auto vertices = CurveVertices(file, QStringLiteral("#00007f"));
    ASSERT_EQ(vertices.size(), func.Length());
    for (std::size_t i = 0; i < vertices.size(); ++i)
    {
        const double x = (at(i).first - xMin) * 412 / (xMax - xMin) + 0.5;
        const double y = 316 - (at(i).second - yMin) * 316 / (yMax - yMin) + 0.5;
        EXPECT_NEAR(vertices[i].first, x, 1e-3) << "sample " << i;
        EXPECT_NEAR(vertices[i].second, y, 1e-3) << "sample " << i;
    }
    // Between the pixels: a staircase would have every vertex on a half.
    const auto offGrid = std::count_if(vertices.begin(), vertices.end(), [](const auto& v) {
        return std::abs(v.second - std::floor(v.second) - 0.5) > 0.01;
    });
    EXPECT_GT(offGrid, 200);
}

}  // namespace
