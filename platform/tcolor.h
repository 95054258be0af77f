#pragma once
// Colours as the drawing code speaks of them: 0x00BBGGRR, as on the original platform.
#include <QRgb>
#include <cstdint>

namespace lunaqir {

using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clBlue = 0xFF0000;
// What a pixel read yields where there is no pixel of ours: outside the
// surface or under a child window.
inline constexpr TColor CLR_INVALID = 0xFFFFFFFF;

constexpr TColor ToTColor(QRgb rgb)
{
    return ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
}

constexpr QRgb ToQRgb(TColor c)
{
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

} // namespace lunaqir
