#pragma once
// Freeman direction codes: 0 = east, counter-clockwise on screen in 45 degree
// steps (2 = up, 4 = west, 6 = down); screen y grows downward. Four-neighbour
// codes count the axis directions alone: 0 right, 1 up, 2 left, 3 down.
#include <QPoint>

#include <array>
#include <cstdint>

namespace lunaqir {

inline constexpr std::array<std::int32_t, 8> DirDX = {1, 1, 0, -1, -1, -1, 0, 1};
inline constexpr std::array<std::int32_t, 8> DirDY = {0, -1, -1, -1, 0, 1, 1, 1};
inline constexpr std::array<std::int32_t, 8> DirAngle = {0, 45, 90, 135, 180, 225, 270, 315};

// The pixel one step from `p` in direction `code`.
constexpr QPoint Neighbour(QPoint p, int code)
{
    return p + QPoint(DirDX[std::size_t(code)], DirDY[std::size_t(code)]);
}

// Which neighbours make a shape one piece, and so which codes a trace stores.
enum class Connectivity : std::uint8_t { Eight, Four };

// The eight-neighbour code of a four-neighbour one: the same direction.
constexpr int EightCode(int fourCode)
{
    return 2 * fourCode;
}

// The pixel one step from `p` in direction `code` of the given neighbourhood.
constexpr QPoint Neighbour(QPoint p, int code, Connectivity connectivity)
{
    return Neighbour(p, connectivity == Connectivity::Four ? EightCode(code) : code);
}

// Index a turned by k steps (k > 0 counter-clockwise), for a in 0..n-1, k in -n..n.
constexpr int WrapIndex(int a, int n, int k)
{
    return (a + k + (k < 0 ? n : 0)) % n;
}

// The axis direction 90 degrees clockwise of axis direction i: the right-hand side.
constexpr int RightOf(int i)
{
    return WrapIndex(i, 8, -2);
}

} // namespace lunaqir
