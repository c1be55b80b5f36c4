// Reading the program's number texts back, independently of the code that
// wrote them: strtold in the C locale (the test program's own locale may use
// a decimal comma), which reads decimal and "0x" hexadecimal forms alike.
// Where long double is not the x87 format, the software type's own reading
// (exact integer arithmetic) has to do.
#pragma once

#include "extended/Extended.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <optional>
#include <string>
#include <vector>

// The value of the whole text; empty when the text is not entirely a number.
inline std::optional<Extended> ReadBack(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
#ifdef LNCHAIN_HAS_X87
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    char* end = nullptr;
    const long double value = strtold_l(text.c_str(), &end, c);
    if (end != text.c_str() + text.size())
        return std::nullopt;
    return ext::FromBits(ext::ToBits(value));
#else
    Extended value = 0;
    if (!ext::ReadNumber(text.c_str(), value))
        return std::nullopt;
    return value;
#endif
}

// Bit for bit, so that -0 differs from 0 and every NaN equals itself.
inline bool SameBits(Extended a, Extended b)
{
    return ext::ToBits(a) == ext::ToBits(b);
}

// Lines of text, without the line ends.
inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size())
    {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

inline std::vector<std::string> Cells(const std::string& line, char separator)
{
    std::vector<std::string> cells;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t end = line.find(separator, start);
        cells.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return cells;
        start = end + 1;
    }
}
