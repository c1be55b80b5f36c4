#include "chart/ChartLayout.h"

#include "canvas/Canvas.h"

#include <algorithm>
#include <cmath>

namespace {

// Distances in pixels of 96 dpi, multiplied by the canvas's scale.
constexpr int kMargin = 10;         // around the whole picture
constexpr int kTitleGap = 8;        // below the title
constexpr int kTickLength = 5;      // outwards from the frame
constexpr int kLabelGap = 3;        // between a tick and its label, a label and an axis title
constexpr int kInset = 6;           // from the frame to the data area
constexpr int kLegendGap = 16;      // from the frame to the legend
constexpr int kSwatchWidth = 24;    // a swatch shows a few dashes of a dashed curve
constexpr int kSwatchGap = 6;       // between a swatch and its label
constexpr int kLegendRowGap = 5;    // between the rows of the legend
// About one tick per this many pixels where the labels leave room (their
// gap at least kXLabelGap, kYLabelGap); steps of up to eight times as many
// are weighed.
constexpr int kXTickSpacing = 60;
constexpr int kYTickSpacing = 36;
constexpr int kDensestTicks = 8;
constexpr int kXLabelGap = 12;
constexpr int kYLabelGap = 6;

struct TScaled {
    double Scale;
    int operator()(int pixels) const { return std::max(1, static_cast<int>(std::lround(pixels * Scale))); }
};

double Fraction(const Extended& v, const TChartAxis& axis)
{
    return static_cast<double>(ext::Div(ext::Sub(v, axis.Min), ext::Sub(axis.Max, axis.Min)));
}

// The ticks of an axis of `length` pixels between its first and last
// position: of Heckbert's steps for every number of intervals, those whose
// labels have room by `fits`; of these the one whose count of ticks comes
// nearest to one every `spacing` pixels, three ticks or more where any has
// them, and the coarser of two as near.
template <class Fits>
std::vector<TTick> ChooseTicks(const TChartAxis& axis, int length, int spacing, char32_t separator, Fits fits)
{
    const double range = static_cast<double>(ext::Sub(axis.Max, axis.Min));
    if (!(range > 0) || !std::isfinite(range) || length < 1)
        return {};
    const double wanted = 1.0 + static_cast<double>(length) / spacing;
    std::vector<TTick> best;
    double bestScore = 0;
    TTickStep last{0, 0};
    for (int intervals = 1; intervals <= std::max(1, kDensestTicks * length / spacing); ++intervals)
    {
        const TTickStep step = NiceStep(range, intervals, axis.WholeNumbers);
        if (step == last)
            continue;
        last = step;
        std::vector<TTick> ticks = TicksOf(axis.Min, axis.Max, step, separator);
        if (!fits(ticks))
            continue;
        const double count = static_cast<double>(ticks.size());
        const double score = std::abs(count - wanted) + (count < 3 ? length : 0);
        if (best.empty() || score < bestScore)
        {
            best = std::move(ticks);
            bestScore = score;
        }
    }
    return best;
}

int MaxWidth(const TCanvas& canvas, const std::vector<TTick>& ticks)
{
    int width = 0;
    for (const TTick& tick : ticks)
        width = std::max(width, canvas.TextWidth(tick.Text));
    return width;
}

}  // namespace

TPointF ChartPosition(const TChart& chart, const TChartLayout& layout, const Extended& x, const Extended& y)
{
    const TRect& d = layout.Data;
    return {d.left() + Fraction(x, chart.X) * (d.right() - d.left()),
            d.bottom() - Fraction(y, chart.Y) * (d.bottom() - d.top())};
}

