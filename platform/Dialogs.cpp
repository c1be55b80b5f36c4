/*
 * Each public call becomes a TMessageRecord that Emit hands to the sink in gSink, at first the
 * static gQtBoxes. SetMessageSink swaps that pointer without taking ownership, so an installed
 * sink must live until it is replaced. Callers wait until Show returns.
 */
#include "platform/Dialogs.h"

#include "platform/Application.h"

#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

namespace {

class TQtMessageBoxes : public IMessageSink {
public:
    void Show(const TMessageRecord& message) override
    {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        switch (message.Kind)
        {
        case TMessageKind::Plain: icon = QMessageBox::NoIcon; break;
        case TMessageKind::Error:
        case TMessageKind::Stop: icon = QMessageBox::Critical; break;
        case TMessageKind::Information: icon = QMessageBox::Information; break;
        }
        // The texts keep CR LF line breaks; a label wants plain line feeds.
        QString text = message.Text;
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        QMessageBox box(icon, message.Caption, text, QMessageBox::NoButton);
        // Without this, Qt guesses the format and would render a text that looks like HTML as rich
        // text.
        box.setTextFormat(Qt::PlainText);
        QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.setDefaultButton(ok);
        // Esc and closing the window count as OK.
        box.setEscapeButton(ok);
        // exec runs a nested event loop, so timers and other events are still handled while the
        // caller waits here.
        box.exec();
    }
};

TQtMessageBoxes gQtBoxes;
IMessageSink* gSink = &gQtBoxes;

void Emit(TMessageKind kind, const QString& caption, const QString& text)
{
    gSink->Show(TMessageRecord{kind, caption, text});
}

}  // namespace

void TMessageRecorder::Show(const TMessageRecord& message)
{
    // Stored before the callback runs, so OnShow already finds this message as the last of
    // Records.
    Records.push_back(message);
    if (OnShow)
        OnShow(message);
}

void SetMessageSink(IMessageSink* sink) { gSink = sink ? sink : &gQtBoxes; }

IMessageSink* CurrentMessageSink() { return gSink; }

QString JoinLines(std::initializer_list<QString> lines)
{
    // The break goes only between lines: "a" and "b" give "a\r\nb", and an empty list gives an
    // empty text.
    return QStringList(lines).join(QLatin1String("\r\n"));
}

void ShowMessage(const QString& text) { Emit(TMessageKind::Plain, ApplicationTitle(), text); }

void MessageDlg(const QString& text, TMsgDlgType type)
{
    if (type == mtError)
        Emit(TMessageKind::Error, QStringLiteral("Error"), text);
    else
        Emit(TMessageKind::Information, QStringLiteral("Information"), text);
}

void ShowStopBox(const QString& text) { Emit(TMessageKind::Stop, ApplicationTitle(), text); }
