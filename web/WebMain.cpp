// The page's program: the window's module state (the two plot panel objects
// and the three series) on the page's host panels, and the events the page's
// script hands over, each run as the desktop's message loop runs a handler.
// After each the changed plots are shown.
#include "web/PageBridge.h"
#include "web/WebControls.h"
#include "controls/Dialogs.h"
#include "form/Execute.h"
#include "form/FormGeometry.h"
#include "numbertext/NumberText.h"
#include "plot/ComparisonPlots.h"
#include "plot/Kurvex.h"

#include <emscripten.h>

#include <exception>
#include <memory>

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
    TWebPanel PanelFunc{kPanelFuncHandle, TSize(kFunctionPanelPlace.Width, kFunctionPanelPlace.Height)};
    TWebPanel PanelAE{kPanelAEHandle, TSize(kErrorPanelPlace.Width, kErrorPanelPlace.Height)};
    TWebEdit EdXb{"EdXb"};
    TWebEdit EdXe{"EdXe"};
    TWebComboBox CbBoxChainNum{"CbBoxChainNum"};
    TWebCheckBox ChkBoxMath{"ChkBoxMath"};
    TKurvex* GraphFunc = nullptr;
    TKurvex* GraphAE = nullptr;
    TGraphArr FuncArr, MathArr, ErrArr;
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

}  // namespace

extern "C" {

// The page is ready: its ratio and the decimal separator of its language.
EMSCRIPTEN_KEEPALIVE void lnchain_start(double ratio, int separator)
{
    SetApplicationTitle("Lnchain");  // the desktop program's, from its file LnChain
    SetDefaultMessageSink(&gDialogs);
    SetDecimalSeparator(static_cast<char32_t>(separator));
    SetPageRatio(ratio);
    gPage = std::make_unique<TPage>();
    RunHandler([] {
        gPage->GraphFunc = CreateFunctionPlot(&gPage->PanelFunc);
        gPage->GraphAE = CreateErrorPlot(&gPage->PanelAE);
    });
}

// "Выполнить" was pressed.
EMSCRIPTEN_KEEPALIVE void lnchain_execute()
{
    RunHandler([] {
        TPage& p = *gPage;
        Execute(p.EdXb, p.EdXe, p.CbBoxChainNum, p.ChkBoxMath, *p.GraphFunc, *p.GraphAE, p.FuncArr, p.MathArr,
                p.ErrArr);
    });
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

// The browser's zoom or the screen gave the page another device pixel ratio.
EMSCRIPTEN_KEEPALIVE void lnchain_set_ratio(double ratio)
{
    RunHandler([ratio] { SetPageRatio(ratio); });
}

// The regional settings' counterpart: the browser's language changed.
EMSCRIPTEN_KEEPALIVE void lnchain_set_separator(int separator)
{
    SetDecimalSeparator(static_cast<char32_t>(separator));
}

}  // extern "C"
