// The Execute command of the main form, without a toolkit: it reads the
// inputs from the form's controls, checks them, builds the series and draws
// them on the two plots; its messages go through the message sink. The
// desktop's window and the page call it with their own controls.
#pragma once

#include "computation/GraphArr.h"

#include <cstdint>

class ICheckBox;
class IComboBox;
class IEdit;
class TKurvex;

// Index 0 to 5 of the list gives 2 to 7 links; anything else, no selection
// included, gives 8.
std::int32_t LinksForIndex(int index);

// Both plots go blank before any input is read; text that is not a number
// then ends the command silently. Faults of the continued fraction and an
// overflow of the interval width are not caught: they reach the front-end's
// error box for handlers. The series are the module's, kept after the call.
void Execute(const IEdit& EdXb, const IEdit& EdXe, const IComboBox& CbBoxChainNum, const ICheckBox& ChkBoxMath,
             TKurvex& GraphFunc, TKurvex& GraphAE, TGraphArr& FuncArr, TGraphArr& MathArr, TGraphArr& ErrArr);
