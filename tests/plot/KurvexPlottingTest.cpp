// Handing series to a plot: scan, replacement of huge values, refusals and
// the messages they show, the polyline and what the read-out reports.
#include "PlotFixture.h"

#include "computation/BuildSeries.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace ext::literals;

using Messages = std::vector<std::pair<TMessageKind, std::string>>;
// Refusals met on the way to drawing are expected as plain boxes, those found while scanning a
// series as errors, and replaced values as information. The tests compare the kind together with
// the text.
constexpr TMessageKind kPlain = TMessageKind::Plain;
constexpr TMessageKind kError = TMessageKind::Error;
constexpr TMessageKind kInfo = TMessageKind::Information;

// Whole strings are compared, so any change to the wording the plot shows has to be repeated here,
// letter for letter.
const std::string kZeroScale = "TKurvex : По одной из осей нулевой масштаб";
const std::string kNoSeries = "TKurvex : Массив функции не задан";
const std::string kCancelled = "Построение графика отменено...";
const std::string kBadScales = "TKurvex : Неправильные масштабы по осям";
const std::string kCannotDraw = "TKurvex : не могу прорисовать график";
// The same blue in two types: TColor is what the plot and pen take, TRgb is what a bitmap pixel
// reads back as. Change both together.
const TColor kBlue = RGB(0, 0, 127);
const TRgb kBlueRgb = MakeRgb(0, 0, 127);

// Counts exact matches only: a pixel that differs in one channel does not count.
int CountPixels(const TBitmap& image, TRgb rgb)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == rgb;
    return n;
}

// The bitmap as a binary PPM file, which image viewers open as they are.
bool SavePpm(const TBitmap& bitmap, const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    std::fprintf(file, "P6\n%d %d\n255\n", bitmap.width(), bitmap.height());
    // Three bytes a pixel with no padding at the row end, as P6 expects.
    std::vector<unsigned char> row(std::size_t(bitmap.width()) * 3);
    for (int y = 0; y < bitmap.height(); ++y)
    {
        for (int x = 0; x < bitmap.width(); ++x)
        {
            const TRgb rgb = bitmap.pixel(x, y);
            // Channels are written one at a time, red first, so the file does not depend on how
            // TRgb packs them.
            row[3 * x] = static_cast<unsigned char>(RgbRed(rgb));
            row[3 * x + 1] = static_cast<unsigned char>(RgbGreen(rgb));
            row[3 * x + 2] = static_cast<unsigned char>(RgbBlue(rgb));
        }
        std::fwrite(row.data(), 1, row.size(), file);
    }
    // One check covers the header and every row, because the stream's error flag stays set. It
    // must be read before fclose, which runs even after a failed write and can itself fail while
    // flushing.
    const bool written = !std::ferror(file);
    return std::fclose(file) == 0 && written;
}

// Each test starts with a blank image and scales of 0. Plot scans a series and sets up the frame
// only when the scales are not valid; otherwise it goes straight to the curve. Tests pick the path
// by calling PlotValid first, or by zeroing a scale or calling Reset.
class PlottingTest : public PlotFixture {
protected:
    void SetUp() override
    {
        PlotFixture::SetUp();
        MakePanel(63, 67);  // a 43 x 23 image
        // This title supplies the "T:" first line of the boxes that report on a scan.
        Panel->SetTitle("T");
    }
    // Leaves both axes spanning -1 to 1 with usable scales, so a following Plot does not scan.
    void PlotValid() { Panel->Plot(MakeSeries({{-1, -1}, {1, 1}}), kBlue); }
};

TEST_F(PlottingTest, EmptySeriesIsRefused)
{
    Panel->Plot(TGraphArr(), kBlue);
    EXPECT_EQ(Shown(), (Messages{{kPlain, kNoSeries}}));

    PlotValid();
    const TGraphArr drawn = Panel->FData;
    // Shown on purpose: the refused DrawCurve must still take the cursor line away, while the
    // earlier series stays in FData.
    Panel->ShowCursor(5);
    Boxes.Records.clear();
    Panel->DrawCurve(TGraphArr(), kBlue);
    EXPECT_EQ(Shown(), (Messages{{kPlain, kNoSeries}}));
    EXPECT_FALSE(Panel->FCursorShown);
    EXPECT_TRUE(Panel->FData.SharesWith(drawn));
}

