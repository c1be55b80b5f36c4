// The page's program: the window's module state (the two plot panel objects
// and the three series) on the page's host panels, and the events the page's
// script hands over, each run as the desktop's message loop runs a handler.
// After each the changed plots are shown, and after each that can change
// what they show, the plots are described for screen readers.
#include "web/PageBridge.h"
#include "web/WebControls.h"
#include "controls/Dialogs.h"
#include "form/Execute.h"
#include "form/FormGeometry.h"
#include "numbertext/NumberText.h"
#include "plot/ComparisonPlots.h"
#include "plot/Kurvex.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <vector>

namespace {

// The message boxes as the page's modal dialogs. A program in a page cannot
// wait for a click in the middle of a handler (the page's events come only
// when it has returned), so each box is handed over with what the plots show
// at that moment: the page then shows the boxes in order, each over the plots
// as they were when it came, as the desktop's boxes appear over the window.
class TDialogBoxes : public IMessageSink {
public:
    void Show(const TMessageRecord& message) override
    {
        PresentImages();
        page::QueueDialog(static_cast<int>(message.Kind), message.Caption, message.Text);
    }
};

TDialogBoxes gDialogs;

// The host panels' handles, as page.js gives them.
constexpr int kPanelFuncHandle = 1;
constexpr int kPanelAEHandle = 2;

struct TPage {
    TPage(double funcRatio, double errorRatio) :
        PanelFunc{kPanelFuncHandle, TSize(kFunctionPanelPlace.Width, kFunctionPanelPlace.Height), funcRatio},
        PanelAE{kPanelAEHandle, TSize(kErrorPanelPlace.Width, kErrorPanelPlace.Height), errorRatio}
    {
    }
    TWebPanel PanelFunc;
    TWebPanel PanelAE;
    TWebEdit EdXb{"EdXb"};
    TWebEdit EdXe{"EdXe"};
    TWebComboBox CbBoxChainNum{"CbBoxChainNum"};
    TWebCheckBox ChkBoxMath{"ChkBoxMath"};
    TKurvex* GraphFunc = nullptr;
    TKurvex* GraphAE = nullptr;
    TGraphArr FuncArr, MathArr, ErrArr;
    std::int32_t Links = 0;  // of the last Execute
};

std::unique_ptr<TPage> gPage;

// Runs an event handler the way the message loop does: an exception that
// escapes it is shown in the stop box and goes no further; then the plots
// show what was drawn.
template <class Handler>
void RunHandler(Handler&& handler)
{
    try
    {
        handler();
    }
    catch (const std::exception& error)
    {
        ShowEscapedError(error.what());
    }
    PresentImages();
}

TKurvex* PlotOfImage(int handle)
{
    const TWebImage* image = ImageOfHandle(handle);
    if (!image || !gPage)
        return nullptr;
    for (TKurvex* plot : {gPage->GraphFunc, gPage->GraphAE})
        if (plot && plot->FImage == image)
            return plot;
    return nullptr;
}

// Whether a plot shows a curve: Execute resets both plots before it reads
// anything, so a frame is one the last Execute drew.
bool HasFrame(const TKurvex* plot) { return plot && plot->FScaleX > 0 && plot->FScaleY > 0; }

// A plot's name and description, as a screen reader gives them: its title;
// the ranges of its scales in the texts of its axes' labels, and the number
// of links; or that it is empty. With them go the samples the cursor reads.
void DescribePlot(const TKurvex* plot)
{
    const auto* image = plot ? dynamic_cast<const TWebImage*>(plot->FImage) : nullptr;
    if (!image)
        return;
    const std::string name = plot->FTitle.empty() ? plot->FTitleLabel->Caption() : plot->FTitle;
    std::string description = "Пусто";
    std::vector<double> y;
    if (HasFrame(plot) && plot->FData.Length() >= 2)
    {
        description = "X от " + Format(plot->FFormatX, plot->FViewXMin) + " до " +
                      Format(plot->FFormatX, plot->FViewXMax) + ", Y от " + Format(plot->FFormatY, plot->FViewYMin) +
                      " до " + Format(plot->FFormatY, plot->FViewYMax) + ", N = " + std::to_string(gPage->Links);
        for (std::size_t i = 0; i < plot->FData.Length(); ++i)
            y.push_back(static_cast<double>(plot->FData[i].Y));
    }
    page::DescribePlot(image->Handle(), name, description, y.data(), static_cast<int>(y.size()));
}

void DescribePlots()
{
    DescribePlot(gPage->GraphFunc);
    DescribePlot(gPage->GraphAE);
}

}  // namespace

