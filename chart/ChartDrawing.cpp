#include "chart/ChartDrawing.h"

#include "chart/ChartLayout.h"
#include "canvas/Canvas.h"
#include "numbertext/NumberText.h"

#include <algorithm>
#include <cmath>

namespace {

// Curves are two pixels wide: several often share a level, and one-pixel
// lines of light colours are hard to see.
constexpr int kCurveWidth = 2;
// The dashes of dashed curves, in pixels along the curve: long enough to be
// seen as dashes on a curve that steps from level to level.
constexpr double kDashOn = 7;
constexpr double kDashOff = 4;
// Grid lines light enough to leave the curves in front.
constexpr TColor kGridColor = RGB(222, 222, 222);

int Round(double v) { return static_cast<int>(std::lround(v)); }

// Draws dashed lines with a solid pen, the dash pattern running on along a
// polyline. The canvas itself starts its pattern afresh at each line, which
// makes a polyline of short segments look solid.
class TDasher {
public:
    explicit TDasher(TCanvas& canvas) : FCanvas(canvas), FOn(kDashOn * canvas.Scale()), FOff(kDashOff * canvas.Scale()) {}

    void Restart() { FPhase = 0; }

    void Line(TPointF from, TPointF to)
    {
        const double length = std::hypot(to.X - from.X, to.Y - from.Y);
        double done = 0;
        while (done < length)
        {
            const bool on = FPhase < FOn;
            const double left = on ? FOn - FPhase : FOn + FOff - FPhase;
            const double step = std::min(left, length - done);
            if (on)
            {
                const auto at = [&](double t) {
                    return TPointF{from.X + (to.X - from.X) * t, from.Y + (to.Y - from.Y) * t};
                };
                const TPointF a = at(done / length);
                const TPointF b = at((done + step) / length);
                FCanvas.MoveTo(Round(a.X), Round(a.Y));
                FCanvas.LineTo(Round(b.X), Round(b.Y));
            }
            done += step;
            FPhase += step;
            if (FPhase >= FOn + FOff)
                FPhase = 0;
        }
    }

private:
    TCanvas& FCanvas;
    double FOn;
    double FOff;
    double FPhase = 0;
};

// A line from one pixel to another with both ends painted.
void Line(TCanvas& canvas, int x1, int y1, int x2, int y2)
{
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2 + (x2 > x1) - (x2 < x1), y2 + (y2 > y1) - (y2 < y1));
}

void DrawCurve(const TChart& chart, const TChartLayout& layout, TCanvas& canvas, const TChartCurve& curve)
{
    canvas.Pen.Color = curve.Color;
    canvas.Pen.Width = std::max(1, Round(kCurveWidth * canvas.Scale()));
    canvas.Pen.Style = psSolid;
    TDasher dasher(canvas);
    bool open = false;
    TPointF last;
    for (std::size_t i = 0; i < curve.X.size() && i < curve.Y.size(); ++i)
    {
        if (!curve.Y[i])
        {
            open = false;
            continue;
        }
        // Solid curves go through the points' unrounded positions in a
        // vector picture; dashed ones, of short pieces, on the pixel grid.
        const TPointF exact = ChartPosition(chart, layout, curve.X[i], *curve.Y[i]);
        const TPoint p(Round(exact.X), Round(exact.Y));
        if (!open)
        {
            dasher.Restart();
            if (!curve.Dashed)
                canvas.MoveTo(p.x(), p.y(), exact);
            open = true;
        }
        else if (curve.Dashed)
            dasher.Line(last, TPointF{double(p.x()), double(p.y())});
        else
            canvas.LineTo(p.x(), p.y(), exact);
        last = TPointF{double(p.x()), double(p.y())};
    }
    canvas.Pen.Width = 1;
}

void DrawSwatch(TCanvas& canvas, const TRect& swatch, const TChartLegendEntry& entry)
{
    const double s = canvas.Scale();
    const int middle = swatch.top() + swatch.height() / 2;
    if (entry.Dashed)
    {
        // A dashed curve's swatch is a piece of the curve itself.
        canvas.Pen.Color = entry.Color;
        canvas.Pen.Width = std::max(1, Round(3 * s));
        TDasher dasher(canvas);
        dasher.Line(TPointF{double(swatch.left()), double(middle)}, TPointF{double(swatch.right()), double(middle)});
        canvas.Pen.Width = 1;
    }
    else
    {
        canvas.Brush.Color = entry.Color;
        canvas.FillRect(swatch.left(), middle - Round(4 * s), swatch.right() + 1, middle + Round(4 * s));
    }
}

}  // namespace

void DrawChart(const TChart& chart, TCanvas& canvas)
{
    const TChartLayout layout = LayOutChart(chart, canvas, DecimalSeparator());
    const TRect& frame = layout.Frame;
    canvas.Brush.Color = clWhite;
    canvas.FillRect(0, 0, canvas.Width(), canvas.Height());

    // The grid inside the frame, then the curves over it.
    canvas.Pen = TPen{};
    canvas.Pen.Color = kGridColor;
    for (const int column : layout.XTickColumns)
        Line(canvas, column, frame.top() + 1, column, frame.bottom() - 1);
    for (const int row : layout.YTickRows)
        Line(canvas, frame.left() + 1, row, frame.right() - 1, row);
    for (const TChartCurve& curve : chart.Curves)
        DrawCurve(chart, layout, canvas, curve);

    // The frame and its ticks.
    canvas.Pen = TPen{};
    Line(canvas, frame.left(), frame.top(), frame.right(), frame.top());
    Line(canvas, frame.right(), frame.top(), frame.right(), frame.bottom());
    Line(canvas, frame.right(), frame.bottom(), frame.left(), frame.bottom());
    Line(canvas, frame.left(), frame.bottom(), frame.left(), frame.top());
    for (const int column : layout.XTickColumns)
        Line(canvas, column, frame.bottom() + 1, column, frame.bottom() + layout.TickLength);
    for (const int row : layout.YTickRows)
        Line(canvas, frame.left() - 1, row, frame.left() - layout.TickLength, row);

    for (std::size_t i = 0; i < layout.Swatches.size(); ++i)
        DrawSwatch(canvas, layout.Swatches[i], chart.Legend[i]);
    canvas.Brush.Color = clWhite;
    canvas.Font.Color = clBlack;
    for (const TPlacedText& text : layout.Texts)
        if (!text.Text.empty())
            canvas.TextOut(text.At.x(), text.At.y(), text.Text);
}
