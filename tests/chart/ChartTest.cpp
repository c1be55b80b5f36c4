// The chart for print: its ticks against values worked out by hand from
// Heckbert's rules, and its layout read back from the drawing record, where
// every text box grown by a pixel must be clear of every other, of every
// line and of every swatch, at the default size and the smallest.
#include "canvas/Canvas.h"
#include "chart/ChartDrawing.h"
#include "chart/ChartLayout.h"
#include "chart/NiceTicks.h"
#include "numbertext/NumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace ext::literals;

// --- ticks ---------------------------------------------------------------------

struct TickCase {
    const char* Name;
    Extended Min, Max;
    int Intervals;
    bool Whole;
    std::vector<std::string> Texts;  // with the decimal comma
};

// By hand: the range made nice upwards (1, 2, 5, 10 x 10^k), divided by the
// intervals and rounded to the nearest nice step (below 1.5 -> 1, below 3 ->
// 2, below 7 -> 5, else 10); the multiples of the step within the range.
const TickCase kTickCases[] = {
    // 19 -> 20; 20 / 10 = 2: no label above 19.
    {"DigitsByTwo", 0, 19, 10, true, {"0", "2", "4", "6", "8", "10", "12", "14", "16", "18"}},
    // 20 / 4 = 5.
    {"DigitsByFive", 0, 19, 4, true, {"0", "5", "10", "15"}},
    // 20 / 30 = 0.67 -> 0.5, but a count steps by 1 at least.
    {"DigitsNeverHalves", 0, 19, 30, true,
     {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "17", "18", "19"}},
    // 3.9 -> 5; 5 / 8 = 0.625 -> 0.5, one decimal on every label.
    {"AcrossZero", -0.9_ext, 3, 8, false, {"-0,5", "0,0", "0,5", "1,0", "1,5", "2,0", "2,5", "3,0"}},
    // 2 -> 2; 2 / 5 = 0.4 -> 0.5; both ends are ticks.
    {"SymmetricAroundZero", -1, 1, 5, false, {"-1,0", "-0,5", "0,0", "0,5", "1,0"}},
    // 2e-15 -> 2e-15; / 4 = 5e-16: a step below 10^-4 writes each label in
    // scientific form, the ends included although 1e-15 and 3e-15 are not
    // exact in binary.
    {"Tiny", 1e-15_ext, 3e-15_ext, 4, false, {"1E-15", "1,5E-15", "2E-15", "2,5E-15", "3E-15"}},
    // 1e-3 -> 1e-3; / 5 = 2e-4: fixed still, four decimals.
    {"SmallAcrossZero", -0.0003_ext, 0.0007_ext, 5, false, {"-0,0002", "0,0000", "0,0002", "0,0004", "0,0006"}},
    // 1 -> 1; / 4 = 0.25 -> 0.2: 99.6 is 498 steps, written from the count.
    {"FarFromZero", 99.5_ext, 100.5_ext, 4, false, {"99,6", "99,8", "100,0", "100,2", "100,4"}},
    // 23 -> 50; 50 / 14 = 3.6 -> 5: links 1 to 24.
    {"Links", 1, 24, 14, true, {"5", "10", "15", "20"}},
    // 2 -> 2; 2 / 10 = 0.2, a count takes 1.
    {"FewLinks", 1, 3, 10, true, {"1", "2", "3"}},
    // 2.5e7 -> 5e7; / 5 = 1e7: values of 10^6 and more in scientific form.
    {"Large", 0, 2.5e7_ext, 5, false, {"0", "1E7", "2E7"}},
};

class NiceTicks : public ::testing::TestWithParam<TickCase> {};

