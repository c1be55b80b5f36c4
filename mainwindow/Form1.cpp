// The main window: its controls at fixed positions, start-up and shut-down.
#include "mainwindow/Unit1.h"

#include "mainwindow/AppIcon.h"

#include "plot/ComparisonPlots.h"
#include "plot/Kurvex.h"
#include "qt/Application.h"
#include "qt/QtConvert.h"
#include "qt/QtFont.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

TForm1* Form1 = nullptr;
TKurvex* GraphFunc = nullptr;
TKurvex* GraphAE = nullptr;
TGraphArr FuncArr;
TGraphArr MathArr;
TGraphArr ErrArr;

namespace {

QLabel* MakeLabel(QWidget* parent, int left, int top, const QString& caption)
{
    auto* label = new QLabel(parent);
    label->move(left, top);
    SetLabelCaption(label, caption);  // sizes itself to its text
    return label;
}

TEdit* MakeEdit(QWidget* parent, const QRect& bounds, const QString& text)
{
    auto* edit = new TEdit(text, parent);
    edit->setGeometry(bounds);
    return edit;
}

}  // namespace

TForm1::TForm1()
{
    Form1 = this;
    setWindowTitle(QStringLiteral(" Вычисление Ln(1+X) цепной дробью"));
    setWindowIcon(AppIcon());
    setFont(MakeQFont(QStringLiteral("MS Sans Serif"), 8));
    QPalette face = palette();
    face.setColor(QPalette::Window, QColor::fromRgb(ColorToRgb(clBtnFace)));
    setPalette(face);
    setAutoFillBackground(true);
    // Absolute geometry and no layout: resizing the window moves nothing.
    move(192, 107);
    resize(kClientWidth, kClientHeight);

    // Controls in the order of creation.
    Label1 = MakeLabel(this, 205, 21, QStringLiteral("Xe"));
    Label6 = MakeLabel(this, 32, 24, QStringLiteral("Xb"));
    Label2 = MakeLabel(this, 385, 21, QStringLiteral("Число звеньев"));
    EdXe = MakeEdit(this, QRect(226, 18, 137, 21), QStringLiteral("1"));

    Button1 = new QPushButton(QStringLiteral("Выполнить"), this);
    Button1->setGeometry(718, 16, 81, 25);
    // Neither the default nor the cancel button: Enter and Escape run nothing.
    Button1->setAutoDefault(false);
    Button1->setDefault(false);
    connect(Button1, &QPushButton::clicked, this, [this] { RunHandler([this] { Button1Click(Button1); }); });

    PanelFunc = new TPanel(this);
    PanelFunc->setGeometry(QRect(QPoint(16, 56), ToQSize(kFunctionPanelSize)));
    PanelAE = new TPanel(this);
    PanelAE->setGeometry(QRect(QPoint(456, 56), ToQSize(kErrorPanelSize)));

    EdXb = MakeEdit(this, QRect(56, 19, 137, 21), QStringLiteral("-0,4"));

    ChkBoxMath = new TCheckBox(QStringLiteral("Отобразить Math.Ln(1+X)"), this);
    ChkBoxMath->setGeometry(558, 20, 161, 17);

    CbBoxChainNum = new TComboBox(this);
    CbBoxChainNum->setGeometry(470, 18, 73, 21);
    CbBoxChainNum->addItems({QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                             QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")});
    CbBoxChainNum->SetItemIndex(0);

    setTabOrder(EdXe, Button1);
    setTabOrder(Button1, EdXb);
    setTabOrder(EdXb, ChkBoxMath);
    setTabOrder(ChkBoxMath, CbBoxChainNum);
    EdXe->setFocus();

    RunHandler([this] { FormCreate(this); });
}

TForm1::~TForm1()
{
    RunHandler([this] { FormDestroy(this); });
}

void TForm1::FormCreate(QObject*)
{
    GraphFunc = CreateFunctionPlot(PanelFunc);
    GraphAE = CreateErrorPlot(PanelAE);
}

void TForm1::FormDestroy(QObject*)
{
    // The host panels still exist here; the variables are not cleared.
    GraphFunc->Release();
    GraphAE->Release();
}

void FinalizeUnit1()
{
    ErrArr.SetLength(0);
    MathArr.SetLength(0);
    FuncArr.SetLength(0);
}
