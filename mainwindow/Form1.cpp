// The main window: its controls at fixed positions, start-up and shut-down.
#include "mainwindow/Unit1.h"

#include "mainwindow/AppIcon.h"

#include "form/FormGeometry.h"
#include "plot/ComparisonPlots.h"
#include "plot/Kurvex.h"
#include "qt/Application.h"
#include "qt/QtFont.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

TForm1* Form1 = nullptr;
// FormCreate sets both plot pointers. Button1Click dereferences them without a test, so it must
// not run earlier.
TKurvex* GraphFunc = nullptr;
TKurvex* GraphAE = nullptr;
TGraphArr FuncArr;
TGraphArr MathArr;
TGraphArr ErrArr;

namespace {

// The control's rectangle of the window's geometry table.
QRect Bounds(std::string_view name)
{
    const TControlPlace& place = Form1Place(name);
    return QRect(place.Left, place.Top, place.Width, place.Height);
}

// Uses only the top left corner of the table's rectangle, where MakeEdit takes the whole of it.
// The parent owns the new control, so nothing here deletes it.
QLabel* MakeLabel(QWidget* parent, std::string_view name, const QString& caption)
{
    auto* label = new QLabel(parent);
    label->move(Bounds(name).topLeft());
    SetLabelCaption(label, caption);  // sizes itself to its text
    return label;
}

TEdit* MakeEdit(QWidget* parent, std::string_view name, const QString& text)
{
    auto* edit = new TEdit(text, parent);
    edit->setGeometry(Bounds(name));
    return edit;
}

}  // namespace

TForm1::TForm1()
{
    Form1 = this;
    setWindowTitle(QStringLiteral(" Вычисление Ln(1+X) цепной дробью"));
    setWindowIcon(AppIcon());
    // Set before the children exist: they inherit the window's font, and the labels take their
    // size from their text as they are made.
    setFont(MakeQFont(QStringLiteral("MS Sans Serif"), 8));
    QPalette face = palette();
    face.setColor(QPalette::Window, QColor::fromRgb(ColorToRgb(clBtnFace)));
    setPalette(face);
    setAutoFillBackground(true);
    // Absolute geometry and no layout: resizing the window moves nothing.
    move(kForm1Left, kForm1Top);
    resize(kForm1ClientWidth, kForm1ClientHeight);

    // Controls in the order of creation.
    Label1 = MakeLabel(this, "Label1", QStringLiteral("Xe"));
    Label6 = MakeLabel(this, "Label6", QStringLiteral("Xb"));
    Label2 = MakeLabel(this, "Label2", QStringLiteral("Число звеньев"));
    EdXe = MakeEdit(this, "EdXe", QStringLiteral("1"));

    Button1 = new QPushButton(QStringLiteral("Выполнить"), this);
    Button1->setGeometry(Bounds("Button1"));
    // Neither the default nor the cancel button: Enter and Escape run nothing.
    Button1->setAutoDefault(false);
    Button1->setDefault(false);
    // Passing the window as context ends the connection with it, so the captured pointer is not
    // used after the window is gone.
    connect(Button1, &QPushButton::clicked, this, [this] { RunHandler([this] { Button1Click(Button1); }); });

    PanelFunc = new TPanel(this);
    PanelFunc->setGeometry(Bounds("PanelFunc"));
    PanelAE = new TPanel(this);
    PanelAE->setGeometry(Bounds("PanelAE"));

    EdXb = MakeEdit(this, "EdXb", QStringLiteral("-0,4"));

    ChkBoxMath = new TCheckBox(QStringLiteral("Отобразить Math.Ln(1+X)"), this);
    ChkBoxMath->setGeometry(Bounds("ChkBoxMath"));

    CbBoxChainNum = new TComboBox(this);
    CbBoxChainNum->setGeometry(Bounds("CbBoxChainNum"));
    // Item i is the number i + 2, so index 0 below selects 2 links.
    CbBoxChainNum->addItems({QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                             QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")});
    CbBoxChainNum->SetItemIndex(0);

    // Each call places its second control right after its first, so the pairs must be linked from
    // the front of the chain to its end.
    setTabOrder(EdXe, Button1);
    setTabOrder(Button1, EdXb);
    setTabOrder(EdXb, ChkBoxMath);
    setTabOrder(ChkBoxMath, CbBoxChainNum);
    // The window is not shown yet; Qt gives the edit the focus once the window becomes active.
    EdXe->setFocus();

    // Comes last because FormCreate puts the plots into the two panels made above.
    RunHandler([this] { FormCreate(this); });
}

// This body runs before QWidget's destructor deletes the child controls, which is what keeps the
// panels alive for FormDestroy.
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

// The program entry calls this after deleting the window, when the plots that Execute received
// together with these series have been released.
void FinalizeUnit1()
{
    ErrArr.SetLength(0);
    MathArr.SetLength(0);
    FuncArr.SetLength(0);
}
