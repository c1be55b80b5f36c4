// The program's window built from stock Qt widgets and nothing else: the
// yardstick for start-up time and memory (see startup.sh). The same ten
// controls at the same places and sizes, the same window title, font and
// face colour, the two plot panels left empty; no plot code, no window icon.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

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
    window.move(192, 107);
    window.resize(945, 421);

    const auto label = [&](int left, int top, const QString& text) {
        auto* l = new QLabel(text, &window);
        l->move(left, top);
        l->adjustSize();
    };
    label(205, 21, QStringLiteral("Xe"));
    label(32, 24, QStringLiteral("Xb"));
    label(385, 21, QStringLiteral("Число звеньев"));

    auto* xe = new QLineEdit(QStringLiteral("1"), &window);
    xe->setGeometry(226, 18, 137, 21);
    auto* button = new QPushButton(QStringLiteral("Выполнить"), &window);
    button->setGeometry(718, 16, 81, 25);

    const auto panel = [&](const QRect& bounds) {
        auto* p = new QFrame(&window);
        p->setFrameStyle(QFrame::Panel | QFrame::Raised);
        p->setGeometry(bounds);
    };
    panel(QRect(16, 56, 433, 361));
    panel(QRect(456, 56, 481, 361));

    auto* xb = new QLineEdit(QStringLiteral("-0,4"), &window);
    xb->setGeometry(56, 19, 137, 21);
    auto* math = new QCheckBox(QStringLiteral("Отобразить Math.Ln(1+X)"), &window);
    math->setGeometry(558, 20, 161, 17);
    auto* links = new QComboBox(&window);
    links->setEditable(true);
    links->setGeometry(470, 18, 73, 21);
    links->addItems({QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                     QStringLiteral("6"), QStringLiteral("7")});
    xe->setFocus();

    window.show();
    return app.exec();
}
