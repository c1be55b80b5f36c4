// Colours as the drawing code names them: plain RGB values and the system
// colours of the desktop's palette.
#pragma once

#include <cstdint>
#include <functional>

// An RGB32 pixel value: 0xFFRRGGBB.
using TRgb = std::uint32_t;

constexpr TRgb MakeRgb(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return 0xFF000000u | (TRgb(r) << 16) | (TRgb(g) << 8) | TRgb(b);
}
constexpr int RgbRed(TRgb rgb) { return int((rgb >> 16) & 0xFF); }
constexpr int RgbGreen(TRgb rgb) { return int((rgb >> 8) & 0xFF); }
constexpr int RgbBlue(TRgb rgb) { return int(rgb & 0xFF); }

// 0x00BBGGRR: red in the low byte. A value with the high byte 0xFF names a
// system colour that is resolved from the front-end's palette when drawing.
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
// is looked up in the front-end's palette at each call.
TRgb ColorToRgb(TColor color);
// The plain colour of an RGB32 pixel value.
TColor RgbToColor(TRgb rgb);

// The palette that system colours come from: the desktop's, asked at every
// drawing operation so that a change of the desktop's palette shows in
// whatever is drawn next. Without one (empty function) the default palette
// of the toolkit stands in: white window, black text, light grey buttons.
using TSystemColorSource = std::function<TRgb(TColor systemColor)>;
void SetSystemColorSource(TSystemColorSource source);
