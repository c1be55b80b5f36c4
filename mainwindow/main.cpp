// Program entry: application object, main window, message loop, shut-down.
#include "mainwindow/Unit1.h"

#include "qt/Application.h"

int main(int argc, char** argv)
{
    TApplication app(argc, argv);  // the command line is not read
    auto* form = new TForm1;
    form->show();
    const int result = app.exec();
    delete form;      // FormDestroy, then the controls
    FinalizeUnit1();  // then the series
    return result;
}
