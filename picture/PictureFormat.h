// The file formats a picture is written in, chosen by the file name's
// extension: PNG (the bitmap), SVG and PDF (the recorded drawing).
#pragma once

#include <optional>
#include <string_view>

enum class TPictureFormat { Png, Svg, Pdf };

// The extensions as a message names them.
inline constexpr const char* kPictureExtensions = ".png, .svg or .pdf";

// The format a file name asks for by its extension, in any letter case;
// nothing for any other name. The name is the file system's bytes: only the
// ASCII letters of the extension are compared.
std::optional<TPictureFormat> PictureFormatOf(std::string_view fileName);

// SVG and PDF keep lines and text as such and have no pixels.
inline bool IsVectorFormat(TPictureFormat format) { return format != TPictureFormat::Png; }
