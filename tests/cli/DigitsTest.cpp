// The pictures of correct digits: lnchain-cli digits and converge --plot.
// The numbers are checked in the job against values worked out by hand or
// taken from the table of converge (which is checked against MPFR); the
// pictures by the colour of the curve pixels where hand-worked values put
// them; bad requests by status, message and the absence of any file.
#include "RunCli.h"

#include "jobs/Charts.h"
#include "jobs/DigitsJob.h"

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

// The frame of a chart: the black rows and columns longer than half the
// picture. Its axes' ranges map onto the data area 6 pixels inside it: x
// from XB at the left to XE at the right, digits from 0 at the bottom to 19
// at the top.
struct Frame {
    int Left = -1, Right = -1, Top = -1, Bottom = -1;

    int Column(double x, double from, double to) const
    {
        return qRound(Left + 6 + (x - from) / (to - from) * (Right - Left - 12));
    }
    int Row(int digits) const { return qRound(Bottom - 6 - digits / 19.0 * (Bottom - Top - 12)); }
};

Frame FrameOf(const QImage& picture)
{
    Frame frame;
    const QRgb black = qRgb(0, 0, 0);
    for (int y = 0; y < picture.height(); ++y)
    {
        int run = 0;
        for (int x = 0; x < picture.width(); ++x)
            run += picture.pixel(x, y) == black;
        if (2 * run > picture.width())
            (frame.Top < 0 ? frame.Top : frame.Bottom) = y;
    }
    for (int x = 0; x < picture.width(); ++x)
    {
        int run = 0;
        for (int y = 0; y < picture.height(); ++y)
            run += picture.pixel(x, y) == black;
        if (2 * run > picture.height())
            (frame.Left < 0 ? frame.Left : frame.Right) = x;
    }
    return frame;
}

// Whether a pixel of the colour lies within `reach` of (column, row).
bool ColourNear(const QImage& picture, QRgb colour, int column, int row, int reach)
{
    for (int y = row - reach; y <= row + reach; ++y)
        for (int x = column - reach; x <= column + reach; ++x)
            if (picture.valid(x, y) && picture.pixel(x, y) == colour)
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
    // -1 .. 1 in 257 points steps by 1/128 exactly: x = 0 is point 128, and
    // x = 1 the last one.
    const QString file = File("digits.png");
    const CliRun run = RunCliArguments({"digits", "--links", "2", "--from", "-1", "--to", "1", "--out", file});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const QImage picture(file);
    ASSERT_EQ(picture.size(), QSize(800, 500));
    const Frame frame = FrameOf(picture);
    ASSERT_GT(frame.Right - frame.Left, 400);
    ASSERT_GT(frame.Bottom - frame.Top, 250);
    const QRgb orange = Rgb(kOkabeIto[0]);
    EXPECT_TRUE(ColourNear(picture, orange, frame.Column(0, -1, 1), frame.Row(19), 1));
    EXPECT_TRUE(ColourNear(picture, orange, frame.Column(1, -1, 1), frame.Row(1), 2));
    EXPECT_FALSE(ColourNear(picture, orange, frame.Column(1, -1, 1), frame.Row(3), 4));
    // The legend's swatch is right of the frame.
    bool swatch = false;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = frame.Right + 1; x < picture.width(); ++x)
            swatch |= picture.pixel(x, y) == orange;
    EXPECT_TRUE(swatch);
}

TEST_F(DigitsPictures, ConvergencePlotAtOne)
{
    // At x = 1 the program's fraction (blue, solid) has 1 digit at N = 8, the
    // textbook one (vermillion, dashed) 5; the table still goes to stdout.
    const QString file = File("converge.png");
    const CliRun run = RunCliArguments({"converge", "--at", "1", "--max-links", "11", "--plot", file});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_NE(run.Out.find("0.7544141252006420546"), std::string::npos);
    const QImage picture(file);
    ASSERT_EQ(picture.size(), QSize(800, 500));
    const Frame frame = FrameOf(picture);
    const int column = frame.Column(8, 1, 11);
    EXPECT_TRUE(ColourNear(picture, Rgb(kOkabeIto[3]), column, frame.Row(1), 2));
    EXPECT_TRUE(ColourNear(picture, Rgb(kOkabeIto[4]), column, frame.Row(5), 4));
    EXPECT_FALSE(ColourNear(picture, Rgb(kOkabeIto[4]), column, frame.Row(1), 4));
}

