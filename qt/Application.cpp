#include "qt/Application.h"

#include "qt/GlyphRender.h"
#include "qt/MessageBoxes.h"
#include "qt/QtFont.h"
#include "qt/RegionalSettings.h"
#include "canvas/Color.h"
#include "canvas/GlyphCache.h"
#include "controls/Dialogs.h"
#include "numbertext/NumberText.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPalette>

QString TitleFromProgramPath(const QString& path)
{
    QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

void HandleException(const std::exception& error)
{
    ShowEscapedError(error.what());
}

namespace {

// Asked at every drawing operation, so a palette change of the desktop shows
// in whatever is drawn next.
TRgb PaletteRgb(TColor color)
{
    const QPalette palette = QGuiApplication::palette();
    switch (color)
    {
    case clWindow: return palette.color(QPalette::Base).rgb();
    case clWindowText: return palette.color(QPalette::WindowText).rgb();
    case clBtnFace: return palette.color(QPalette::Button).rgb();
    default: return 0xFF000000u;  // a system colour we do not know paints black
    }
}

TQtMessageBoxes gQtBoxes;

}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    InstallFontSubstitutes();
    SetApplicationTitle(TitleFromProgramPath(QCoreApplication::applicationFilePath()).toStdString());
    ReadRegionalSettings();
    SetSystemColorSource(PaletteRgb);
    SetGlyphFontMaker(MakeQtGlyphFont);
    SetDefaultMessageSink(&gQtBoxes);
}

TApplication::~TApplication()
{
    // What the core was given lives no longer than the application.
    SetDefaultMessageSink(nullptr);
    SetSystemColorSource({});
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        ReadRegionalSettings();
    try
    {
        return QApplication::notify(receiver, event);
    }
    catch (const std::exception& error)
    {
        HandleException(error);
        return true;
    }
}
