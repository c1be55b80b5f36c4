// The two plots that compare the continued fraction with the library
// logarithm: the fraction, with the library curve over it on request, and the
// absolute error. The window and the command line's pictures both draw them
// with these functions, so a picture is the window's to the pixel.
#pragma once

#include "computation/GraphArr.h"

class IPanel;
class TKurvex;

// The plot panel object on a host panel, titled, with the Y labels in
// exponent format: "График Функции" for the fraction, "График абсолютной
// ошибки" for the error.
TKurvex* CreateFunctionPlot(IPanel* host);
TKurvex* CreateErrorPlot(IPanel* host);

// Draws the series of one run on the two plots (after Reset and a
// BuildSeries that returned libraryFailed): the fraction in dark blue; then,
// when the library logarithm failed somewhere, the information message and
// nothing more; otherwise the library curve in dark green when showLibrary,
// and the error in dark red. The plots report bad data themselves.
void DrawComparison(TKurvex& function, TKurvex& error, const TGraphArr& Func, const TGraphArr& Math,
                    const TGraphArr& Err, bool libraryFailed, bool showLibrary);
