#pragma once
// Memory for large images and the files they come from: a picture as read
// and decoded, and the surface it is drawn on. Each fresh page costs a
// fault, and on some machines faulting in a 4000 x 3000 image takes longer
// than decoding a PNG into it; huge pages cut the faults 512-fold.
#include <QImage>
#include <QSize>

#include <cstddef>
#include <memory>

namespace lunaqir {

// Like QImage(size, format): uninitialised, and null when there is no memory.
QImage NewImage(QSize size, QImage::Format format);
// The same, every byte zero: fresh pages are, anything else is filled.
QImage NewZeroedImage(QSize size, QImage::Format format);

// `bytes` bytes on the same terms; null when there is no memory.
std::shared_ptr<unsigned char[]> NewMemory(std::size_t bytes);

// Once some work is done: the font files' pages it read (see
// ReleaseFontPages) and the heap's freed pages go back to the system.
void GiveBackUnusedMemory();

} // namespace lunaqir
