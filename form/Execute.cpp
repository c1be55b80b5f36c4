/*
 * Turns the form's current inputs into two freshly drawn plots. The three arrays carry the series
 * from BuildSeries to DrawComparison, and the flag BuildSeries returns goes along with them.
 */
#include "form/Execute.h"

#include "computation/BuildSeries.h"
#include "controls/Controls.h"
#include "numbertext/NumberText.h"
#include "plot/ComparisonPlots.h"
#include "plot/Kurvex.h"

std::int32_t LinksForIndex(int index)
{
    return (index >= 0 && index <= 5) ? index + 2 : 8;
}

void Execute(const IEdit& EdXb, const IEdit& EdXe, const IComboBox& CbBoxChainNum, const ICheckBox& ChkBoxMath,
             TKurvex& GraphFunc, TKurvex& GraphAE, TGraphArr& FuncArr, TGraphArr& MathArr, TGraphArr& ErrArr)
{
    const std::int32_t n = LinksForIndex(CbBoxChainNum.ItemIndex());

    GraphFunc.Reset();
    GraphAE.Reset();

    Extended xb = 0;
    Extended xe = 0;
    // Returning here or after the second text leaves the arrays holding the previous run's series,
    // though both plots are already reset.
    if (!TextToFloat(EdXb.Text(), xb))
        return;
    if (!TextToFloat(EdXe.Text(), xe))
        return;

    const bool libraryFailed = BuildSeries(n, xb, xe, FuncArr, MathArr, ErrArr);

    DrawComparison(GraphFunc, GraphAE, FuncArr, MathArr, ErrArr, libraryFailed, ChkBoxMath.Checked());
}
