// The pixel arithmetic of the canvas: raster operations of the pen as bit
// masks, dash patterns, and blending of text coverage. RGB32 pixels
// (0xFFRRGGBB) throughout.
#pragma once

#include "canvas/Pen.h"

#include "canvas/Color.h"

#include <cstddef>

#include <cstdint>
#include <initializer_list>

namespace raster {

constexpr TRgb kOpaque = 0xFF000000u;
constexpr std::uint32_t kRgbBits = 0x00FFFFFFu;

// ---------------------------------------------------------------------------
// Raster operations

inline std::uint32_t RasterOp(TPenMode mode, std::uint32_t p, std::uint32_t d)
{
    switch (mode)
    {
    case pmBlack: return 0;
    case pmWhite: return ~0u;
    case pmNop: return d;
    case pmNot: return ~d;
    case pmCopy: return p;
    case pmNotCopy: return ~p;
    case pmMergePenNot: return p | ~d;
    case pmMaskPenNot: return p & ~d;
    case pmMergeNotPen: return ~p | d;
    case pmMaskNotPen: return ~p & d;
    case pmMerge: return p | d;
    case pmNotMerge: return ~(p | d);
    case pmMask: return p & d;
    case pmNotMask: return ~(p & d);
    case pmXor: return p ^ d;
    case pmNotXor: return ~(p ^ d);
    }
    return d;
}

// Every raster operation works bit by bit, so once the pen colour is fixed
// each bit of the result is 0, 1, D or NOT D, that is out = (D & Keep) ^ Flip.
// Two evaluations give the masks; a pixel then costs an AND and an XOR
// whatever the mode.
struct TRasterMasks {
    std::uint32_t Keep;
    std::uint32_t Flip;
    bool ChangesNothing() const { return Keep == kRgbBits && Flip == 0; }
};

inline TRasterMasks MasksFor(TPenMode mode, TRgb pen)
{
    const std::uint32_t p = pen & kRgbBits;
    const std::uint32_t zeros = RasterOp(mode, p, 0) & kRgbBits;
    const std::uint32_t ones = RasterOp(mode, p, kRgbBits) & kRgbBits;
    return {zeros ^ ones, zeros};
}

// The operation works on the 24 colour bits; the alpha byte of an RGB32
// pixel must stay 0xFF.
inline void ApplyMasks(std::uint32_t& pixel, const TRasterMasks& masks)
{
    pixel = ((pixel & masks.Keep) ^ masks.Flip) | kOpaque;
}

// ---------------------------------------------------------------------------
// Dashes

// The on/off pattern of a dashed style along the line, as a bit per pixel of
// one period (bit k: phase k is painted). Period 0 is a solid line.
struct TDashPattern {
    std::uint32_t OnBits = 0;
    int Period = 0;
    bool Paints(std::int64_t step) const { return Period == 0 || ((OnBits >> (step % Period)) & 1u); }
};

constexpr TDashPattern Runs(std::initializer_list<int> onOffRuns)
{
    TDashPattern pattern;
    bool on = true;
    for (const int run : onOffRuns)
    {
        for (int k = 0; k < run; ++k, ++pattern.Period)
            if (on)
                pattern.OnBits |= 1u << pattern.Period;
        on = !on;
    }
    return pattern;
}

inline TDashPattern DashPatternOf(TPenStyle style)
{
    switch (style)
    {
    case psDash: return Runs({18, 6});
    case psDot: return Runs({3, 3});
    case psDashDot: return Runs({9, 6, 3, 6});
    case psDashDotDot: return Runs({9, 3, 3, 3, 3, 3});
    default: return {};
    }
}


inline std::uint32_t* PixelAt(unsigned char* bits, std::ptrdiff_t stride, std::int64_t x, std::int64_t y)
{
    return reinterpret_cast<std::uint32_t*>(bits + y * stride) + x;
}

// Per channel out = bg + (fg - bg)·a/255, rounded to nearest.
inline std::uint32_t Blend(std::uint32_t bg, std::uint32_t fg, std::uint32_t a)
{
    const std::uint32_t na = 255 - a;
    const std::uint32_t r = (((bg >> 16) & 0xFF) * na + ((fg >> 16) & 0xFF) * a + 127) / 255;
    const std::uint32_t g = (((bg >> 8) & 0xFF) * na + ((fg >> 8) & 0xFF) * a + 127) / 255;
    const std::uint32_t b = ((bg & 0xFF) * na + (fg & 0xFF) * a + 127) / 255;
    return kOpaque | (r << 16) | (g << 8) | b;
}


}  // namespace raster
