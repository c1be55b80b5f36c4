// The pictures of correct digits: lnchain-cli digits and converge --plot.
// The numbers are checked in the job against values worked out by hand or
// taken from the table of converge (which is checked against MPFR); the
// pictures by the colour of the curve pixels where hand-worked values put
// them; bad requests by status, message and the absence of any file.
#include "RunCli.h"

#include "cli/DigitsChart.h"
#include "cli/DigitsJob.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace ext::literals;

// --- the job's numbers ---------------------------------------------------------

struct DigitsCase {
    const char* Name;
    std::int32_t Links;
    Extended X;
    int Fraction;  // kNoDigits where there is none
    int Textbook;
    int Library;
};

// By hand: LnChainFrac(2, 1) = 3/4 against ln 2 = 0.693147...: relative error
// 0.0820, 1 digit. The textbook fraction with 8 links at 1 is 0.69314641...,
// relative error 1.1e-6: 5 digits; with 2 links 2/3, relative error 0.038: 1.
// At 0 every value is exact: 19. The library value near 0 is ln of the rounded
// x + 1: at 1e-15 its relative error is 1.1e-5 (4 digits). Below and at -1
// ln(1 + x) is not a real number.
const DigitsCase kDigitsCases[] = {
    {"TwoLinksAtOne", 2, 1.0, 1, 1, 19},
    {"EightLinksAtOne", 8, 1.0, 1, 5, 19},
    {"ZeroIsExact", 3, 0.0, 19, 19, 19},
    {"LibraryNearZero", 7, 1e-15_ext, 19, 19, 4},
    {"MinusOne", 2, -1.0, kNoDigits, kNoDigits, kNoDigits},
    {"BelowMinusOne", 2, -2.0, kNoDigits, kNoDigits, kNoDigits},
};

class DigitsJob : public ::testing::TestWithParam<DigitsCase> {};

TEST_P(DigitsJob, DigitsAtHandWorkedPoints)
{
    const DigitsCase& c = GetParam();
    TDigitsRequest request;
    request.Links = {c.Links};
    request.From = c.X;
    request.To = c.X + 1;
    request.Points = 2;
    request.Library = true;
    request.Textbook = true;
    const TDigitsSeries series = ComputeDigits(request);
    ASSERT_EQ(series.X.size(), 2u);
    ASSERT_EQ(series.X[0], c.X);
    EXPECT_EQ(series.Fraction[0][0], c.Fraction);
    EXPECT_EQ(series.Textbook[0][0], c.Textbook);
    EXPECT_EQ(series.Library[0], c.Library);
}

INSTANTIATE_TEST_SUITE_P(Points, DigitsJob, ::testing::ValuesIn(kDigitsCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(DigitsJobShape, OneCurvePerLinkInOrderAndOnlyWhatWasAsked)
{
    TDigitsRequest request;
    request.Links = {4, 2};
    request.From = 1;
    request.To = 2;
    request.Points = 3;
    const TDigitsSeries series = ComputeDigits(request);
    ASSERT_EQ(series.Fraction.size(), 2u);
    EXPECT_EQ(series.Fraction[1][0], 1);  // N = 2 at x = 1, the second of the list
    EXPECT_TRUE(series.Textbook.empty());
    EXPECT_TRUE(series.Library.empty());
}

// --- the pictures --------------------------------------------------------------

QRgb Rgb(TColor colour)
{
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// The plot is the bottom kChartPlotHeight rows of the picture, 413 wide; the
// row of d digits is 316 - round(d * 316 / 19), the column of x is
// round((x - XB) * 412 / (XE - XB)).
int PlotRow(int digits) { return 316 - qRound(digits * 316.0 / 19.0); }

// Whether a pixel of the colour lies within `reach` of (column, row) of the plot.
bool ColourNear(const QImage& picture, QRgb colour, int column, int row, int reach)
{
    const int top = picture.height() - kChartPlotHeight;
    for (int y = row - reach; y <= row + reach; ++y)
        for (int x = column - reach; x <= column + reach; ++x)
            if (x >= 0 && x < picture.width() && y >= 0 && y < kChartPlotHeight &&
                picture.pixel(x, top + y) == colour)
                return true;
    return false;
}

class DigitsPictures : public ::testing::Test {
protected:
    QString File(const char* name) const { return Dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir Dir;
};

TEST_F(DigitsPictures, CurveOfTwoLinksAtNineteenAtZeroAndOneDigitAtOne)
{
    // -1 .. 1 in 257 points steps by 1/128 exactly: x = 0 is point 128
    // (column 206) and x = 1 the last one (column 412, whose pixel the last
    // segment leaves out).
    const QString file = File("digits.png");
    const CliRun run = RunCliArguments({"digits", "--links", "2", "--from", "-1", "--to", "1", "--out", file});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const QImage picture(file);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.width(), kChartPlotWidth);
    EXPECT_GT(picture.height(), kChartPlotHeight);  // the title and legend above the plot
    const QRgb orange = Rgb(kOkabeIto[0]);
    EXPECT_TRUE(ColourNear(picture, orange, 206, PlotRow(19), 1));
    EXPECT_TRUE(ColourNear(picture, orange, 411, PlotRow(1), 2));
    EXPECT_FALSE(ColourNear(picture, orange, 411, PlotRow(3), 4));
    // The legend's swatch is above the plot.
    bool swatch = false;
    for (int y = 0; y < picture.height() - kChartPlotHeight; ++y)
        for (int x = 0; x < 60; ++x)
            swatch |= picture.pixel(x, y) == orange;
    EXPECT_TRUE(swatch);
}

TEST_F(DigitsPictures, ConvergencePlotAtOne)
{
    // N = 1 .. 11 on 412 columns: N = 8 at column round(7 * 41.2) = 288. At
    // x = 1 the program's fraction (blue, solid) has 1 digit there, the
    // textbook one (vermillion, dashed) 5; the table still goes to stdout.
    const QString file = File("converge.png");
    const CliRun run =
        RunCliArguments({"converge", "--at", "1", "--max-links", "11", "--plot", file});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_NE(run.Out.find("0.7544141252006420546"), std::string::npos);
    const QImage picture(file);
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(ColourNear(picture, Rgb(kOkabeIto[3]), 288, PlotRow(1), 2));
    EXPECT_TRUE(ColourNear(picture, Rgb(kOkabeIto[4]), 288, PlotRow(5), 4));
    EXPECT_FALSE(ColourNear(picture, Rgb(kOkabeIto[4]), 288, PlotRow(1), 4));
}

struct LocaleLabel {
    const char* Locale;
    const char* Label;  // the first Y label above 0: 19 / 10 digits
};

class DigitsVectorLabels : public ::testing::TestWithParam<LocaleLabel> {};

TEST_P(DigitsVectorLabels, SvgHoldsLegendAndLabelsInTheLocale)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("digits.svg"));
    const CliRun run = RunCliArguments(
        {"digits", "--links", "2,4", "--from", "-0.5", "--to", "1", "--textbook", "--out", file},
        GetParam().Locale);
    ASSERT_EQ(run.Status, 0) << run.Err;
    QFile svg(file);
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(svg.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral(">N = 2<")));
    EXPECT_TRUE(text.contains(QStringLiteral(">N = 4<")));
    EXPECT_TRUE(text.contains(QStringLiteral(">классическая дробь<")));
    EXPECT_TRUE(text.contains(QStringLiteral(">%1<").arg(QString::fromUtf8(GetParam().Label))));
}

