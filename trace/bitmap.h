#pragma once
// A small black-and-white picture as plain pixels, x to the right and y
// down: what a chain code draws back into, with no image type behind it.
#include <QImage>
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

    // Black on white, one image pixel a pixel, as the tracer reads it.
    QImage Image() const
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (Black(QPoint(x, y)))
                    image.setPixel(x, y, qRgb(0, 0, 0));
        return image;
    }

    bool operator==(const Bitmap&) const = default;

private:
    std::size_t Index(QPoint p) const { return std::size_t(p.y()) * std::size_t(width) + std::size_t(p.x()); }
};

} // namespace lunaqir
