#include "cli/PictureFileOption.h"

#include "cli/CommandErrors.h"

#include <QFile>

TPictureFormat PictureFileFormat(const std::string& option, const std::string& file)
{
    const std::optional<TPictureFormat> format = PictureFormatOf(QFile::decodeName(file.c_str()));
    if (!format)
        throw TUsageError(option + ": \"" + file + "\" does not end in " + kPictureExtensions);
    return *format;
}
