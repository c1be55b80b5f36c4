// The Execute command: read the inputs, build the series, draw them.
#include "mainwindow/Unit1.h"

#include "computation/BuildSeries.h"
#include "platform/NumberText.h"
#include "plot/ComparisonPlots.h"
#include "plot/Kurvex.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

// Index 0 to 5 of the list gives 2 to 7 links; anything else, no selection
// included, gives 8.
std::int32_t LinksForIndex(int index)
{
    return (index >= 0 && index <= 5) ? index + 2 : 8;
}

}  // namespace

void TForm1::Button1Click(QObject*)
{
    const std::int32_t n = LinksForIndex(CbBoxChainNum->ItemIndex());

    // Both plots go blank before any input is read.
    GraphFunc->Reset();
    GraphAE->Reset();

    // Text that is not a number ends the command silently.
    Extended xb = 0;
    Extended xe = 0;
    if (!TextToFloat(EdXb->text(), xb))
        return;
    if (!TextToFloat(EdXe->text(), xe))
        return;

    // Faults of the continued fraction and an overflow of the interval width
    // are not caught here: they reach the error box of the message loop.
    const bool libraryFailed = BuildSeries(n, xb, xe, FuncArr, MathArr, ErrArr);

    DrawComparison(*GraphFunc, *GraphAE, FuncArr, MathArr, ErrArr, libraryFailed, ChkBoxMath->isChecked());
}
