// A bitmap of RGB32 pixels (0xFFRRGGBB), rows top to bottom without padding:
// what the canvas draws into and every front-end shows or writes.
#pragma once

#include "canvas/Color.h"
#include "canvas/Geometry.h"
#include "canvas/PixelMemory.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

class TBitmap {
public:
    TBitmap() = default;
    TBitmap(int width, int height, TRgb fill = 0xFF000000u)
        : FSize(std::max(width, 0), std::max(height, 0)), FPixels(std::size_t(FSize.width()) * FSize.height(), fill)
    {}

    int width() const { return FSize.width(); }
    int height() const { return FSize.height(); }
    TSize size() const { return FSize; }
    bool isNull() const { return FPixels.empty(); }
    std::ptrdiff_t bytesPerLine() const { return std::ptrdiff_t(FSize.width()) * 4; }

    TRgb pixel(int x, int y) const { return FPixels[std::size_t(y) * FSize.width() + x]; }
    void setPixel(int x, int y, TRgb rgb) { FPixels[std::size_t(y) * FSize.width() + x] = rgb; }
    const TRgb* scanLine(int y) const { return FPixels.data() + std::size_t(y) * FSize.width(); }
    TRgb* scanLine(int y) { return FPixels.data() + std::size_t(y) * FSize.width(); }
    unsigned char* bits() { return reinterpret_cast<unsigned char*>(FPixels.data()); }
    const unsigned char* bits() const { return reinterpret_cast<const unsigned char*>(FPixels.data()); }
    void fill(TRgb rgb) { std::fill(FPixels.begin(), FPixels.end(), rgb); }

    TBitmap copy() const { return *this; }

    // Copies another bitmap's pixels here with its top-left corner at `at`,
    // cut to this bitmap.
    void blit(const TBitmap& source, TPoint at)
    {
        const TRect target = TRect(at, source.size()).intersected(TRect(0, 0, width(), height()));
        for (int y = target.top(); y <= target.bottom(); ++y)
            std::copy_n(source.scanLine(y - at.y()) + (target.left() - at.x()), target.width(),
                        scanLine(y) + target.left());
    }

    friend bool operator==(const TBitmap& a, const TBitmap& b) = default;

private:
    TSize FSize;
    std::vector<TRgb, TPixelAllocator<TRgb>> FPixels;
};