TChartLayout LayOutChart(const TChart& chart, const TCanvas& canvas, char32_t separator)
{
    const TScaled px{canvas.Scale()};
    const int h = canvas.TextHeight("N");
    const int width = canvas.Width();
    const int height = canvas.Height();
    TChartLayout layout;
    layout.TickLength = px(kTickLength);

    // Rows from the top: the title, the Y axis' title, then the frame, whose
    // top tick label reaches half a line above the data area; from the
    // bottom: the X axis' title under the X tick labels.
    const int titleTop = px(kMargin);
    const int yTitleTop = titleTop + h + px(kTitleGap);
    const int frameTop = yTitleTop + h + px(kLabelGap) + std::max(0, h / 2 + 1 - px(kInset));
    const int xTitleTop = height - px(kMargin) - h;
    const int xLabelTop = xTitleTop - px(kLabelGap) - h;
    const int frameBottom = xLabelTop - px(kLabelGap) - layout.TickLength;
    const int dataTop = frameTop + px(kInset);
    const int dataBottom = frameBottom - px(kInset);

    // The Y ticks for the height, their labels a line and a gap apart.
    const int yLength = dataBottom - dataTop;
    layout.YTicks = ChooseTicks(chart.Y, yLength, px(kYTickSpacing), separator, [&](const std::vector<TTick>& ticks) {
        if (ticks.size() < 2)
            return true;
        const double apart = yLength * (Fraction(ticks[1].Value, chart.Y) - Fraction(ticks[0].Value, chart.Y));
        return apart >= h + px(kYLabelGap);
    });

    // The legend on the right, as wide as its widest label; the frame between
    // the Y labels and the legend.
    int legendWidth = 0;
    for (const TChartLegendEntry& entry : chart.Legend)
        legendWidth = std::max(legendWidth, px(kSwatchWidth) + px(kSwatchGap) + canvas.TextWidth(entry.Label));
    const int legendLeft = width - px(kMargin) - legendWidth;
    int frameLeft = px(kMargin) + MaxWidth(canvas, layout.YTicks) + px(kLabelGap) + layout.TickLength;
    int frameRight = (chart.Legend.empty() ? width - px(kMargin) : legendLeft - px(kLegendGap)) - 1;

    // The X ticks for the width; their labels are centred under the ticks, so
    // the first and the last may reach past the frame: then the frame is
    // narrowed for them and the ticks chosen again.
    for (int pass = 0; pass < 2; ++pass)
    {
        const int xLength = frameRight - frameLeft - 2 * px(kInset);
        layout.XTicks =
            ChooseTicks(chart.X, xLength, px(kXTickSpacing), separator, [&](const std::vector<TTick>& ticks) {
                for (std::size_t i = 1; i < ticks.size(); ++i)
                {
                    const double apart =
                        xLength * (Fraction(ticks[i].Value, chart.X) - Fraction(ticks[i - 1].Value, chart.X));
                    const int room = (canvas.TextWidth(ticks[i - 1].Text) + canvas.TextWidth(ticks[i].Text) + 1) / 2;
                    if (apart < room + px(kXLabelGap))
                        return false;
                }
                return true;
            });
        if (layout.XTicks.empty())
            break;
        const int firstHalf = (canvas.TextWidth(layout.XTicks.front().Text) + 1) / 2;
        const int lastHalf = (canvas.TextWidth(layout.XTicks.back().Text) + 1) / 2;
        const int rightLimit = chart.Legend.empty() ? width - px(kMargin) : legendLeft - px(kLabelGap) - 1;
        const int leftOver = px(kMargin) - (frameLeft + px(kInset) - firstHalf);
        const int rightOver = frameRight - px(kInset) + lastHalf - rightLimit;
        if (leftOver <= 0 && rightOver <= 0)
            break;
        frameLeft += std::max(0, leftOver);
        frameRight -= std::max(0, rightOver);
    }

    layout.Frame = TRect(TPoint(frameLeft, frameTop), TPoint(frameRight, frameBottom));
    layout.Data = TRect(TPoint(frameLeft + px(kInset), dataTop), TPoint(frameRight - px(kInset), dataBottom));

    // The labels at their ticks.
    const auto round = [](double v) { return static_cast<int>(std::lround(v)); };
    for (const TTick& tick : layout.XTicks)
    {
        const int column = round(ChartPosition(chart, layout, tick.Value, chart.Y.Min).X);
        layout.XTickColumns.push_back(column);
        layout.Texts.push_back({TPoint(column - canvas.TextWidth(tick.Text) / 2, xLabelTop), tick.Text});
    }
    for (const TTick& tick : layout.YTicks)
    {
        const int row = round(ChartPosition(chart, layout, chart.X.Min, tick.Value).Y);
        layout.YTickRows.push_back(row);
        const int right = frameLeft - layout.TickLength - px(kLabelGap);
        layout.Texts.push_back({TPoint(right - canvas.TextWidth(tick.Text), row - h / 2), tick.Text});
    }

    // The titles: the chart's centred over the picture (from the margin if
    // it is wider), the X axis' centred under the frame, the Y axis' over
    // the Y labels.
    const int titleWidth = canvas.TextWidth(chart.Title);
    layout.Texts.push_back({TPoint(std::max(px(kMargin), (width - titleWidth) / 2), titleTop), chart.Title});
    const int xTitleWidth = canvas.TextWidth(chart.X.Title);
    layout.Texts.push_back(
        {TPoint((frameLeft + frameRight + 1 - xTitleWidth) / 2, xTitleTop), chart.X.Title});
    layout.Texts.push_back({TPoint(px(kMargin), yTitleTop), chart.Y.Title});

    // The legend, one entry a row from the top of the frame.
    int row = frameTop;
    for (const TChartLegendEntry& entry : chart.Legend)
    {
        layout.Swatches.push_back(TRect(legendLeft, row, px(kSwatchWidth), h));
        layout.Texts.push_back({TPoint(legendLeft + px(kSwatchWidth) + px(kSwatchGap), row), entry.Label});
        row += h + px(kLegendRowGap);
    }
    return layout;
}