// Without scales the scan refuses the point and a zero-scale message follows. With scales only
// DrawCurve objects, in different words, and by then it has already taken the series.
TEST_F(PlottingTest, OnePointIsRefusedWithOrWithoutScales)
{
    const TBitmap before = Snapshot();
    const TGraphArr one = MakeSeries({{0, 0}});
    Panel->Plot(one, kBlue);
    EXPECT_EQ(Shown(), (Messages{{kError, JoinLines({"T:", "Чило точек графика меньше двух", kCancelled})},
                                 {kPlain, kZeroScale}}));
    EXPECT_EQ(Snapshot(), before);

    PlotValid();
    Boxes.Records.clear();
    Panel->Plot(one, kBlue);  // valid scales: no scan, DrawCurve refuses
    EXPECT_EQ(Shown(), (Messages{{kPlain, "TKurvex : Чило точек функции меньше двух"}}));
    EXPECT_TRUE(Panel->FData.SharesWith(one));
}

TEST_F(PlottingTest, InvertedSeriesIsRefusedAfterItsValuesWereReplaced)
{
    PlotValid();
    // One zero scale is enough to bring the scan back; FScaleY keeps its value.
    Panel->FScaleX = 0;  // makes Plot scan again, over a plot that is still shown
    const TBitmap before = Snapshot();
    Boxes.Records.clear();
    const TGraphArr inverted = MakeSeries({{1, 1e4100_ext}, {0.5_ext, 0}, {0, 2}});
    Panel->Plot(inverted, kBlue);
    // No information box appears although a value was replaced: the refusal comes instead of that
    // report.
    EXPECT_EQ(Shown(), (Messages{{kError, JoinLines({"T:", "График с инверсным диапазоном по X", kCancelled})},
                                 {kPlain, kZeroScale}}));
    EXPECT_EQ(inverted[0].Y, 1e4000_ext);  // replaced in the caller's own array
    // The extents are the smallest and largest X whatever the order, and they are updated even
    // though the series is refused.
    EXPECT_EQ(Panel->FXMin, 0);
    EXPECT_EQ(Panel->FXMax, 1);
    EXPECT_EQ(Panel->FYMax, 1e4000_ext);
    EXPECT_EQ(Panel->FScaleX, 0);
    EXPECT_EQ(Snapshot(), before);  // not redrawn

    Boxes.Records.clear();
    Panel->Plot(MakeSeries({{3, 1}, {3, 2}, {3, 5}}), kBlue);  // equal ends (scales are 0 now)
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown()[0].second, JoinLines({"T:", "График с инверсным диапазоном по X", kCancelled}));
}

TEST_F(PlottingTest, TooNarrowXRangeShowsTheScaleErrorThenTheReplacementsThenZeroScale)
{
    PlotValid();
    Panel->Plot(MakeSeries({{0, 1e4100_ext}, {5e-101_ext, 0}}), kBlue);  // scales valid: drawn as is
    // Sets the scales back to 0, so the same values that were just drawn unscanned now go through
    // the scan.
    Panel->Reset();
    Boxes.Records.clear();
    Panel->Plot(MakeSeries({{0, 1e4100_ext}, {5e-101_ext, 0}}), kBlue);
    EXPECT_EQ(Shown(),
              (Messages{{kError, JoinLines({"TKurvex : Функция с инверсным", "или очень малым диапазоном по X."})},
                        {kInfo, JoinLines({"T:", "Выполено ограничение диапозона по Y",
                                           "Все значения вне диапозона показаны", "ограничены до 1E4000"})},
                        {kPlain, kZeroScale}}));
    EXPECT_EQ(CountPixels(Snapshot(), WindowRgb()), 43 * 23);  // cleared, no grid
}

