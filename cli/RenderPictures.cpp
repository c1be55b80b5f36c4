#include "cli/RenderPictures.h"

#include "computation/BuildSeries.h"
#include "platform/Canvas.h"
#include "platform/Dialogs.h"
#include "platform/qt/Controls.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtFont.h"
#include "plot/ComparisonPlots.h"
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

// A plot panel object on a host panel of its own, released with it.
struct TOffscreenPlot {
    explicit TOffscreenPlot(TSize size, TKurvex* (*create)(IPanel*))
    {
        Host.resize(ToQSize(size));
        // In the window the panels take the form's font, and so the plot's
        // controls do; without it they would be sized in the application's
        // default font, a second font to load for nothing.
        Host.setFont(MakeQFont(QStringLiteral("MS Sans Serif"), 8));
        Plot = create(&Host);
    }
    ~TOffscreenPlot() { Plot->Release(); }
    TOffscreenPlot(const TOffscreenPlot&) = delete;
    TOffscreenPlot& operator=(const TOffscreenPlot&) = delete;

    bool HasFrame() const { return Plot->FScaleX > 0 && Plot->FScaleY > 0; }
    TCanvas& Canvas() const { return Plot->FImage->Canvas(); }
    // The bitmap is shared, not copied: it outlives the canvas, which
    // draws nothing more.
    TPicture Picture() const { return PictureOf(Canvas(), Plot->FTitle); }

    TPanel Host;
    TKurvex* Plot = nullptr;
};

}  // namespace

TRenderedPlots RenderPlots(const TRenderRequest& request)
{
    TOffscreenPlot function(kFunctionPanelSize, CreateFunctionPlot);
    TOffscreenPlot error(kErrorPanelSize, CreateErrorPlot);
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
    plots.Function = function.Picture();
    plots.Error = error.Picture();
    plots.AllDrawn = messages.Count == 0 && function.HasFrame() && error.HasFrame();
    return plots;
}

TPicture SideBySide(const TRenderedPlots& plots)
{
    const TBitmap& function = plots.Function.Bitmap;
    const TBitmap& error = plots.Error.Bitmap;
    // In the window the images stand at x = 26 and x = 466: 27 pixels apart.
    const qreal ratio = function.width() / qreal(kFunctionPanelSize.width() - 20);
    const int gap = qRound(27 * ratio);
    const TSize size(function.width() + gap + error.width(), std::max(function.height(), error.height()));
    const TRgb face = ColorToRgb(clBtnFace);
    TPicture both;
    both.Title = plots.Function.Title + " | " + plots.Error.Title;
    both.Bitmap = TBitmap(size.width(), size.height(), face);
    {
        QImage image = ImageView(both.Bitmap);
        QPainter painter(&image);
        painter.drawImage(0, 0, ImageView(function));
        painter.drawImage(function.width() + gap, 0, ImageView(error));
    }
    if (plots.Function.Drawing && plots.Error.Drawing)
    {
        both.Drawing.emplace(size, plots.Function.Drawing->Scale, face);
        both.Drawing->Place(*plots.Function.Drawing, TPoint(0, 0));
        both.Drawing->Place(*plots.Error.Drawing, TPoint(function.width() + gap, 0));
    }
    return both;
}
