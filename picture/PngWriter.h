// A bitmap as a PNG file.
#pragma once

#include <cstdio>

class TBitmap;

// Writes the bitmap to the file as PNG, at 96 dpi; false when it could not
// be written (an empty bitmap has no PNG either). libpng's messages are not
// printed: the caller reports the failure.
bool WritePng(const TBitmap& picture, std::FILE* file);
