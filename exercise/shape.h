#pragma once
// A small black-and-white shape as an exercise holds it: rows of pixels,
// written as rows of '#' (black) and '.' (background), x to the right and y
// down. Also what a chain code describes when drawn back into pixels.
#include "platform/result.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace lunaqir {

struct Shape {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels; // 1 for black, row by row

    Shape() = default;
    Shape(int w, int h) : width(w), height(h), pixels(std::size_t(w) * std::size_t(h), 0) {}

    bool Inside(QPoint p) const { return p.x() >= 0 && p.y() >= 0 && p.x() < width && p.y() < height; }
    bool Black(QPoint p) const { return Inside(p) && pixels[Index(p)] != 0; }
    void Set(QPoint p, bool black)
    {
        if (Inside(p))
            pixels[Index(p)] = black ? 1 : 0;
    }
    QStringList Rows() const;
    // Black on white, one image pixel a shape pixel, as the tracer reads it.
    QImage Image() const;

    bool operator==(const Shape&) const = default;

private:
    std::size_t Index(QPoint p) const { return std::size_t(p.y()) * std::size_t(width) + std::size_t(p.x()); }
};

// Rows of '#' and '.' all of one length; refused, with the row and column
// of the first fault, otherwise.
Result<Shape> ShapeFromRows(const QStringList& rows);

// The pixels a code visits from `start` on a grid of `size`; with `fill`,
// also every pixel the closed path through the pixel centres winds round.
Shape DrawnCode(QSize size, QPoint start, std::span<const std::uint8_t> codes, bool fill);
// Whether the code ends where it began.
bool Closes(QPoint start, std::span<const std::uint8_t> codes);
// The first pixel the code comes to a second time, its return to the start
// at the very end aside.
std::optional<QPoint> PassedTwice(QPoint start, std::span<const std::uint8_t> codes);

} // namespace lunaqir
