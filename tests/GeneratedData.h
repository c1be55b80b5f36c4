// For the tests of the generated data kept in the source tree (the glyph
// bitmaps, the locale separators): reading a file whole, and code points as
// failure messages name them.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>
#include <string>

// The file's bytes, or nothing when it cannot be read.
inline QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "U+002C".
inline std::string Hex(char32_t code)
{
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", unsigned(code));
    return text;
}
