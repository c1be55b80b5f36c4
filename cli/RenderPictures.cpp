#include "cli/RenderPictures.h"

#include "computation/BuildSeries.h"
#include "platform/Canvas.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "plot/ComparisonPlots.h"
#include "plot/ImageControl.h"
#include "plot/Kurvex.h"

#include <QPainter>

namespace {

// Counts the messages shown while a run is drawn, and passes them on.
class TMessageCounter : public IMessageSink {
public:
    explicit TMessageCounter(IMessageSink* next) : FNext(next) {}
    void Show(const TMessageRecord& message) override
    {
        ++Count;
        if (FNext)
            FNext->Show(message);
    }
    int Count = 0;

private:
    IMessageSink* FNext;
};

// Installs a sink for its lifetime and puts the previous one back.
class TScopedSink {
public:
    explicit TScopedSink(IMessageSink* sink) : FPrevious(CurrentMessageSink()) { SetMessageSink(sink); }
    ~TScopedSink() { SetMessageSink(FPrevious); }
    TScopedSink(const TScopedSink&) = delete;
    TScopedSink& operator=(const TScopedSink&) = delete;

private:
    IMessageSink* FPrevious;
};

// A plot panel object on a host panel of its own, released with it.
struct TOffscreenPlot {
    explicit TOffscreenPlot(QSize size, TKurvex* (*create)(TPanel*))
    {
        Host.resize(size);
        Plot = create(&Host);
    }
    ~TOffscreenPlot() { Plot->Release(); }
    TOffscreenPlot(const TOffscreenPlot&) = delete;
    TOffscreenPlot& operator=(const TOffscreenPlot&) = delete;

    bool HasFrame() const { return Plot->FScaleX > 0 && Plot->FScaleY > 0; }
    QImage Picture() const { return Plot->FImage->Canvas().Image().copy(); }

    TPanel Host;
    TKurvex* Plot = nullptr;
};

}  // namespace

TRenderedPlots RenderPlots(const TRenderRequest& request)
{
    TOffscreenPlot function(kFunctionPanelSize, CreateFunctionPlot);
    TOffscreenPlot error(kErrorPanelSize, CreateErrorPlot);
    function.Plot->Reset();
    error.Plot->Reset();

    TGraphArr func, math, err;
    const bool libraryFailed = BuildSeries(request.Links, request.From, request.To, func, math, err);

    TMessageCounter messages(CurrentMessageSink());
    {
        TScopedSink counting(&messages);
        DrawComparison(*function.Plot, *error.Plot, func, math, err, libraryFailed, request.Library);
    }
    TRenderedPlots plots;
    plots.Function = function.Picture();
    plots.Error = error.Picture();
    plots.AllDrawn = messages.Count == 0 && function.HasFrame() && error.HasFrame();
    return plots;
}

QImage SideBySide(const TRenderedPlots& plots)
{
    // In the window the images stand at x = 26 and x = 466: 27 pixels apart.
    const qreal ratio = plots.Function.width() / qreal(kFunctionPanelSize.width() - 20);
    const int gap = qRound(27 * ratio);
    QImage both(plots.Function.width() + gap + plots.Error.width(),
                std::max(plots.Function.height(), plots.Error.height()), QImage::Format_RGB32);
    both.fill(ColorToRgb(clBtnFace));
    QPainter painter(&both);
    painter.drawImage(0, 0, plots.Function);
    painter.drawImage(plots.Function.width() + gap, 0, plots.Error);
    return both;
}
