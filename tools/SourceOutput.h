// Where a tool that generates a source file puts it: the file named on its
// command line (replaced only once the whole text is written), else standard
// output.
#pragma once

#include <QSaveFile>
#include <QString>

#include <cstdio>
#include <stdexcept>
#include <string>

// path: the file, or nullptr for standard output. Throws std::runtime_error
// when the file cannot be written; false when standard output fails.
inline bool WriteSource(const std::string& source, const char* path)
{
    if (!path)
    {
        std::fwrite(source.data(), 1, source.size(), stdout);
        return std::fflush(stdout) == 0;
    }
    QSaveFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(source.data(), qint64(source.size())) != qint64(source.size()) ||
        !file.commit())
        throw std::runtime_error("cannot write " + std::string(path) + ": " + file.errorString().toStdString());
    return true;
}
