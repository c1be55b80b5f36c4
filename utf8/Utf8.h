// The program's texts are UTF-8 std::strings; the drawing code works on code
// points.
#pragma once

#include <string>
#include <string_view>

// Appends the UTF-8 bytes of a code point.
inline void AppendUtf8(std::string& text, char32_t code)
{
    if (code < 0x80)
        text += char(code);
    else if (code < 0x800)
    {
        text += char(0xC0 | (code >> 6));
        text += char(0x80 | (code & 0x3F));
    }
    else if (code < 0x10000)
    {
        text += char(0xE0 | (code >> 12));
        text += char(0x80 | ((code >> 6) & 0x3F));
        text += char(0x80 | (code & 0x3F));
    }
    else
    {
        text += char(0xF0 | (code >> 18));
        text += char(0x80 | ((code >> 12) & 0x3F));
        text += char(0x80 | ((code >> 6) & 0x3F));
        text += char(0x80 | (code & 0x3F));
    }
}

inline std::string Utf8Of(char32_t code)
{
    std::string text;
    AppendUtf8(text, code);
    return text;
}

// Calls f with each code point of the text; a byte that does not start a
// well-formed sequence stands for U+FFFD, as a text viewer shows it.
template <class F> void ForEachCodePoint(std::string_view text, F&& f)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    while (p < end)
    {
        const unsigned char lead = *p;
        if (lead < 0x80)
        {
            f(char32_t(lead));
            ++p;
            continue;
        }
        const int more = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
        char32_t code = more == 3 ? lead & 0x07 : more == 2 ? lead & 0x0F : lead & 0x1F;
        bool wellFormed = more > 0 && end - p > more;
        for (int k = 1; wellFormed && k <= more; ++k)
        {
            if ((p[k] & 0xC0) != 0x80)
                wellFormed = false;
            else
                code = (code << 6) | (p[k] & 0x3F);
        }
        // Overlong forms and surrogates are not well formed either.
        if (wellFormed && ((more == 2 && (code < 0x800 || (code >= 0xD800 && code < 0xE000))) ||
                           (more == 3 && (code < 0x10000 || code > 0x10FFFF))))
            wellFormed = false;
        if (!wellFormed)
        {
            f(char32_t(0xFFFD));
            ++p;
            continue;
        }
        f(code);
        p += more + 1;
    }
}