// The limit is 1e4000 in either direction, and infinities are cut to it with their sign kept. Both
// replacement boxes come between drawing the frame and drawing the curve.
TEST_F(PlottingTest, HugeValuesAreReplacedAndReportedAfterTheFrameBeforeTheCurve)
{
    Panel->FTitle.clear();  // an empty title leaves ":" alone on the first line
    const Extended inf = std::numeric_limits<Extended>::infinity();
    const TGraphArr data =
        MakeSeries({{-inf, 0}, {-0.5_ext, 1e4000_ext}, {0, 1e4100_ext}, {1e4100_ext, -inf}, {2, 1}});
    std::vector<TBitmap> atBox;
    // Copies the image at the moment each box appears, which is how the drawing order is checked
    // afterwards.
    Boxes.OnShow = [&](const TMessageRecord&) { atBox.push_back(Snapshot()); };
    Panel->Plot(data, kBlue);
    EXPECT_EQ(Shown(),
              (Messages{{kInfo, JoinLines({":", "Выполено ограничение диапозона по Х",
                                           "Все значения вне диапозона показаны", "в граничных точках."})},
                        {kInfo, JoinLines({":", "Выполено ограничение диапозона по Y",
                                           "Все значения вне диапозона показаны", "ограничены до 1E4000"})}}));
    EXPECT_EQ(data[0].X, -1e4000_ext);
    EXPECT_EQ(data[1].Y, 1e4000_ext);  // exactly the limit: kept
    EXPECT_EQ(data[2].Y, 1e4000_ext);
    EXPECT_EQ(data[3].X, 1e4000_ext);
    EXPECT_EQ(data[3].Y, -1e4000_ext);
    ASSERT_EQ(atBox.size(), 2u);
    EXPECT_GT(CountPixels(atBox[0], MakeRgb(0, 0, 0)), 0);  // the axes are already drawn
    EXPECT_EQ(CountPixels(atBox[1], kBlueRgb), 0);       // the curve is not
    EXPECT_GT(CountPixels(Snapshot(), kBlueRgb), 0);
    // Samples 0..4 over 43 columns: column 20 reports sample 2.
    Panel->ShowReadout(20);
    // 5 / 43 * 20 is 2.33, cut to 2. The text starts with two spaces because they separate the
    // read-out from a title that is empty here, and Y is the replaced value.
    EXPECT_EQ(Panel->FTitleLabel->Caption(), "  ( X = 0; Y = 1E4000 )");
}

TEST_F(PlottingTest, ValueAtTheLimitIsNeitherReplacedNorReported)
{
    const TGraphArr data = MakeSeries({{0, -1e4000_ext}, {1, 1e4000_ext}});
    Panel->Plot(data, kBlue);
    EXPECT_TRUE(Boxes.Records.empty());
    EXPECT_EQ(Panel->FYMin, -1e4000_ext);
    // The range of 2e4000 still fits the extended type, so the scale is tiny but not 0.
    EXPECT_GT(Panel->FScaleY, 0);
}

// Only the first and last X decide whether a series is inverted; here 0 and 1 pass, and the middle
// 2 merely widens the range. On the way back, column 32 lies at 11 * 11 / 21 = 5.76, hence row 6,
// while the first segment passes there near row 14.
TEST_F(PlottingTest, NonMonotoneXIsAccepted)
{
    Panel->Plot(MakeSeries({{0, 0}, {2, 1}, {1, 2}}), kBlue);
    EXPECT_TRUE(Boxes.Records.empty());
    EXPECT_EQ(Panel->FXMin, 0);
    EXPECT_EQ(Panel->FXMax, 2);
    // The polyline goes back to the left: (42, 11) -> (21, 0).
    EXPECT_EQ(Pixel(32, 6), kBlueRgb);
}

TEST_F(PlottingTest, PlotOnValidScalesDrawsWithoutScanning)
{
    PlotValid();
    Boxes.Records.clear();
    // A scan would replace 1e4100 and report it; drawing it on these scales
    // cannot map it to a pixel.
    const TGraphArr far = MakeSeries({{-1, 0}, {1, 1e4100_ext}});
    Panel->Plot(far, kBlue);
    EXPECT_EQ(Shown(), (Messages{{kPlain, kCannotDraw}}));
    EXPECT_EQ(far[1].Y, 1e4100_ext);  // not replaced
    EXPECT_EQ(Panel->FYMax, 1);    // extents unchanged
}

// The series is stored before the scales are checked, so the read-out source changes even when
// nothing is drawn.
TEST_F(PlottingTest, DrawCurveWithoutScalesRefusesButTakesTheSeries)
{
    const TGraphArr data = MakeSeries({{0, 0}, {1, 1}});
    Panel->DrawCurve(data, kBlue);
    EXPECT_EQ(Shown(), (Messages{{kPlain, kBadScales}}));
    EXPECT_TRUE(Panel->FData.SharesWith(data));
}

// Unlike the refusals, this leaves Plot as an exception, with no box shown and the scale still 0.
TEST_F(PlottingTest, NaNEscapesFromPlot)
{
    EXPECT_THROW(Panel->Plot(MakeSeries({{0, 0}, {1, std::nan("")}}), kBlue), EInvalidOp);
    EXPECT_EQ(Panel->FScaleX, 0);
    EXPECT_TRUE(Boxes.Records.empty());
}

