/*
 * Maps a file name to a picture format by its last extension alone, without opening the file.
 */
#include "picture/PictureFormat.h"

#include <algorithm>

namespace {

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    // Bytes outside A to Z pass unchanged, so the result doesn't depend on the locale.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

std::optional<TPictureFormat> PictureFormatOf(std::string_view fileName)
{
    // What follows the last full stop of the file name (not of a folder).
    const std::size_t slash = fileName.rfind('/');
    const std::size_t dot = fileName.rfind('.');
    // In "plots.v2/curve" the full stop is at 5 and the slash at 8, so there is no extension.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return std::nullopt;
    const std::string_view extension = fileName.substr(dot + 1);
    if (EqualIgnoringAsciiCase(extension, "png"))
        return TPictureFormat::Png;
    if (EqualIgnoringAsciiCase(extension, "svg"))
        return TPictureFormat::Svg;
    if (EqualIgnoringAsciiCase(extension, "pdf"))
        return TPictureFormat::Pdf;
    return std::nullopt;
}
