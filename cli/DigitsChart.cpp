#include "cli/DigitsChart.h"

#include "platform/Canvas.h"
#include "platform/OffscreenControls.h"
#include "plot/ComparisonPlots.h"
#include "plot/Kurvex.h"
#include "reference/CorrectDigits.h"

#include <algorithm>
#include <cmath>

namespace {

// Curves are two pixels wide: several of them often share a level of
// digits, and one-pixel lines of light colours are hard to see.
constexpr int kCurveWidth = 2;
// The dashes of dashed curves, in pixels along the curve: long enough to be
// seen as dashes on a curve that steps from level to level.
constexpr double kDashOn = 7;
constexpr double kDashOff = 4;

int Round(double v) { return int(std::lround(v)); }

// Draws dashed lines on a canvas with a solid pen, the dash pattern running
// on along a polyline. The canvas itself starts its pattern afresh at each
// line, which makes a polyline of short segments look solid.
class TDasher {
public:
    explicit TDasher(TCanvas& canvas, double scale) : FCanvas(canvas), FOn(kDashOn * scale), FOff(kDashOff * scale) {}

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

void DrawCurve(TKurvex& plot, TCanvas& canvas, const TDigitsCurve& curve)
{
    canvas.Pen.Color = curve.Color;
    canvas.Pen.Width = std::max(1, Round(kCurveWidth * canvas.Scale()));
    canvas.Pen.Style = psSolid;
    TDasher dasher(canvas, canvas.Scale());
    bool open = false;
    TPointF last;
    for (std::size_t i = 0; i < curve.X.size(); ++i)
    {
        if (curve.Digits[i] < 0)
        {
            open = false;
            continue;
        }
        const TGraphPoint sample{curve.X[i], static_cast<Extended>(curve.Digits[i])};
        const TPoint p(plot.XToPixel(sample.X), plot.YToPixel(sample.Y));
        // Solid curves go through the samples' unrounded positions in a
        // vector picture.
        const TPointF exact = plot.PixelPosition(sample);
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

// The title line and the legend: where each entry goes, for a canvas of the
// given width.
struct THeaderLayout {
    int Height = 0;
    std::vector<TPoint> Swatches;  // top-left corner of each entry's swatch
};

constexpr int kPad = 4;           // pixels around and between rows
constexpr int kSwatchWidth = 24;  // a swatch shows a few dashes of a dashed curve
constexpr int kSwatchGap = 4;     // between a swatch and its label
constexpr int kEntryGap = 12;     // between one entry and the next

THeaderLayout LayOutHeader(const TCanvas& canvas, const TDigitsChart& chart)
{
    const double s = canvas.Scale();
    const int pad = Round(kPad * s);
    const int row = canvas.TextHeight("N") + pad;
    THeaderLayout layout;
    int x = pad;
    int y = pad + row;
    for (const TLegendEntry& entry : chart.Legend)
    {
        const int width = Round((kSwatchWidth + kSwatchGap) * s) + canvas.TextWidth(entry.Label);
        if (x > pad && x + width > canvas.Width() - pad)
        {
            x = pad;
            y += row;
        }
        layout.Swatches.emplace_back(x, y);
        x += width + Round(kEntryGap * s);
    }
    layout.Height = y + (chart.Legend.empty() ? 0 : row) + pad;
    return layout;
}

void DrawHeader(TCanvas& canvas, const TDigitsChart& chart, const THeaderLayout& layout)
{
    const double s = canvas.Scale();
    const int pad = Round(kPad * s);
    canvas.Brush.Color = clWindow;
    canvas.FillRect(0, 0, canvas.Width(), canvas.Height());
    canvas.Font.Color = clBlack;
    canvas.TextOut(pad, pad, chart.Title);
    const int textHeight = canvas.TextHeight("N");
    for (std::size_t i = 0; i < chart.Legend.size(); ++i)
    {
        const TLegendEntry& entry = chart.Legend[i];
        const TPoint at = layout.Swatches[i];
        const int swatchWidth = Round(kSwatchWidth * s);
        const int middle = at.y() + textHeight / 2;
        if (entry.Dashed)
        {
            // A dashed curve's swatch is a piece of the curve itself.
            canvas.Pen.Color = entry.Color;
            canvas.Pen.Width = std::max(1, Round(3 * s));
            TDasher dasher(canvas, s);
            dasher.Line(TPointF{double(at.x()), double(middle)}, TPointF{double(at.x() + swatchWidth - 1), double(middle)});
            canvas.Pen.Width = 1;
        }
        else
        {
            canvas.Brush.Color = entry.Color;
            canvas.FillRect(at.x(), middle - Round(4 * s), at.x() + swatchWidth, middle + Round(4 * s));
            canvas.Brush.Color = clWindow;
        }
        canvas.TextOut(at.x() + swatchWidth + Round(kSwatchGap * s), at.y(), entry.Label);
    }
}

// The plot panel object on a host panel that shows nothing, released with it.
struct TPlotOnPanel {
    explicit TPlotOnPanel(double scale)
        : Host(TSize(kChartPlotWidth + (kFunctionPanelSize.width() - 413),
                     kChartPlotHeight + (kFunctionPanelSize.height() - 317)),
               scale),
          Plot(TKurvex::Create(&Host))
    {}
    ~TPlotOnPanel() { Plot->Release(); }
    TPlotOnPanel(const TPlotOnPanel&) = delete;
    TPlotOnPanel& operator=(const TPlotOnPanel&) = delete;

    TOffscreenPanel Host;
    TKurvex* Plot = nullptr;
};

}  // namespace

TPicture DrawDigitsChart(const TDigitsChart& chart, bool record, double scale)
{
    TPlotOnPanel panel(scale);
    TKurvex& plot = *panel.Plot;
    TCanvas& canvas = plot.FImage->Canvas();
    if (record)
        canvas.StartRecording();
    plot.Reset();
    plot.SetTitle(chart.Title);
    plot.FFormatX = chart.FormatX;
    plot.FFormatY = "%-0.1f";
    plot.FXMin = chart.XMin;
    plot.FXMax = chart.XMax;
    // Whatever the data: 0 to the most digits a value can have.
    plot.FYMin = 0;
    plot.FYMax = kMaxCorrectDigits;
    plot.ComputeScales();
    plot.RedrawFrame();
    for (const TDigitsCurve& curve : chart.Curves)
        DrawCurve(plot, canvas, curve);

    // The header has the plot's width and pixel density and the same font.
    const TCanvas measure(canvas.Width(), 1, canvas.Scale());
    const THeaderLayout layout = LayOutHeader(measure, chart);
    TCanvas header(canvas.Width(), layout.Height, canvas.Scale());
    if (record)
        header.StartRecording();
    DrawHeader(header, chart, layout);

    TPicture picture;
    picture.Title = chart.Title;
    const TBitmap& plotImage = canvas.Image();
    const TSize size(plotImage.width(), header.Height() + plotImage.height());
    const TRgb background = ColorToRgb(clWindow);
    picture.Bitmap = TBitmap(size.width(), size.height(), background);
    picture.Bitmap.blit(header.Image(), TPoint(0, 0));
    picture.Bitmap.blit(plotImage, TPoint(0, header.Height()));
    if (record)
    {
        picture.Drawing.emplace(size, canvas.Scale(), background);
        picture.Drawing->Place(*header.Recording(), TPoint(0, 0));
        picture.Drawing->Place(*canvas.Recording(), TPoint(0, header.Height()));
    }
    return picture;
}
