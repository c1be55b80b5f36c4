// Speed of the window's work, in process on the offscreen platform: one whole
// Execute with the default inputs, the drawing part of it alone, and the
// cursor moving over the function plot with its read-out.
#include "BenchSupport.h"

#include "computation/BuildSeries.h"
#include "mainwindow/Unit1.h"
#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/Dialogs.h"
#include "platform/NumberText.h"
#include "plot/ImageControl.h"
#include "plot/Kurvex.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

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
}
BENCHMARK(BM_Execute)->Unit(benchmark::kMicrosecond);

// The plot part of Execute on series built beforehand: both plots cleared,
// the fraction plotted, the library curve drawn over it, the error plotted.
void BM_DrawingAlone(benchmark::State& state)
{
    BuildSeries(2, -0.4L, 1.0L, FuncArr, MathArr, ErrArr);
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
    const int width = GraphFunc->FImage->width();  // 413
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
    std::vector<char*> args = WithBenchDefaults(argc, argv);
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data()))
        return 1;

    TApplication app(n, args.data());
    SetDecimalSeparator(QLatin1Char(','));
    SetMessageSink(&Boxes);
    auto* form = new TForm1;
    form->show();
    QCoreApplication::processEvents();

    TCollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    delete form;
    FinalizeUnit1();
    SetMessageSink(nullptr);

    // The default inputs make no message box; one here would mean the
    // figures timed something else than the ordinary Execute.
    for (const TMessageRecord& box : Boxes.Records)
        std::fprintf(stderr, "unexpected message box: %s\n", qPrintable(box.Text));

    const auto us = [](std::optional<double> s) -> std::optional<double> {
        if (!s)
            return std::nullopt;
        return *s * 1e6;
    };
    const auto execute = us(reporter.MedianSeconds("BM_Execute"));
    const auto drawing = us(reporter.MedianSeconds("BM_DrawingAlone"));
    const auto move = us(reporter.MedianSeconds("BM_MoveCursor"));
    std::string share;
    if (execute && drawing)
    {
        char text[64];
        std::snprintf(text, sizeof text, "(%.0f%% of Execute)", 100 * *drawing / *execute);
        share = text;
    }

    TTargetSummary summary;
    summary.Target("Execute, default inputs, Math ticked", execute,
                   TTargetSummary::TBound::AtMost, 500, "us", 1);
    summary.Info("  drawing alone (reset, plot, curve, plot)", drawing, "us", 1, share);
    summary.Target("MoveCursor to another column, with read-out", move,
                   TTargetSummary::TBound::AtMost, 10, "us", 2);
    char heading[160];
    std::snprintf(heading, sizeof heading,
                  "Window, offscreen, decimal comma (median CPU time of %d repetitions)",
                  reporter.Repetitions("BM_Execute"));
    const bool met = summary.Print(heading);
    if (!Boxes.Records.empty())
        return 2;
    return met ? 0 : 3;
}
