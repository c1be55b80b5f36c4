#include "canvas/Font.h"

#include <algorithm>
#include <cmath>

int FontPixelSize(int points, double scale)
{
    // 96 pixels per inch and 72 points per inch.
    const long pixels = std::lround(points * 96.0 / 72.0);
    return std::max(1, int(std::lround(pixels * scale)));
}
