/*
 * Wraps Qt's application object so that an exception from an event handler ends in a message box
 * and the event loop goes on, and so that the decimal separator follows the system locale from
 * start-up.
 */
#include "platform/Application.h"

#include "platform/Dialogs.h"
#include "platform/Font.h"
#include "platform/NumberText.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QLocale>

// Cuts at the first full stop and lowers all but the first letter: "PLOT.V2.EXE" gives "Plot".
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

QString ApplicationTitle()
{
    // Worked out once, so the first call must come after the application object exists.
    static const QString title = TitleFromProgramPath(QCoreApplication::applicationFilePath());
    return title;
}

void ReadRegionalSettings()
{
    const QString point = QLocale::system().decimalPoint();
    SetDecimalSeparator(point.isEmpty() ? QLatin1Char('.') : point.front());
}

void HandleException(const std::exception& error)
{
    QString text = QString::fromUtf8(error.what());
    // Compares character codes: a closing letter or digit gets a full stop, "!" or ")" doesn't.
    if (!text.isEmpty() && text.back() > QLatin1Char('.'))
        text += QLatin1Char('.');
    ShowStopBox(text);
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    InstallFontSubstitutes();
    ReadRegionalSettings();
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    // Before delivery, so that handlers of the event already find the new separator.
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
