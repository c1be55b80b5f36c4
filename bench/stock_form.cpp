// The program's window built from stock Qt widgets and nothing else: the
// yardstick for start-up time and memory (see startup.sh). The same ten
// controls at the same places and sizes, the same window title, font and
// face colour, the two plot panels left empty; no plot code, no window icon.
// The places come from the window's own geometry table.
#include "form/FormGeometry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRect>
#include <QWidget>

namespace {

QRect Bounds(std::string_view name)
{
    const TControlPlace& place = Form1Place(name);
    return QRect(place.Left, place.Top, place.Width, place.Height);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The window asks for "MS Sans Serif" at 11 px, as the program does, and
    // gets the same installed font for it.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans Condensed"));

    QWidget window;
    window.setWindowTitle(QStringLiteral(" Вычисление Ln(1+X) цепной дробью"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    window.setFont(font);
    QPalette face = window.palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    window.setPalette(face);
    window.setAutoFillBackground(true);
    window.move(kForm1Left, kForm1Top);
    window.resize(kForm1ClientWidth, kForm1ClientHeight);

    const auto label = [&](std::string_view name, const QString& text) {
        auto* l = new QLabel(text, &window);
        l->move(Bounds(name).topLeft());
        l->adjustSize();
    };
    label("Label1", QStringLiteral("Xe"));
    label("Label6", QStringLiteral("Xb"));
    label("Label2", QStringLiteral("Число звеньев"));

    auto* xe = new QLineEdit(QStringLiteral("1"), &window);
    xe->setGeometry(Bounds("EdXe"));
    auto* button = new QPushButton(QStringLiteral("Выполнить"), &window);
    button->setGeometry(Bounds("Button1"));

    const auto panel = [&](std::string_view name) {
        auto* p = new QFrame(&window);
        p->setFrameStyle(QFrame::Panel | QFrame::Raised);
        p->setGeometry(Bounds(name));
    };
    panel("PanelFunc");
    panel("PanelAE");

    auto* xb = new QLineEdit(QStringLiteral("-0,4"), &window);
    xb->setGeometry(Bounds("EdXb"));
    auto* math = new QCheckBox(QStringLiteral("Отобразить Math.Ln(1+X)"), &window);
    math->setGeometry(Bounds("ChkBoxMath"));
    auto* links = new QComboBox(&window);
    links->setEditable(true);
    links->setGeometry(Bounds("CbBoxChainNum"));
    links->addItems({QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                     QStringLiteral("6"), QStringLiteral("7")});
    xe->setFocus();

    window.show();
    return app.exec();
}
