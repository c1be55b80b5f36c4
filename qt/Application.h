// The desktop's application object: it gives the core what a front-end
// gives (the title, the decimal separator of the regional settings and its
// changes, the palette's system colours, Qt's glyphs where no glyph bitmaps
// are listed, the real message boxes), and shows the error box for
// exceptions that escape an event handler.
#pragma once

#include "qt/RegionalSettings.h"

#include <QApplication>
#include <QString>

#include <exception>
#include <utility>

// "dir/LnChain.bin" -> "Lnchain": the file name without folder and without
// everything from its first full stop on, every letter after the first in
// lower case.
QString TitleFromProgramPath(const QString& path);



// Shows the error box for an exception that escaped a handler
// (ShowEscapedError); the program then goes on.
void HandleException(const std::exception& error);

// Runs an event handler the way the message loop does: an exception that
// escapes it is shown in the error box and goes no further. Handlers are
// wrapped at the point where the toolkit calls them, so no exception ever
// unwinds through the toolkit's own frames.
template <class Handler>
void RunHandler(Handler&& handler)
{
    try
    {
        std::forward<Handler>(handler)();
    }
    catch (const std::exception& error)
    {
        HandleException(error);
    }
}

class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // Last line of defence for events that reach a handler directly, and the
    // place where a change of the regional settings is noticed.
    bool notify(QObject* receiver, QEvent* event) override;
};
