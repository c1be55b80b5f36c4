#include "jobs/PlotPictures.h"

#include "canvas/Canvas.h"
#include "computation/BuildSeries.h"
#include "controls/Dialogs.h"
#include "controls/OffscreenControls.h"
#include "form/FormGeometry.h"
#include "plot/ComparisonPlots.h"
#include "plot/Kurvex.h"

#include <algorithm>
#include <cmath>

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

// A plot panel object on a host panel of its own that shows nothing, of the
// window's panel's size, released with it.
struct TOffscreenPlot {
    TOffscreenPlot(const TControlPlace& panel, double scale, TKurvex* (*create)(IPanel*))
        : Host(TSize(panel.Width, panel.Height), scale), Plot(create(&Host))
    {
    }
    ~TOffscreenPlot() { Plot->Release(); }
    TOffscreenPlot(const TOffscreenPlot&) = delete;
    TOffscreenPlot& operator=(const TOffscreenPlot&) = delete;

    bool HasFrame() const { return Plot->FScaleX > 0 && Plot->FScaleY > 0; }
    TCanvas& Canvas() const { return Plot->FImage->Canvas(); }
    // The picture, taken from the canvas: the last use of the plot.
    TPicture TakePicture() { return TakePictureOf(Canvas(), Plot->FTitle); }

    TOffscreenPanel Host;
    TKurvex* Plot = nullptr;
};

}  // namespace

TRenderedPlots RenderPlots(const TRenderRequest& request)
{
    TOffscreenPlot function(kFunctionPanelPlace, request.Scale, CreateFunctionPlot);
    TOffscreenPlot error(kErrorPanelPlace, request.Scale, CreateErrorPlot);
    if (request.Record)
    {
        function.Canvas().StartRecording();
        error.Canvas().StartRecording();
    }
    function.Plot->Reset();
    error.Plot->Reset();

    TGraphArr func, math, err;
    const bool libraryFailed = BuildSeries(request.Links, request.From, request.To, func, math, err);

    TMessageCounter messages(CurrentMessageSink());
    {
        TScopedMessageSink counting(&messages);
        DrawComparison(*function.Plot, *error.Plot, func, math, err, libraryFailed, request.Library);
    }
    TRenderedPlots plots;
    plots.AllDrawn = messages.Count == 0 && function.HasFrame() && error.HasFrame();
    plots.Function = function.TakePicture();
    plots.Error = error.TakePicture();
    return plots;
}

TPicture SideBySide(const TRenderedPlots& plots)
{
    const TBitmap& function = plots.Function.Bitmap;
    const TBitmap& error = plots.Error.Bitmap;
    // In the window each image stands 10 pixels in from its panel's left edge:
    // the images are as far apart as the panels' left edges, less the first
    // image's width (27 pixels).
    const int functionWidth = kFunctionPanelPlace.Width - 20;
    const double ratio = function.width() / double(functionWidth);
    const int gap = int(std::lround((kErrorPanelPlace.Left - kFunctionPanelPlace.Left - functionWidth) * ratio));
    const TSize size(function.width() + gap + error.width(), std::max(function.height(), error.height()));
    const TRgb face = ColorToRgb(clBtnFace);
    TPicture both;
    both.Title = plots.Function.Title + " | " + plots.Error.Title;
    both.Bitmap = TBitmap(size.width(), size.height(), face);
    both.Bitmap.blit(function, TPoint(0, 0));
    both.Bitmap.blit(error, TPoint(function.width() + gap, 0));
    if (plots.Function.Drawing && plots.Error.Drawing)
    {
        both.Drawing.emplace(size, plots.Function.Drawing->Scale, face);
        both.Drawing->Place(*plots.Function.Drawing, TPoint(0, 0));
        both.Drawing->Place(*plots.Error.Drawing, TPoint(function.width() + gap, 0));
    }
    return both;
}