INSTANTIATE_TEST_SUITE_P(Locales, DigitsVectorLabels,
                         ::testing::Values(LocaleLabel{"C.UTF-8", "1.9"}, LocaleLabel{"ru_RU.UTF-8", "1,9"}),
                         [](const auto& info) { return std::string(info.index == 0 ? "FullStop" : "Comma"); });

// --- bad requests --------------------------------------------------------------

struct BadRequest {
    const char* Name;
    std::vector<const char*> Args;  // "@" stands for the picture file
    const char* File;               // in the temporary folder, or an absolute path
    int Status;
    const char* Message;
};

const BadRequest kBadRequests[] = {
    {"EmptyInterval", {"digits", "--links", "2..7", "--from", "1", "--to", "1", "--out", "@"}, "d.png", 2,
     "is empty or reversed"},
    {"ReversedInterval", {"digits", "--links", "2", "--from", "2", "--to", "1", "--out", "@"}, "d.svg", 2,
     "is empty or reversed"},
    {"UnknownExtension", {"digits", "--links", "2", "--from", "0", "--to", "1", "--out", "@"}, "d.gif", 2,
     "does not end in .png, .svg or .pdf"},
    {"NoLinks", {"digits", "--links", "0", "--from", "0", "--to", "1", "--out", "@"}, "d.png", 2,
     "outside 1 to 10000"},
    {"NineEntries", {"digits", "--links", "1,2,3,4,5,6,7,8,9", "--from", "0", "--to", "1", "--out", "@"},
     "d.png", 2, "more than 8"},
    {"NineInARange", {"digits", "--links", "2..10", "--from", "0", "--to", "1", "--out", "@"}, "d.png", 2,
     "more than 8"},
    {"TooManyPoints", {"digits", "--links", "2", "--from", "0", "--to", "1", "--points", "100001", "--out", "@"},
     "d.png", 2, "100000"},
    {"ScaleOfVector", {"digits", "--links", "2", "--from", "0", "--to", "1", "--scale", "2", "--out", "@"},
     "d.pdf", 2, "takes no scale"},
    {"UnwritableDigits", {"digits", "--links", "2", "--from", "0", "--to", "1", "--out", "@"},
     "/nonexistent-folder/d.png", 1, "cannot write /nonexistent-folder/d.png"},
    {"ConvergeUnknownExtension", {"converge", "--at", "1", "--plot", "@"}, "c.jpeg", 2,
     "does not end in .png, .svg or .pdf"},
    {"ConvergeOneLink", {"converge", "--at", "1", "--max-links", "1", "--plot", "@"}, "c.png", 2,
     "--max-links 2 or more"},
    {"ConvergeUnwritable", {"converge", "--at", "1", "--plot", "@"}, "/nonexistent-folder/c.svg", 1,
     "cannot write /nonexistent-folder/c.svg"},
};

class BadPictureRequest : public ::testing::TestWithParam<BadRequest> {};

TEST_P(BadPictureRequest, OneLineStatusAndNoFile)
{
    const BadRequest& c = GetParam();
    QTemporaryDir dir;
    const QString file = c.File[0] == '/' ? QString::fromLatin1(c.File) : dir.filePath(QString::fromLatin1(c.File));
    QStringList arguments;
    for (const char* arg : c.Args)
        arguments << (std::string(arg) == "@" ? file : QString::fromUtf8(arg));
    const CliRun run = RunCliArguments(arguments);
    EXPECT_EQ(run.Status, c.Status);
    EXPECT_NE(run.Err.find(c.Message), std::string::npos) << run.Err;
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    // A usage error of converge writes no table either.
    if (c.Status == 2)
    {
        EXPECT_TRUE(run.Out.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Requests, BadPictureRequest, ::testing::ValuesIn(kBadRequests),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
