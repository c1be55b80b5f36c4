// Colours as the drawing code names them: plain RGB values and the system
// colours of the desktop's palette.
#pragma once

#include <QRgb>

#include <cstdint>

// 0x00BBGGRR: red in the low byte. A value with the high byte 0xFF names a
// system colour that is resolved from the application's palette when drawing.
using TColor = std::uint32_t;

constexpr TColor RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return TColor(r) | (TColor(g) << 8) | (TColor(b) << 16);
}

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clSystemColor = 0xFF000000;
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clWindow = clSystemColor | 5;
inline constexpr TColor clBtnFace = clSystemColor | 15;

// The RGB32 pixel value (0xFFRRGGBB) that a colour paints; a system colour
// is looked up in the application's palette at each call.
QRgb ColorToRgb(TColor color);
// The plain colour of an RGB32 pixel value.
TColor RgbToColor(QRgb rgb);
