/*
 * Turns typed arguments into numbers and words the complaint when one can't be read. The readers
 * return an empty optional on failure and fill the caller's problem text, which stays untouched on
 * success. Fractional numbers go through TextToFloat, with a full stop first and then the user's
 * separator, while whole numbers are scanned here digit by digit and then checked against a range.
 */
#include "cli/ArgumentText.h"

#include "numbertext/LocaleSeparators.h"
#include "numbertext/NumberText.h"

#include <cctype>

namespace {

char32_t UserSeparator()
{
    // The window's separator for the same regional settings, without Qt.
    static const char32_t separator = EnvironmentDecimalSeparator();
    // The environment is read on the first call only; a later change to it has no effect in this
    // process.
    return separator;
}

}  // namespace

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

std::string RangeText(std::int64_t min, std::int64_t max)
{
    return std::to_string(min) + " to " + std::to_string(max);
}

std::optional<Extended> ReadNumberText(const std::string& text, char32_t userSeparator, std::string& problem)
{
    Extended value = 0;
    // A text holds at most one separator, so at most one of the two readings
    // can succeed: the order does not matter.
    if (TextToFloat(text, value, U'.'))
        return value;
    // When the user's separator is the full stop, a second reading would only repeat the first.
    if (userSeparator != U'.' && TextToFloat(text, value, userSeparator))
        return value;
    problem = Quoted(text) + " is not a number";
    return std::nullopt;
}

std::optional<Extended> ReadNumberText(const std::string& text, std::string& problem)
{
    return ReadNumberText(text, UserSeparator(), problem);
}

std::optional<std::int64_t> ReadWholeText(const std::string& text, std::int64_t min, std::int64_t max,
                                          std::string& problem)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    if (i < n && text[i] == '+')
        ++i;
    // A minus counts only with a digit right after it. In "- 5" it stays unread, so no digits are
    // found and the text is refused.
    const bool negative =
        i < n && text[i] == '-' && i + 1 < n && std::isdigit(static_cast<unsigned char>(text[i + 1]));
    if (negative)
        ++i;
    const std::size_t first = i;
    std::int64_t value = 0;
    bool tooLarge = false;
    for (; i < n && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    {
        // Tested before multiplying, so value * 10 + 9 cannot overflow. The scan still runs on to
        // the end of the digits, so that what follows them is checked too.
        if (value > (INT64_MAX - 9) / 10)
            tooLarge = true;
        else
            value = value * 10 + (text[i] - '0');
    }
    const bool digits = i > first;
    while (i < n && text[i] == ' ')
        ++i;
    // Form comes before range: a huge number with a letter behind it is reported as not a whole
    // number, not as outside the range.
    if (!digits || i != n)
    {
        problem = Quoted(text) + " is not a whole number";
        return std::nullopt;
    }
    if (negative)
        value = -value;
    if (tooLarge || value < min || value > max)
    {
        problem = Quoted(text) + " is outside " + RangeText(min, max);
        return std::nullopt;
    }
    return value;
}
