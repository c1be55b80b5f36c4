#include "canvas/Color.h"

#include <utility>

namespace {

constexpr TRgb kOpaque = 0xFF000000u;

TSystemColorSource& Source()
{
    static TSystemColorSource source;
    return source;
}

// The desktop toolkit's own palette, the one it uses where the desktop
// gives none: what every front-end without a desktop paints.
TRgb DefaultSystemRgb(TColor color)
{
    switch (color)
    {
    case clWindow: return MakeRgb(0xFF, 0xFF, 0xFF);
    case clWindowText: return MakeRgb(0x00, 0x00, 0x00);
    case clBtnFace: return MakeRgb(0xEF, 0xEF, 0xEF);
    default: return kOpaque;  // a system colour we do not know paints black
    }
}

}  // namespace

void SetSystemColorSource(TSystemColorSource source) { Source() = std::move(source); }

TRgb ColorToRgb(TColor color)
{
    if ((color & clSystemColor) == clSystemColor)
        return kOpaque | (Source() ? Source()(color) : DefaultSystemRgb(color));
    return kOpaque | ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

TColor RgbToColor(TRgb rgb) { return RGB(RgbRed(rgb), RgbGreen(rgb), RgbBlue(rgb)); }
