// A bitmap as the page's canvases take it (ImageData): RGBA bytes, opaque.
#pragma once

#include "canvas/Bitmap.h"

#include <cstdint>
#include <vector>

void RgbaOf(const TBitmap& image, std::vector<std::uint32_t>& rgba);