TEST_P(NiceTicks, HeckbertsStepsWithinTheRange)
{
    const TickCase& c = GetParam();
    const double range = static_cast<double>(c.Max - c.Min);
    const std::vector<TTick> ticks = TicksOf(c.Min, c.Max, NiceStep(range, c.Intervals, c.Whole), U',');
    std::vector<std::string> texts;
    for (const TTick& tick : ticks)
        texts.push_back(tick.Text);
    EXPECT_EQ(texts, c.Texts);
    // Each value is its label's, to far below a pixel of any axis.
    for (const TTick& tick : ticks)
    {
        Extended expected = 0;
        ASSERT_TRUE(TextToFloat(tick.Text, expected, U',')) << tick.Text;
        EXPECT_LE(std::abs(static_cast<double>(tick.Value - expected)), range * 1e-12) << tick.Text;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, NiceTicks, ::testing::ValuesIn(kTickCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(NiceTicksLimits, NothingToLabelWhereTheRangeIsNotFiniteOrTooFine)
{
    EXPECT_TRUE(TicksOf(0, Extended(1) / Extended(0.0), {1, 0}, U'.').empty());
    // 10^18 steps from zero: more than the labels' integers count.
    EXPECT_TRUE(TicksOf(1e3_ext, 1e3_ext + 1e-14_ext, {1, -15}, U'.').empty());
    // A range inside one step has no tick.
    EXPECT_TRUE(TicksOf(0.1_ext, 0.2_ext, {1, 0}, U'.').empty());
}

// --- layout ----------------------------------------------------------------------

// A chart of correct digits as lnchain-cli draws them: the longest legend it
// makes (eight numbers of links, the textbook fraction and the library).
TChart DigitsChart(Extended from, Extended to)
{
    TChart chart;
    chart.Title = "Верные значащие цифры дроби для ln(1 + x), x от -0,9 до 3";
    chart.X = {"x", from, to, false};
    chart.Y = {"верные цифры", 0, 19, true};
    for (int n = 2; n <= 9; ++n)
        chart.Legend.push_back({"N = " + std::to_string(n), RGB(0, 0, 200), false});
    chart.Legend.push_back({"классическая дробь", clBlack, true});
    chart.Legend.push_back({"Math.Ln(1+X)", RGB(90, 90, 90), true});
    TChartCurve curve;
    curve.Color = RGB(0, 0, 200);
    for (int i = 0; i <= 10; ++i)
    {
        curve.X.push_back(from + (to - from) * Extended(i) / Extended(10));
        curve.Y.push_back(Extended(i % 2 == 0 ? 19 : 0));
    }
    chart.Curves.push_back(curve);
    chart.Curves.push_back(curve);
    chart.Curves.back().Dashed = true;
    return chart;
}

TChart ConvergenceChart()
{
    TChart chart = DigitsChart(1, 24);
    chart.Title = "Верные значащие цифры ln(1 + x) при x = 1";
    chart.X = {"N", 1, 24, true};
    chart.Legend.resize(2);
    return chart;
}

struct LayoutCase {
    const char* Name;
    TChart Chart;
    TSize Size;
    double Scale;
    char32_t Separator;
};

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.Name; }

const LayoutCase kLayoutCases[] = {
    {"DigitsDefault", DigitsChart(-0.9_ext, 3), kDefaultChartSize, 1, U','},
    {"DigitsSmallest", DigitsChart(-0.9_ext, 3), kSmallestChartSize, 1, U','},
    {"DigitsSmallestAtTwo", DigitsChart(-0.9_ext, 3), kSmallestChartSize, 2, U'.'},
    {"TinyRangeSmallest", DigitsChart(1e-15_ext, 3e-15_ext), kSmallestChartSize, 1, U','},
    {"LongLabelsSmallest", DigitsChart(123456.5_ext, 123457.25_ext), kSmallestChartSize, 1, U','},
    {"ConvergenceDefault", ConvergenceChart(), kDefaultChartSize, 1, U','},
    {"ConvergenceSmallest", ConvergenceChart(), kSmallestChartSize, 1, U'.'},
};

// A box grown by a pixel on every side.
TRect Grown(const TRect& r) { return TRect(TPoint(r.left() - 1, r.top() - 1), TPoint(r.right() + 1, r.bottom() + 1)); }

bool Meet(const TRect& a, const TRect& b) { return !a.intersected(b).isEmpty(); }

// The pixels a recorded path may paint: the box of its points, widened by
// its pen.
TRect PathBox(const TRecordedPath& path)
{
    int left = path.Points.front().x(), right = left, top = path.Points.front().y(), bottom = top;
    for (const TPoint p : path.Points)
    {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    const int before = (path.Width - 1) / 2;
    const int after = path.Width - 1 - before;
    return TRect(TPoint(left - before, top - before), TPoint(right + after, bottom + after));
}

class ChartLayout : public ::testing::TestWithParam<LayoutCase> {
protected:
    void SetUp() override
    {
        Saved = DecimalSeparator();
        SetDecimalSeparator(GetParam().Separator);
    }
    void TearDown() override { SetDecimalSeparator(Saved); }
    char32_t Saved = U'.';
};

TEST_P(ChartLayout, TextsClearOfEachOtherTheLinesAndTheSwatches)
{
    const LayoutCase& c = GetParam();
    TCanvas canvas(static_cast<int>(c.Size.width() * c.Scale), static_cast<int>(c.Size.height() * c.Scale), c.Scale);
    canvas.StartRecording();
    DrawChart(c.Chart, canvas);
    const TRect picture(0, 0, canvas.Width(), canvas.Height());

    std::vector<TRect> texts;
    std::vector<TRect> marks;  // what texts must keep clear of
    for (const TDrawingOperation& operation : canvas.Recording()->Operations)
    {
        if (const auto* text = std::get_if<TRecordedText>(&operation))
        {
            // Whole: its box inside the picture, not cut by the edge.
            const TRect full(text->At, TSize(canvas.TextWidth(text->Text), canvas.TextHeight(text->Text)));
            EXPECT_EQ(text->Box.left(), full.left()) << text->Text;
            EXPECT_EQ(text->Box.right(), full.right()) << text->Text;
            EXPECT_EQ(text->Box.top(), full.top()) << text->Text;
            EXPECT_EQ(text->Box.bottom(), full.bottom()) << text->Text;
            texts.push_back(Grown(full));
        }
        else if (const auto* path = std::get_if<TRecordedPath>(&operation))
            marks.push_back(PathBox(*path));
        else if (const auto* fill = std::get_if<TRecordedFill>(&operation))
            marks.push_back(fill->Rect);
    }
    // Title, two axis titles, ten legend labels and the ticks' labels.
    ASSERT_GE(texts.size(), 3 + c.Chart.Legend.size() + 4) << "too few labels";
    for (std::size_t i = 0; i < texts.size(); ++i)
    {
        EXPECT_TRUE(picture.contains(TPoint(texts[i].left() + 1, texts[i].top() + 1)) &&
                    picture.contains(TPoint(texts[i].right() - 1, texts[i].bottom() - 1)))
            << "text " << i << " leaves the picture";
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(Meet(texts[i], texts[j])) << "texts " << i << " and " << j << " are less than 2 px apart";
        for (const TRect& mark : marks)
            EXPECT_FALSE(Meet(texts[i], mark)) << "text " << i << " is less than 2 px from a line or a swatch";
    }
}

TEST_P(ChartLayout, TicksAreDistinctAndCountsWhole)
{
    const LayoutCase& c = GetParam();
    const TCanvas canvas(static_cast<int>(c.Size.width() * c.Scale), static_cast<int>(c.Size.height() * c.Scale),
                         c.Scale);
    const TChartLayout layout = LayOutChart(c.Chart, canvas, c.Separator);
    for (const auto& [ticks, axis] : {std::pair{&layout.XTicks, &c.Chart.X}, std::pair{&layout.YTicks, &c.Chart.Y}})
    {
        EXPECT_GE(ticks->size(), 3u);
        std::set<std::string> seen;
        for (const TTick& tick : *ticks)
        {
            EXPECT_TRUE(seen.insert(tick.Text).second) << tick.Text << " twice";
            EXPECT_TRUE(tick.Value >= axis->Min - (axis->Max - axis->Min) * Extended(1e-6) &&
                        tick.Value <= axis->Max + (axis->Max - axis->Min) * Extended(1e-6))
                << tick.Text;
            if (axis->WholeNumbers)
            {
                EXPECT_EQ(tick.Text.find_first_not_of("0123456789"), std::string::npos) << tick.Text;
            }
        }
    }
}

// A solid curve is recorded through its points where the axes map them,
// unrounded: x across the data area from its left column to its right one,
// y from its bottom row up to its top one. A dashed curve stays on the
// pixel grid.
TEST(ChartCurves, SolidCurvesGoThroughTheirPointsUnrounded)
{
    TChart chart = DigitsChart(0, 3);
    chart.Curves.clear();
    TChartCurve curve;
    curve.X = {0, 1, 2, 3};
    curve.Y = {Extended(0), Extended(7), std::nullopt, Extended(19)};
    chart.Curves.push_back(curve);  // the gap leaves the first two points, and the last alone
    curve.Y = {Extended(0), Extended(7), Extended(8), Extended(19)};
    chart.Curves.push_back(curve);
    TCanvas canvas(800, 500);
    canvas.StartRecording();
    DrawChart(chart, canvas);
    const TRect data = LayOutChart(chart, canvas, U'.').Data;
    const auto at = [&](double x, double y) {
        return TPointF{data.left() + x / 3 * (data.right() - data.left()),
                       data.bottom() - y / 19 * (data.bottom() - data.top())};
    };
    std::vector<std::vector<TPointF>> through;
    for (const TDrawingOperation& operation : canvas.Recording()->Operations)
        if (const auto* path = std::get_if<TRecordedPath>(&operation); path && !path->Through.empty())
            through.push_back(path->Through);
    const std::vector<std::vector<TPointF>> expected = {
        {at(0, 0), at(1, 7)},
        {at(0, 0), at(1, 7), at(2, 8), at(3, 19)},
    };
    ASSERT_EQ(through.size(), expected.size());
    for (std::size_t c = 0; c < expected.size(); ++c)
    {
        ASSERT_EQ(through[c].size(), expected[c].size()) << "curve " << c;
        for (std::size_t i = 0; i < expected[c].size(); ++i)
        {
            EXPECT_NEAR(through[c][i].X, expected[c][i].X, 1e-9) << "curve " << c << " point " << i;
            EXPECT_NEAR(through[c][i].Y, expected[c][i].Y, 1e-9) << "curve " << c << " point " << i;
        }
    }
    // Not on the pixel grid: a third of the width, 7/19 of the height.
    EXPECT_GT(std::abs(through[1][1].X - std::round(through[1][1].X)), 0.01);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ChartLayout, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
