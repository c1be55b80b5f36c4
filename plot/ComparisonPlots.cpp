/*
 * Creates two plots that differ only in their title and draws the series of a run on them. The
 * fraction is drawn first, so it is there even when the library failed.
 */
#include "plot/ComparisonPlots.h"

#include "plot/Kurvex.h"
#include "controls/Dialogs.h"

namespace {

TKurvex* CreatePlot(IPanel* host, const std::string& title)
{
    TKurvex* plot = TKurvex::Create(host);
    plot->SetTitle(title);
    plot->SetFormatY("%2.1e");
    return plot;
}

}  // namespace

TKurvex* CreateFunctionPlot(IPanel* host)
{
    return CreatePlot(host, "График Функции");
}

TKurvex* CreateErrorPlot(IPanel* host)
{
    return CreatePlot(host, "График абсолютной ошибки");
}

void DrawComparison(TKurvex& function, TKurvex& error, const TGraphArr& Func, const TGraphArr& Math,
                    const TGraphArr& Err, bool libraryFailed, bool showLibrary)
{
    function.Plot(Func, RGB(0, 0, 127));
    if (libraryFailed)
    {
        MessageDlg(JoinLines({"Наблюдались ошибки вычисления",
                              "функций из библиотеки Math.",
                              "График абс. ошибок отменен."}),
                   mtInformation);
        return;
    }
    // Reached only without a library failure, so after one showLibrary has no effect and the error
    // plot gets no curve from this call.
    if (showLibrary)
        function.DrawCurve(Math, RGB(0, 127, 0));
    error.Plot(Err, RGB(127, 0, 0));
}
