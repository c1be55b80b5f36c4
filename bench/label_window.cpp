// The empty yardstick window with one two-letter label: no target of its own.
// It shows what the first text of any window costs at start-up (the font
// system is initialised for it), beside the empty window that never draws text.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("LnChain one-label window"));
    window.resize(945, 421);
    QLabel label(QStringLiteral("Xb"), &window);
    label.move(32, 24);
    window.show();
    return app.exec();
}
