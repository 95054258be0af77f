#pragma once
// A small black-and-white picture as plain pixels, x to the right and y
// down: what a chain code draws back into, with no image type behind it.
#include <QPoint>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lunaqir {

struct Bitmap {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels; // 1 for black, row by row

    Bitmap() = default;
    Bitmap(int w, int h) : width(w), height(h), pixels(std::size_t(w) * std::size_t(h), 0) {}

    bool Inside(QPoint p) const { return p.x() >= 0 && p.y() >= 0 && p.x() < width && p.y() < height; }
    bool Black(QPoint p) const { return Inside(p) && pixels[Index(p)] != 0; }
    void Set(QPoint p, bool black)
    {
        if (Inside(p))
            pixels[Index(p)] = black ? 1 : 0;
    }

    bool operator==(const Bitmap&) const = default;

private:
    std::size_t Index(QPoint p) const { return std::size_t(p.y()) * std::size_t(width) + std::size_t(p.x()); }
};

} // namespace lunaqir
