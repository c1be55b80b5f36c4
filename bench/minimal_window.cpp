// The smallest Qt Widgets program: one empty window. startup.sh measures its
// start-up time and memory as the yardstick for the program's own.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("LnChain yardstick window"));
    window.resize(945, 421);
    window.show();
    return app.exec();
}
