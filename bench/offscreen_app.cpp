// The least a Qt Widgets program can do: start its application object on the
// offscreen platform and end. What it costs as a whole process is the floor
// under any picture drawn with widgets, lnchain-cli render included
// (bench/render_vs_gnuplot.sh shows it for context).
#include <QApplication>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return 0;
}
