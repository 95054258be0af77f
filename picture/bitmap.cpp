/*
 * Turns 32-bit pixels into one bit each and back. PackRow and Unpacked share the row length from
 * PackedRowBytes and put the leftmost pixel in the top bit. Only black or not black survives the
 * trip.
 */
#include "picture/bitmap.h"

#include "platform/image_memory.h"

#include <array>
#include <cstring>
#include <new>

namespace lunaqir {

int PackedRowBytes(int width)
{
    return (width + 7) / 8;
}

void PackRow(const QRgb* pixels, int width, uchar* out)
{
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        unsigned byte = 0;
        for (int b = 0; b < 8; ++b)
            byte |= unsigned((pixels[x + b] & 0xFFFFFFu) == 0) << (7 - b);
        out[x >> 3] = uchar(byte);
    }
    // Width 10 leaves x at 8: pixels 8 and 9 fill bits 7 and 6 of out[1], the rest stay 0. A
    // multiple of 8 must skip this, or it would write past the row.
    if (x < width) {
        unsigned byte = 0;
        for (int b = 0; x + b < width; ++b)
            byte |= unsigned((pixels[x + b] & 0xFFFFFFu) == 0) << (7 - b);
        out[x >> 3] = uchar(byte);
    }
}

QImage Unpacked(const QByteArray& bits, int width, int height)
{
    QImage image = NewImage(QSize(width, height), QImage::Format_RGB32);
    if (image.isNull())
        throw std::bad_alloc();
    // Eight pixels a byte, from a table of every byte's eight.
    static const auto table = [] {
        std::array<std::array<QRgb, 8>, 256> t{};
        for (int v = 0; v < 256; ++v)
            for (int b = 0; b < 8; ++b)
                t[std::size_t(v)][std::size_t(b)] = (v >> (7 - b)) & 1 ? 0xFF000000u : 0xFFFFFFFFu;
        return t;
    }();
    const int rowBytes = PackedRowBytes(width), whole = width / 8;
    for (int y = 0; y < height; ++y) {
        // Widened before multiplying, so a large picture's offset cannot overflow int; `bits` must
        // hold height × rowBytes bytes.
        const auto* in = reinterpret_cast<const uchar*>(bits.constData()) + qsizetype(y) * rowBytes;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int i = 0; i < whole; ++i)
            std::memcpy(line + std::ptrdiff_t(8) * i, table[in[i]].data(), sizeof(QRgb) * 8);
        for (int x = 8 * whole; x < width; ++x)
            line[x] = table[in[x >> 3]][std::size_t(x & 7)];
    }
    return image;
}

} // namespace lunaqir
