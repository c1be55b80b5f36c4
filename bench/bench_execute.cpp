// Speed of the window's work, in process on the offscreen platform: one whole
// Execute with the default inputs, the drawing part of it alone, and the
// cursor moving over the function plot with its read-out. Each target is a
// ratio to a yardstick timed in the same run, repetitions interleaved: Execute
// against the same two plots drawn with QPainter the ordinary way, a cursor
// move against one Execute.
//
// The device pixel ratio is that of the process (QT_SCALE_FACTOR); the
// figures at ratio 2 against those at ratio 1 are compared by
// bench/device_ratio.sh, which runs this program under both.
#include "BenchSupport.h"

#include "canvas/Canvas.h"
#include "computation/BuildSeries.h"
#include "controls/Dialogs.h"
#include "mainwindow/Unit1.h"
#include "numbertext/NumberText.h"
#include "plot/Kurvex.h"
#include "qt/Application.h"
#include "qt/ImageControl.h"
#include "qt/QtConvert.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFont>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPolygonF>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace ext::literals;

TMessageRecorder Boxes;

// Between two commands the message loop runs: the window repaints what the
// last one changed, so the next one starts with nothing pending. The loop's
// work is not timed; pausing and resuming the clocks leaves about 2 us per
// call in the figure (CPU clock reads), which is noise for a whole Execute.
void RunMessageLoopUntimed(benchmark::State& state)
{
    state.PauseTiming();
    QCoreApplication::processEvents();
    state.ResumeTiming();
}

// The inputs of a freshly started window, with the library curve ticked.
void SetDefaultInputs()
{
    Form1->EdXb->setText(QStringLiteral("-0,4"));
    Form1->EdXe->setText(QStringLiteral("1"));
    Form1->CbBoxChainNum->SetItemIndex(0);
    Form1->ChkBoxMath->setChecked(true);
}

// The Execute command as the button runs it.
void BM_Execute(benchmark::State& state)
{
    SetDefaultInputs();
    QCoreApplication::processEvents();
    for (auto _ : state)
    {
        Form1->Button1Click(nullptr);
        RunMessageLoopUntimed(state);
    }
    // What was drawn into: the function plot's bitmap in device pixels.
    const TCanvas& canvas = GraphFunc->FImage->Canvas();
    state.counters["bitmap_w"] = canvas.Width();
    state.counters["bitmap_h"] = canvas.Height();
    state.counters["ratio"] = canvas.Scale();
    // To set the plots beside the QPainter yardstick's (BM_QPainterPlots).
    if (const char* folder = std::getenv("LNCHAIN_BENCH_SAVE_PLOTS"))
    {
        ToQImage(canvas.Image()).save(QString::fromLocal8Bit(folder) + QStringLiteral("/execute-func.png"));
        ToQImage(GraphAE->FImage->Canvas().Image()).save(QString::fromLocal8Bit(folder) +
                                               QStringLiteral("/execute-error.png"));
    }
}
BENCHMARK(BM_Execute)->Unit(benchmark::kMicrosecond);

