// The main window and the module state behind it: the two plot panel
// objects and the three comparison series. The window is Qt's; what Execute
// does is the form's logic (form/Execute.h), run on the window's controls.
#pragma once

#include "computation/GraphArr.h"
#include "qt/Controls.h"

#include <QWidget>

class QLabel;
class QPushButton;
class TKurvex;

class TForm1 : public QWidget {
public:
    // Builds the window and its controls, then runs FormCreate.
    TForm1();
    // Runs FormDestroy while every control still exists.
    ~TForm1() override;

    // Controls, in declaration order; the window owns them.
    TEdit* EdXe = nullptr;
    QPushButton* Button1 = nullptr;
    QLabel* Label1 = nullptr;
    TPanel* PanelFunc = nullptr;
    TPanel* PanelAE = nullptr;
    QLabel* Label6 = nullptr;
    TEdit* EdXb = nullptr;
    TCheckBox* ChkBoxMath = nullptr;
    TComboBox* CbBoxChainNum = nullptr;
    QLabel* Label2 = nullptr;

    void Button1Click(QObject* Sender);
    void FormCreate(QObject* Sender);
    void FormDestroy(QObject* Sender);
};

// Module state. The window is created by the program entry; the plot panel
// objects live from FormCreate to FormDestroy; the series from the first
// Execute to FinalizeUnit1.
extern TForm1* Form1;
extern TKurvex* GraphFunc;
extern TKurvex* GraphAE;
extern TGraphArr FuncArr;
extern TGraphArr MathArr;
extern TGraphArr ErrArr;

// Releases ErrArr, MathArr and FuncArr, in this order, after the window is gone.
void FinalizeUnit1();
