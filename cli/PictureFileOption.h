// Picture files named on the command line: the format comes from the name's
// extension.
#pragma once

#include "picture/PictureFormat.h"

#include <string>

// The format of the picture file named for an option; any other name is a
// usage error that names the extensions:
// --out: "plots.gif" does not end in .png, .svg or .pdf
TPictureFormat PictureFileFormat(const std::string& option, const std::string& file);