// The same with the message loop timed too: the click to both plots shown,
// the window repainting what Execute changed (the page is timed so).
void BM_ExecuteShown(benchmark::State& state)
{
    SetDefaultInputs();
    QCoreApplication::processEvents();
    for (auto _ : state)
    {
        Form1->Button1Click(nullptr);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_ExecuteShown)->Unit(benchmark::kMicrosecond);

// The plot part of Execute on series built beforehand: both plots cleared,
// the fraction plotted, the library curve drawn over it, the error plotted.
void BM_DrawingAlone(benchmark::State& state)
{
    BuildSeries(2, -0.4_ext, 1.0_ext, FuncArr, MathArr, ErrArr);
    QCoreApplication::processEvents();
    for (auto _ : state)
    {
        GraphFunc->Reset();
        GraphAE->Reset();
        GraphFunc->Plot(FuncArr, RGB(0, 0, 127));
        GraphFunc->DrawCurve(MathArr, RGB(0, 127, 0));
        GraphAE->Plot(ErrArr, RGB(127, 0, 0));
        RunMessageLoopUntimed(state);
    }
}
BENCHMARK(BM_DrawingAlone)->Unit(benchmark::kMicrosecond);

// The yardstick for Execute: the same two plots drawn the way a Qt program
// ordinarily draws a chart into a bitmap. One QImage per plot at the size of
// the plot's image control times the device pixel ratio, kept between draws.
// Each draw fills it, draws the grid of 10 divisions with drawLine, the ticks
// and labels of its lines on the axes (drawText, formatted with
// QString::number, in the plots' font), the two axes, and each series as one
// antialiased polyline.
struct TPainterCurve {
    const TGraphArr* Series;
    QColor Color;
};

class TPainterPlot {
public:
    TPainterPlot(QSize size, qreal ratio)
        : FSize(size), FImage(size * ratio, QImage::Format_RGB32), FFont(QStringLiteral("MS Sans Serif"))
    {
        FImage.setDevicePixelRatio(ratio);
        FFont.setPixelSize(11);
    }

    const QImage& Image() const { return FImage; }

    // The scales come from the first curve; the others are drawn on them.
    void Draw(std::initializer_list<TPainterCurve> curves)
    {
        constexpr int kDivisions = 10;
        const TGraphArr& first = *curves.begin()->Series;
        const std::size_t n = first.Length();
        const double xMin = double(first[0].X);
        const double xMax = double(first[n - 1].X);
        double yMin = double(first[0].Y);
        double yMax = yMin;
        for (std::size_t i = 1; i < n; ++i)
        {
            yMin = std::min(yMin, double(first[i].Y));
            yMax = std::max(yMax, double(first[i].Y));
        }
        const double w = FSize.width() - 1;
        const double h = FSize.height() - 1;
        const auto px = [&](double x) { return (x - xMin) * w / (xMax - xMin); };
        const auto py = [&](double y) { return h - (y - yMin) * h / (yMax - yMin); };
        const double axisX = px(std::clamp(0.0, xMin, xMax));
        const double axisY = py(std::clamp(0.0, yMin, yMax));

        FImage.fill(Qt::white);
        QPainter painter(&FImage);
        painter.setFont(FFont);
        const QFontMetrics metrics = painter.fontMetrics();

        painter.setPen(QColor(128, 128, 128));
        for (int i = 1; i < kDivisions; ++i)
        {
            const double x = px(xMin + i * (xMax - xMin) / kDivisions);
            const double y = py(yMin + i * (yMax - yMin) / kDivisions);
            painter.drawLine(QPointF(x, 0), QPointF(x, h));
            painter.drawLine(QPointF(0, y), QPointF(w, y));
        }

        // Ticks across the axes and labels beside them, on the side where they fit.
        painter.setPen(Qt::black);
        const double xLabelBaseline =
            axisY + 4 + metrics.height() <= h ? axisY + 4 + metrics.ascent() : axisY - 4 - metrics.descent();
        for (int i = 1; i < kDivisions; ++i)
        {
            const double x = xMin + i * (xMax - xMin) / kDivisions;
            painter.drawLine(QPointF(px(x), axisY - 3), QPointF(px(x), axisY + 3));
            painter.drawText(QPointF(px(x) + 2, xLabelBaseline), QString::number(x, 'f', 2));
        }
        for (int i = 1; i < kDivisions; ++i)
        {
            const double y = yMin + i * (yMax - yMin) / kDivisions;
            const QString text = QString::number(y, 'e', 1);
            const int width = metrics.horizontalAdvance(text);
            const double left = axisX + 8 + width <= w ? axisX + 8 : axisX - 8 - width;
            painter.drawLine(QPointF(axisX - 3, py(y)), QPointF(axisX + 3, py(y)));
            painter.drawText(QPointF(left, py(y) - 2), text);
        }
        painter.drawLine(QPointF(axisX, 0), QPointF(axisX, h));
        painter.drawLine(QPointF(0, axisY), QPointF(w, axisY));

        painter.setRenderHint(QPainter::Antialiasing);
        for (const TPainterCurve& curve : curves)
        {
            const TGraphArr& series = *curve.Series;
            QPolygonF line;
            line.reserve(qsizetype(series.Length()));
            for (std::size_t i = 0; i < series.Length(); ++i)
                line << QPointF(px(double(series[i].X)), py(double(series[i].Y)));
            painter.setPen(QPen(curve.Color, 1));
            painter.drawPolyline(line);
        }
    }

private:
    QSize FSize;  // in pixels of 96 dpi; the image has ratio times as many
    QImage FImage;
    QFont FFont;
};

// The two plots of an Execute with the default inputs, drawn with QPainter on
// series built beforehand: the yardstick does the drawing alone, while the
// timed Execute also reads the inputs and builds the series.
void BM_QPainterPlots(benchmark::State& state)
{
    TGraphArr func, math, err;
    BuildSeries(2, -0.4_ext, 1.0_ext, func, math, err);
    auto* const functionImage = dynamic_cast<TImage*>(GraphFunc->FImage);
    auto* const errorImage = dynamic_cast<TImage*>(GraphAE->FImage);
    const qreal ratio = functionImage->devicePixelRatioF();
    TPainterPlot left(functionImage->size(), ratio);
    TPainterPlot right(errorImage->size(), ratio);
    for (auto _ : state)
    {
        left.Draw({{&func, QColor(0, 0, 127)}, {&math, QColor(0, 127, 0)}});
        right.Draw({{&err, QColor(127, 0, 0)}});
        benchmark::DoNotOptimize(left.Image().constBits());
        benchmark::DoNotOptimize(right.Image().constBits());
    }
    state.counters["bitmap_w"] = left.Image().width();
    state.counters["bitmap_h"] = left.Image().height();
    if (const char* folder = std::getenv("LNCHAIN_BENCH_SAVE_PLOTS"))
    {
        left.Image().save(QString::fromLocal8Bit(folder) + QStringLiteral("/qpainter-func.png"));
        right.Image().save(QString::fromLocal8Bit(folder) + QStringLiteral("/qpainter-error.png"));
    }
}
BENCHMARK(BM_QPainterPlots)->Unit(benchmark::kMicrosecond);

// The cursor line going from column to column over the function plot after
// an Execute, each move with its read-out in the title line. The stride is
// prime to the width, so every move changes column and in time visits all.
// The window repaints after every few moves, as it does when the mouse moves
// faster than the screen refreshes; the repaint is not timed and, taken
// every 8 moves, its clock pause adds about 0.2 us to a move.
void BM_MoveCursor(benchmark::State& state)
{
    SetDefaultInputs();
    Form1->Button1Click(nullptr);
    QCoreApplication::processEvents();
    const int width = GraphFunc->FImage->Canvas().Width();  // 413 at ratio 1
    int column = width / 2;
    GraphFunc->ShowCursor(column);
    QCoreApplication::processEvents();
    unsigned moves = 0;
    for (auto _ : state)
    {
        column = (column + 97) % width;
        GraphFunc->MoveCursor(column);
        if (++moves % 8 == 0)
            RunMessageLoopUntimed(state);
    }
    GraphFunc->HideCursor();
    QCoreApplication::processEvents();
    state.counters["width"] = width;
}
BENCHMARK(BM_MoveCursor);

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/1);
    std::vector<char*> args;
    if (!InitBenchmarks(argc, argv, args))
        return 1;

    int n = static_cast<int>(args.size());  // the application keeps a reference to it
    TApplication app(n, args.data());
    SetDecimalSeparator(U',');
    TScopedMessageSink recorded(&Boxes);
    auto* form = new TForm1;
    form->show();
    QCoreApplication::processEvents();

    TCollectingReporter reporter;
    RunBenchmarks(reporter);

    const qreal ratio = form->devicePixelRatioF();
    const TCanvas& canvas = GraphFunc->FImage->Canvas();
    const QSize bitmap(canvas.Width(), canvas.Height());
    delete form;
    FinalizeUnit1();

    // The default inputs make no message box; one here would mean the
    // figures timed something else than the ordinary Execute.
    for (const TMessageRecord& box : Boxes.Records)
        std::fprintf(stderr, "unexpected message box: %s\n", box.Text.c_str());

    const auto us = [](std::optional<double> s) -> std::optional<double> {
        if (!s)
            return std::nullopt;
        return *s * 1e6;
    };
    const auto execute = reporter.MedianSeconds("BM_Execute");
    const auto drawing = reporter.MedianSeconds("BM_DrawingAlone");
    const auto painter = reporter.MedianSeconds("BM_QPainterPlots");
    const auto move = reporter.MedianSeconds("BM_MoveCursor");
    std::string share;
    if (const auto part = Ratio(drawing, execute))
    {
        char text[64];
        std::snprintf(text, sizeof text, "(%.0f%% of Execute)", 100 * *part);
        share = text;
    }

    TTargetSummary summary;
    summary.Target("Execute / QPainter drawing the same plots", Ratio(execute, painter),
                   TTargetSummary::TBound::AtMost, 0.5, "x");
    summary.Info("  Execute, default inputs, Math ticked", us(execute), "us", 1);
    summary.Info("  Execute and the repaint of what it changed", us(reporter.MedianSeconds("BM_ExecuteShown")), "us", 1);
    summary.Info("    drawing alone (reset, plot, curve, plot)", us(drawing), "us", 1, share);
    summary.Info("  QPainter: both plots, grid, labels, axes, AA", us(painter), "us", 1);
    summary.Target("MoveCursor, with read-out / Execute", Ratio(move, execute),
                   TTargetSummary::TBound::AtMost, 0.05, "x", 3);
    summary.Info("  MoveCursor to another column", us(move), "us", 2);
    char heading[200];
    std::snprintf(heading, sizeof heading,
                  "Window, offscreen, decimal comma, device pixel ratio %g, function plot bitmap "
                  "%dx%d (median CPU time of %d interleaved repetitions)",
                  ratio, bitmap.width(), bitmap.height(), reporter.Repetitions("BM_Execute"));
    const bool met = summary.Print(heading);
    if (!Boxes.Records.empty())
        return 2;
    return met ? 0 : 3;
}
