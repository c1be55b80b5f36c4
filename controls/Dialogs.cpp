/*
 * Turns each kind of message into a record and hands it to the sink in force, looked up anew for
 * every box: the installed one, else the default, which starts as standard error. The sinks are
 * plain pointers shared by the whole process without a lock, so a sink must outlive the time it is
 * installed.
 */
#include "controls/Dialogs.h"

#include <cstdio>
#include <utility>

namespace {

// Without a front-end's boxes a message still reaches the user.
class TStandardErrorBoxes : public IMessageSink {
public:
    void Show(const TMessageRecord& message) override
    {
        std::fprintf(stderr, "%s: %s\n", message.Caption.c_str(), WithLineFeeds(message.Text).c_str());
    }
};

TStandardErrorBoxes gStandardError;
IMessageSink* gDefaultSink = &gStandardError;
IMessageSink* gSink = nullptr;

// Built on first use, so a title set while other globals are still being constructed finds a live
// string.
std::string& Title()
{
    static std::string title;
    return title;
}

void Emit(TMessageKind kind, const std::string& caption, const std::string& text)
{
    CurrentMessageSink()->Show(TMessageRecord{kind, caption, text});
}

}  // namespace

void TMessageRecorder::Show(const TMessageRecord& message)
{
    // Stored before the hook runs, so OnShow already finds the message in Records.
    Records.push_back(message);
    if (OnShow)
        OnShow(message);
}

// Null falls back to standard error, so the default is never null.
void SetDefaultMessageSink(IMessageSink* sink) { gDefaultSink = sink ? sink : &gStandardError; }

void SetMessageSink(IMessageSink* sink) { gSink = sink; }

IMessageSink* CurrentMessageSink() { return gSink ? gSink : gDefaultSink; }

void SetApplicationTitle(std::string title) { Title() = std::move(title); }

const std::string& ApplicationTitle() { return Title(); }

std::string JoinLines(std::initializer_list<std::string_view> lines)
{
    std::string text;
    bool first = true;
    for (const std::string_view line : lines)
    {
        // A flag rather than text.empty(): an empty first line must still be followed by its
        // break.
        if (!first)
            text += "\r\n";
        text += line;
        first = false;
    }
    return text;
}

std::string WithLineFeeds(std::string_view text)
{
    std::string plain;
    plain.reserve(text.size());
    // Drops a CR only directly before an LF; a lone CR stays.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            plain += text[i];
    return plain;
}

void ShowMessage(const std::string& text) { Emit(TMessageKind::Plain, ApplicationTitle(), text); }

void MessageDlg(const std::string& text, TMsgDlgType type)
{
    if (type == mtError)
        Emit(TMessageKind::Error, "Error", text);
    else
        Emit(TMessageKind::Information, "Information", text);
}

void ShowStopBox(const std::string& text) { Emit(TMessageKind::Stop, ApplicationTitle(), text); }

void ShowEscapedError(const std::string& message)
{
    // The last byte of a character beyond ASCII in UTF-8 is 0x80 or more:
    // such a character sorts after the full stop too.
    std::string text = message;
    // Without the cast a signed char would make UTF-8 bytes negative and sort them below the full
    // stop. "x = -1" gains a stop, "zero." does not.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    ShowStopBox(text);
}