// --size is the whole picture in pixels, times --scale for PNG.
TEST_F(DigitsPictures, SizeAndScale)
{
    struct Case {
        QStringList Args;
        const char* File;
        QSize Size;
    };
    const Case cases[] = {
        {{"digits", "--links", "2", "--from", "0", "--to", "1", "--size", "480x300", "--out"}, "a.png", {480, 300}},
        {{"digits", "--links", "2", "--from", "0", "--to", "1", "--size", "1000X600", "--scale", "2", "--out"},
         "b.png",
         {2000, 1200}},
        {{"converge", "--at", "1", "--size", "640x400", "--scale", "1.5", "--plot"}, "c.png", {960, 600}},
    };
    for (const Case& c : cases)
    {
        const CliRun run = RunCliArguments(c.Args + QStringList{File(c.File)});
        ASSERT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(QImage(File(c.File)).size(), c.Size) << c.File;
    }
    const QString svg = File("d.svg");
    ASSERT_EQ(RunCliArguments({"digits", "--links", "2", "--from", "0", "--to", "1", "--size", "480x300", "--out", svg})
                  .Status,
              0);
    QFile text(svg);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_TRUE(text.readAll().contains(R"(width="480" height="300")"));
}

struct LocaleLabel {
    const char* Locale;
    const char* Label;  // an X label: -0.5 .. 1 steps by 0.2 at the default size
};

class DigitsVectorLabels : public ::testing::TestWithParam<LocaleLabel> {};

TEST_P(DigitsVectorLabels, SvgHoldsTitlesLegendAndLabelsInTheLocale)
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
    for (const char* label : {">N = 2<", ">N = 4<", ">классическая дробь<", ">верные цифры<", ">x<", ">18<"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(label))) << label;
    EXPECT_FALSE(text.contains(QStringLiteral(">20<")));
    EXPECT_TRUE(text.contains(QStringLiteral(">%1<").arg(QString::fromUtf8(GetParam().Label))));
}

INSTANTIATE_TEST_SUITE_P(Locales, DigitsVectorLabels,
                         ::testing::Values(LocaleLabel{"C.UTF-8", "0.6"}, LocaleLabel{"ru_RU.UTF-8", "0,6"}),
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
    {"SizeTooSmall", {"digits", "--links", "2", "--from", "0", "--to", "1", "--size", "479x300", "--out", "@"},
     "d.png", 2, "--size: \"479x300\" is outside 480x300 to 4000x4000"},
    {"SizeTooLarge", {"digits", "--links", "2", "--from", "0", "--to", "1", "--size", "800x4001", "--out", "@"},
     "d.png", 2, "--size: \"800x4001\" is outside 480x300 to 4000x4000"},
    {"SizeNotWxH", {"digits", "--links", "2", "--from", "0", "--to", "1", "--size", "800", "--out", "@"}, "d.png",
     2, "--size: \"800\" is not a size WxH in pixels"},
    {"SizeNegative", {"digits", "--links", "2", "--from", "0", "--to", "1", "--size", "-800x500", "--out", "@"},
     "d.png", 2, "is not a size WxH"},
    {"ConvergeSizeWithoutPlot", {"converge", "--at", "1", "--size", "800x500"}, "c.png", 2,
     "--size: there is no picture to draw; give --plot FILE"},
    {"ConvergeScaleOfVector", {"converge", "--at", "1", "--scale", "2", "--plot", "@"}, "c.svg", 2,
     "takes no scale"},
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
