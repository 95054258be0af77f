#pragma once
// Where and how large the traced path is drawn: three times enlarged, from
// (10, 120). Named apart from the view's zoom, which only looks.
#include <QPoint>

#include <cstdint>
#include <limits>

namespace lunaqir {

inline constexpr std::int32_t MagnifiedOriginX = 10;
inline constexpr std::int32_t MagnifiedOriginY = 120;
inline constexpr float MagnifiedScale = 3.0f;

// origin + value * MagnifiedScale, truncated toward zero. In whole
// numbers, as the scale is one: the same, exactly, and no conversion to
// floating point and back a step. Past the 32-bit range, as a conversion
// on x86 gives.
constexpr std::int32_t Magnify(std::int32_t origin, std::int32_t value)
{
    static_assert(MagnifiedScale == 3.0f);
    const std::int64_t at = std::int64_t(origin) + std::int64_t(value) * 3;
    return at < std::numeric_limits<std::int32_t>::min() || at > std::numeric_limits<std::int32_t>::max()
               ? std::numeric_limits<std::int32_t>::min()
               : std::int32_t(at);
}

// Where pixel (x, y) lies in the magnified drawing.
constexpr QPoint Magnified(int x, int y)
{
    return QPoint(Magnify(MagnifiedOriginX, x), Magnify(MagnifiedOriginY, y));
}

} // namespace lunaqir
