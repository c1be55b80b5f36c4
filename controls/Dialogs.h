// Message boxes: the plain box, the typed error and information boxes, and the
// stop box for errors that escape an event handler.
//
// All of them go through one sink. The front-end installs its real boxes (the
// desktop's QMessageBox, the page's dialog); tests install a recorder that
// keeps kind, caption and text in order and can look at the drawing at the
// moment a box would appear. Texts are UTF-8.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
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
    std::string Caption;
    std::string Text;  // lines joined by CR LF, no break after the last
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

// The front-end's real boxes, in force whenever no other sink is installed.
// Until a front-end gives its own, a box is written to the standard error
// stream as "caption: text".
void SetDefaultMessageSink(IMessageSink* sink);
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

// The application's title, the caption of the plain and the stop boxes: set
// by the front-end (the desktop's from its program file's name).
void SetApplicationTitle(std::string title);
const std::string& ApplicationTitle();

// Several lines as one message text.
std::string JoinLines(std::initializer_list<std::string_view> lines);
// A message text with plain line feeds, as a label or a stream wants them.
std::string WithLineFeeds(std::string_view text);

void ShowMessage(const std::string& text);
void MessageDlg(const std::string& text, TMsgDlgType type);
// The stop box with which the message loop reports an escaped error.
void ShowStopBox(const std::string& text);
// The stop box for an exception that escaped an event handler: its message,
// with a full stop added when the last character sorts after the full stop
// ("Floating point division by zero."). Every front-end's message loop
// reports so; the program then goes on.
void ShowEscapedError(const std::string& message);
