// The Execute command: the form's logic on the window's controls.
#include "mainwindow/Unit1.h"

#include "form/Execute.h"

void TForm1::Button1Click(QObject*)
{
    Execute(*EdXb, *EdXe, *CbBoxChainNum, *ChkBoxMath, *GraphFunc, *GraphAE, FuncArr, MathArr, ErrArr);
}
