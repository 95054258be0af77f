#pragma once
// A black-and-white picture as the reading child hands it back: rows of
// (width + 7) / 8 bytes, the high bit first, 1 for black. An eighth of the
// picture's memory, so that the pipe carries little.
#include <QByteArray>
#include <QImage>

namespace lunaqir {

int PackedRowBytes(int width);
// One row of a binarized picture into PackedRowBytes(width) bytes: a pixel
// whose colour is 0 is black, whatever its alpha.
void PackRow(const QRgb* pixels, int width, uchar* out);
// `height` packed rows back into Format_RGB32, every pixel 0xFF000000 or
// 0xFFFFFFFF; out of memory, throws std::bad_alloc.
QImage Unpacked(const QByteArray& bits, int width, int height);

} // namespace lunaqir
