// Message boxes: the plain box, the typed error and information boxes, and the
// stop box for errors that escape an event handler.
//
// All of them go through one sink. The program uses real QMessageBox dialogs;
// tests install a recorder that keeps kind, caption and text in order and can
// look at the drawing at the moment a box would appear.
#pragma once

#include <QString>

#include <functional>
#include <initializer_list>
#include <vector>

enum TMsgDlgType { mtError, mtInformation };

enum class TMessageKind {
    Plain,        // ShowMessage: the application's title, no icon
    Error,        // MessageDlg(mtError): "Error", error icon
    Information,  // MessageDlg(mtInformation): "Information", information icon
    Stop,         // an error escaped a handler: the application's title, stop icon
};

struct TMessageRecord {
    TMessageKind Kind;
    QString Caption;
    QString Text;  // lines joined by CR LF, no break after the last
};

class IMessageSink {
public:
    virtual ~IMessageSink() = default;
    // Shows the box and returns when the user has closed it.
    virtual void Show(const TMessageRecord& message) = 0;
};

// Keeps every box instead of showing it.
class TMessageRecorder : public IMessageSink {
public:
    void Show(const TMessageRecord& message) override;

    std::vector<TMessageRecord> Records;
    // Runs at the moment the box would be on screen.
    std::function<void(const TMessageRecord&)> OnShow;
};

// Installs a sink; nullptr puts back the real message boxes.
void SetMessageSink(IMessageSink* sink);
// The sink in force: the real message boxes unless one was installed.
IMessageSink* CurrentMessageSink();

// Installs a sink for its lifetime and puts the previous one back, whatever
// way the scope is left.
class TScopedMessageSink {
public:
    explicit TScopedMessageSink(IMessageSink* sink) : FPrevious(CurrentMessageSink()) { SetMessageSink(sink); }
    ~TScopedMessageSink() { SetMessageSink(FPrevious); }
    TScopedMessageSink(const TScopedMessageSink&) = delete;
    TScopedMessageSink& operator=(const TScopedMessageSink&) = delete;

private:
    IMessageSink* FPrevious;
};

// Several lines as one message text.
QString JoinLines(std::initializer_list<QString> lines);

void ShowMessage(const QString& text);
void MessageDlg(const QString& text, TMsgDlgType type);
// The stop box with which the message loop reports an escaped error.
void ShowStopBox(const QString& text);
