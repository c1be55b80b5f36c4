#include "plot/ComparisonPlots.h"

#include "platform/Dialogs.h"
#include "plot/Kurvex.h"

namespace {

TKurvex* CreatePlot(TPanel* host, const QString& title)
{
    TKurvex* plot = TKurvex::Create(host);
    plot->SetTitle(title);
    plot->SetFormatY(QStringLiteral("%2.1e"));
    return plot;
}

}  // namespace

TKurvex* CreateFunctionPlot(TPanel* host)
{
    return CreatePlot(host, QStringLiteral("График Функции"));
}

TKurvex* CreateErrorPlot(TPanel* host)
{
    return CreatePlot(host, QStringLiteral("График абсолютной ошибки"));
}

void DrawComparison(TKurvex& function, TKurvex& error, const TGraphArr& Func, const TGraphArr& Math,
                    const TGraphArr& Err, bool libraryFailed, bool showLibrary)
{
    function.Plot(Func, RGB(0, 0, 127));
    if (libraryFailed)
    {
        MessageDlg(JoinLines({QStringLiteral("Наблюдались ошибки вычисления"),
                              QStringLiteral("функций из библиотеки Math."),
                              QStringLiteral("График абс. ошибок отменен.")}),
                   mtInformation);
        return;
    }
    if (showLibrary)
        function.DrawCurve(Math, RGB(0, 127, 0));
    error.Plot(Err, RGB(127, 0, 0));
}
