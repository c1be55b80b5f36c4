#include "cli/DigitsChart.h"

#include "platform/Canvas.h"
#include "platform/qt/Controls.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtFont.h"
#include "plot/ComparisonPlots.h"
#include "plot/Kurvex.h"
#include "reference/CorrectDigits.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Curves are two pixels wide: several of them often share a level of
// digits, and one-pixel lines of light colours are hard to see.
constexpr int kCurveWidth = 2;
// The dashes of dashed curves, in pixels along the curve: long enough to be
// seen as dashes on a curve that steps from level to level.
constexpr qreal kDashOn = 7;
constexpr qreal kDashOff = 4;

// Draws dashed lines on a canvas with a solid pen, the dash pattern running
// on along a polyline. The canvas itself starts its pattern afresh at each
// line, which makes a polyline of short segments look solid.
class TDasher {
public:
    explicit TDasher(TCanvas& canvas, qreal scale) : FCanvas(canvas), FOn(kDashOn * scale), FOff(kDashOff * scale) {}

    void Restart() { FPhase = 0; }

    void Line(QPointF from, QPointF to)
    {
        const qreal length = std::hypot(to.x() - from.x(), to.y() - from.y());
        qreal done = 0;
        while (done < length)
        {
            const bool on = FPhase < FOn;
            const qreal left = on ? FOn - FPhase : FOn + FOff - FPhase;
            const qreal step = std::min(left, length - done);
            if (on)
            {
                const QPointF a = from + (to - from) * (done / length);
                const QPointF b = from + (to - from) * ((done + step) / length);
                FCanvas.MoveTo(qRound(a.x()), qRound(a.y()));
                FCanvas.LineTo(qRound(b.x()), qRound(b.y()));
            }
            done += step;
            FPhase += step;
            if (FPhase >= FOn + FOff)
                FPhase = 0;
        }
    }

private:
    TCanvas& FCanvas;
    qreal FOn;
    qreal FOff;
    qreal FPhase = 0;
};

void DrawCurve(TKurvex& plot, TCanvas& canvas, const TDigitsCurve& curve)
{
    canvas.Pen.Color = curve.Color;
    canvas.Pen.Width = qMax(1, qRound(kCurveWidth * canvas.Scale()));
    canvas.Pen.Style = psSolid;
    TDasher dasher(canvas, canvas.Scale());
    bool open = false;
    QPoint last;
    for (std::size_t i = 0; i < curve.X.size(); ++i)
    {
        if (curve.Digits[i] < 0)
        {
            open = false;
            continue;
        }
        const QPoint p(plot.XToPixel(curve.X[i]), plot.YToPixel(static_cast<Extended>(curve.Digits[i])));
        if (!open)
        {
            dasher.Restart();
            if (!curve.Dashed)
                canvas.MoveTo(p.x(), p.y());
            open = true;
        }
        else if (curve.Dashed)
            dasher.Line(last, p);
        else
            canvas.LineTo(p.x(), p.y());
        last = p;
    }
    canvas.Pen.Width = 1;
}

// The title line and the legend: where each entry goes, for a canvas of the
// given width.
struct THeaderLayout {
    int Height = 0;
    std::vector<QPoint> Swatches;  // top-left corner of each entry's swatch
};

constexpr int kPad = 4;           // pixels around and between rows
constexpr int kSwatchWidth = 24;  // a swatch shows a few dashes of a dashed curve
constexpr int kSwatchGap = 4;     // between a swatch and its label
constexpr int kEntryGap = 12;     // between one entry and the next

THeaderLayout LayOutHeader(const TCanvas& canvas, const TDigitsChart& chart)
{
    const qreal s = canvas.Scale();
    const int pad = qRound(kPad * s);
    const int row = canvas.TextHeight("N") + pad;
    THeaderLayout layout;
    int x = pad;
    int y = pad + row;
    for (const TLegendEntry& entry : chart.Legend)
    {
        const int width = qRound((kSwatchWidth + kSwatchGap) * s) + canvas.TextWidth(entry.Label);
        if (x > pad && x + width > canvas.Width() - pad)
        {
            x = pad;
            y += row;
        }
        layout.Swatches.emplace_back(x, y);
        x += width + qRound(kEntryGap * s);
    }
    layout.Height = y + (chart.Legend.empty() ? 0 : row) + pad;
    return layout;
}

void DrawHeader(TCanvas& canvas, const TDigitsChart& chart, const THeaderLayout& layout)
{
    const qreal s = canvas.Scale();
    const int pad = qRound(kPad * s);
    canvas.Brush.Color = clWindow;
    canvas.FillRect(0, 0, canvas.Width(), canvas.Height());
    canvas.Font.Color = clBlack;
    canvas.TextOut(pad, pad, chart.Title);
    const int textHeight = canvas.TextHeight("N");
    for (std::size_t i = 0; i < chart.Legend.size(); ++i)
    {
        const TLegendEntry& entry = chart.Legend[i];
        const QPoint at = layout.Swatches[i];
        const int swatchWidth = qRound(kSwatchWidth * s);
        const int middle = at.y() + textHeight / 2;
        if (entry.Dashed)
        {
            // A dashed curve's swatch is a piece of the curve itself.
            canvas.Pen.Color = entry.Color;
            canvas.Pen.Width = qMax(1, qRound(3 * s));
            TDasher dasher(canvas, s);
            dasher.Line(QPointF(at.x(), middle), QPointF(at.x() + swatchWidth - 1, middle));
            canvas.Pen.Width = 1;
        }
        else
        {
            canvas.Brush.Color = entry.Color;
            canvas.FillRect(at.x(), middle - qRound(4 * s), at.x() + swatchWidth, middle + qRound(4 * s));
            canvas.Brush.Color = clWindow;
        }
        canvas.TextOut(at.x() + swatchWidth + qRound(kSwatchGap * s), at.y(), entry.Label);
    }
}

// The plot panel object on an offscreen host panel, released with it.
struct TPlotOnPanel {
    TPlotOnPanel()
    {
        Host.resize(kChartPlotWidth + (kFunctionPanelSize.width() - 413),
                    kChartPlotHeight + (kFunctionPanelSize.height() - 317));
        // The panels of the window take the form's font, and so the plot's
        // controls do.
        Host.setFont(MakeQFont(QStringLiteral("MS Sans Serif"), 8));
        Plot = TKurvex::Create(&Host);
    }
    ~TPlotOnPanel() { Plot->Release(); }
    TPlotOnPanel(const TPlotOnPanel&) = delete;
    TPlotOnPanel& operator=(const TPlotOnPanel&) = delete;

    TPanel Host;
    TKurvex* Plot = nullptr;
};

}  // namespace

TPicture DrawDigitsChart(const TDigitsChart& chart, bool record)
{
    TPlotOnPanel panel;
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
    {
        QImage both = ImageView(picture.Bitmap);
        QPainter painter(&both);
        painter.drawImage(0, 0, ImageView(header.Image()));
        painter.drawImage(0, header.Height(), ImageView(plotImage));
    }
    if (record)
    {
        picture.Drawing.emplace(size, canvas.Scale(), background);
        picture.Drawing->Place(*header.Recording(), TPoint(0, 0));
        picture.Drawing->Place(*canvas.Recording(), TPoint(0, header.Height()));
    }
    return picture;
}
