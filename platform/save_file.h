#pragma once
// Writing a file so that a failure never costs the earlier one: written in
// full beside it, flushed to the disk and checked, and only then put in its
// place. A full disk, a quota or a file size limit leave it byte for byte.
#include <QImage>
#include <QString>

namespace lunaqir {

// True when `image` is in `path` as a PNG file; else false with the reason
// in `why`, and whatever was at `path` unchanged.
bool SavePng(const QImage& image, const QString& path, QString* why);

} // namespace lunaqir
