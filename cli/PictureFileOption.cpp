/*
 * Turns a file name given to an option into a picture format, or into a usage error.
 */
#include "cli/PictureFileOption.h"

#include "cli/CommandErrors.h"

TPictureFormat PictureFileFormat(const std::string& option, const std::string& file)
{
    const std::optional<TPictureFormat> format = PictureFormatOf(file);
    if (!format)
        throw TUsageError(option + ": \"" + file + "\" does not end in " + kPictureExtensions);
    return *format;
}
