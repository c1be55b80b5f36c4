#include "platform/Color.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

constexpr QRgb kOpaque = 0xFF000000u;
constexpr std::uint32_t kRgbBits = 0x00FFFFFFu;

// System colour indices as TColor numbers them.
constexpr std::uint32_t kIndexWindow = clWindow & kRgbBits;
constexpr std::uint32_t kIndexWindowText = clWindowText & kRgbBits;
constexpr std::uint32_t kIndexBtnFace = clBtnFace & kRgbBits;

QRgb SystemRgb(std::uint32_t index)
{
    // Asked at every drawing operation, so a palette change of the desktop
    // shows in whatever is drawn next. Without an application object there is
    // no platform theme to ask; Qt's built-in palette stands in.
    const QPalette palette = qGuiApp ? QGuiApplication::palette() : QPalette();
    switch (index)
    {
    case kIndexWindow: return kOpaque | palette.color(QPalette::Base).rgb();
    case kIndexWindowText: return kOpaque | palette.color(QPalette::WindowText).rgb();
    case kIndexBtnFace: return kOpaque | palette.color(QPalette::Button).rgb();
    default: return kOpaque;  // a system colour we do not know paints black
    }
}

}  // namespace

QRgb ColorToRgb(TColor color)
{
    if ((color & clSystemColor) == clSystemColor)
        return SystemRgb(color & kRgbBits);
    return kOpaque | ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

TColor RgbToColor(QRgb rgb) { return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb)); }