extern "C" {

// The page is ready: the ratios its layout gives the two plots' panels and
// the decimal separator of its language.
EMSCRIPTEN_KEEPALIVE void lnchain_start(double funcRatio, double errorRatio, int separator)
{
    SetApplicationTitle("Lnchain");  // the desktop program's, from its file LnChain
    SetDefaultMessageSink(&gDialogs);
    SetDecimalSeparator(static_cast<char32_t>(separator));
    gPage = std::make_unique<TPage>(funcRatio, errorRatio);
    RunHandler([] {
        gPage->GraphFunc = CreateFunctionPlot(&gPage->PanelFunc);
        gPage->GraphAE = CreateErrorPlot(&gPage->PanelAE);
    });
    DescribePlots();
}

// "Выполнить" was pressed.
EMSCRIPTEN_KEEPALIVE void lnchain_execute()
{
    RunHandler([] {
        TPage& p = *gPage;
        p.Links = LinksForIndex(p.CbBoxChainNum.ItemIndex());
        Execute(p.EdXb, p.EdXe, p.CbBoxChainNum, p.ChkBoxMath, *p.GraphFunc, *p.GraphAE, p.FuncArr, p.MathArr,
                p.ErrArr);
    });
    DescribePlots();
}

// A mouse event over an image's <canvas>: kind 0 down, 1 move, 2 up; the
// position in the canvas's device pixels.
EMSCRIPTEN_KEEPALIVE void lnchain_mouse(int handle, int kind, int button, int shift, int x, int y)
{
    TWebImage* image = ImageOfHandle(handle);
    if (!image)
        return;
    RunHandler([&] {
        const auto b = static_cast<TMouseButton>(button);
        const auto s = static_cast<TShiftState>(shift);
        if (kind == 0 && image->OnMouseDown)
            image->OnMouseDown(image, b, s, x, y);
        else if (kind == 1 && image->OnMouseMove)
            image->OnMouseMove(image, s, x, y);
        else if (kind == 2 && image->OnMouseUp)
            image->OnMouseUp(image, b, s, x, y);
    });
}

// A key on a focused plot's <canvas>: the cursor to the previous or the
// next sample (0, 1), the first or the last (2, 3), a tenth of the samples
// back or on (4, 5), or hidden (6). A hidden cursor comes at the first
// sample, or at the last for the last.
EMSCRIPTEN_KEEPALIVE void lnchain_plot_key(int handle, int key)
{
    TKurvex* plot = PlotOfImage(handle);
    if (!plot)
        return;
    RunHandler([plot, key] {
        if (key == 6)
        {
            plot->HideCursor();
            return;
        }
        const auto count = static_cast<std::int32_t>(plot->FData.Length());
        const std::int32_t tenth = std::max<std::int32_t>(1, static_cast<std::int32_t>(std::lround(count / 10.0)));
        const std::int32_t at = plot->CursorSample();
        const std::int32_t steps[] = {-1, 1, -count, count, -tenth, tenth};
        if (key < 0 || key > 5)
            return;
        plot->ShowCursorAtSample(at < 0 ? (key == 3 ? count - 1 : 0) : at + steps[key]);
    });
}

// The browser's zoom, the screen or the page's layout gave a plot's panel
// another ratio.
EMSCRIPTEN_KEEPALIVE void lnchain_set_ratio(int panel, double ratio)
{
    RunHandler([panel, ratio] {
        (panel == kPanelFuncHandle ? gPage->PanelFunc : gPage->PanelAE).SetRatio(ratio);
    });
}

// What the last Execute drew, for the files of the part below: 1 the
// function plot, 2 the error plot too, 0 nothing (none yet, or it drew
// nothing).
EMSCRIPTEN_KEEPALIVE int lnchain_plots_shown()
{
    if (!gPage || !HasFrame(gPage->GraphFunc))
        return 0;
    return HasFrame(gPage->GraphAE) ? 2 : 1;
}

// The regional settings' counterpart: the browser's language changed.
EMSCRIPTEN_KEEPALIVE void lnchain_set_separator(int separator)
{
    SetDecimalSeparator(static_cast<char32_t>(separator));
}

}  // extern "C"