TEST_F(PlottingTest, CurvePixelsSwatchAndPen)
{
    // X 0..42 and Y 0..22 on a 43 x 23 image: one pixel per unit.
    Panel->Plot(MakeSeries({{0, 0}, {42, 22}}), kBlue);
    // Column x of the line from (0, 22) to (42, 0) is the nearest row to the
    // ideal line, 22 - 22x/42 (never a tie); the end point is left out.
    for (int x = 0; x < 42; ++x)
        EXPECT_EQ(Pixel(x, 22 - (22 * x + 21) / 42), kBlueRgb) << x;
    EXPECT_NE(Pixel(42, 0), kBlueRgb);
    ASSERT_NE(Swatch(), nullptr);
    EXPECT_TRUE(Swatch()->Colored);
    EXPECT_EQ(ColorToRgb(Swatch()->Color), kBlueRgb);
    EXPECT_EQ(Canvas().Pen.Color, kBlue);
}

TEST_F(PlottingTest, PixelBeyondThirtyTwoBitsIsPutFarOutsideNotWrapped)
{
    // Sets one pixel per unit, so the values in the second series can be read as columns, and Y =
    // 11 as row 11.
    Panel->Plot(MakeSeries({{0, 0}, {42, 22}}), kBlue);
    // 2^32 + 30 would wrap to column 30 and end the segment inside the image.
    const Extended far = 0x1p32_ext + 30;
    Panel->DrawCurve(MakeSeries({{10, 11}, {far, 11}}), RGB(127, 0, 0));
    EXPECT_TRUE(Boxes.Records.empty());
    // Columns 30 to 42 are the telling ones: a segment wrapped to column 30 would leave them
    // unpainted.
    for (int x = 10; x < 43; ++x)
        EXPECT_EQ(Pixel(x, 11), MakeRgb(127, 0, 0)) << x;
}

TEST_F(PlottingTest, PixelBeyondSixtyFourBitsCannotBeDrawn)
{
    Panel->Plot(MakeSeries({{0, 0}, {42, 22}}), kBlue);
    // 1e30 exceeds the 64-bit limit of about 9.2e18. Drawing stops at that sample, so the last
    // point is never reached; the pen already has the new colour, but the swatch changes only once
    // a curve is complete.
    const TGraphArr data = MakeSeries({{0, 11}, {10, 11}, {1e30_ext, 11}, {42, 0}});
    Panel->DrawCurve(data, RGB(127, 0, 0));
    EXPECT_EQ(Shown(), (Messages{{kPlain, kCannotDraw}}));
    EXPECT_EQ(Pixel(5, 11), MakeRgb(127, 0, 0));  // the segment before the fault stays
    ASSERT_NE(Swatch(), nullptr);
    EXPECT_EQ(ColorToRgb(Swatch()->Color), kBlueRgb);
    EXPECT_EQ(Canvas().Pen.Color, RGB(127, 0, 0));
    EXPECT_TRUE(Panel->FData.SharesWith(data));
}

// Runs without the fixture, so it sets up its own message sink, decimal comma and host. The
// recorder is declared before the sink that points to it and therefore outlives it.
TEST(PlotPicture, DefaultSeriesIsSavedForALook)
{
    TMessageRecorder boxes;
    TScopedMessageSink recorded(&boxes);
    ScopedDecimalSeparator comma(U',');
    TOffscreenPanel host(TSize(433, 361));
    TKurvex* plot = TKurvex::Create(&host);
    plot->SetTitle("График Функции");
    plot->SetFormatY("%2.1e");
    TGraphArr func, math, err;
    ASSERT_FALSE(BuildSeries(2, -0.4_ext, 1.0_ext, func, math, err));
    plot->Plot(func, kBlue);
    // Laid over the first curve on the scales Plot has set. Green may cover blue, so the count
    // below takes in only the blue left visible.
    plot->DrawCurve(math, RGB(0, 127, 0));
    EXPECT_TRUE(boxes.Records.empty());
    EXPECT_GT(CountPixels(plot->FImage->Canvas().Image(), kBlueRgb), 200);
    const std::string picture = testing::TempDir() + "plot-default-series.ppm";
    EXPECT_TRUE(SavePpm(plot->FImage->Canvas().Image(), picture));
    // Puts the path into the test report, so the picture can be found after the run.
    testing::Test::RecordProperty("picture", picture);
    plot->Release();
}

}  // namespace
