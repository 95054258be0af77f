#pragma once
// Where and how large the traced path is drawn: three times enlarged, from
// (10, 120). Named apart from the view's zoom, which only looks.
#include <QPoint>

#include <cstdint>

namespace lunaqir {

inline constexpr std::int32_t MagnifiedOriginX = 10;
inline constexpr std::int32_t MagnifiedOriginY = 120;
inline constexpr float MagnifiedScale = 3.0f;

// origin + value * MagnifiedScale, truncated toward zero.
constexpr std::int32_t Magnify(std::int32_t origin, std::int32_t value)
{
    return std::int32_t(double(origin) + double(value) * double(MagnifiedScale));
}

// Where pixel (x, y) lies in the magnified drawing.
constexpr QPoint Magnified(int x, int y)
{
    return QPoint(Magnify(MagnifiedOriginX, x), Magnify(MagnifiedOriginY, y));
}

} // namespace lunaqir
