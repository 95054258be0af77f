#pragma once
// The decoding itself, as it runs in the child process that reads an
// untrusted picture (and in the fuzzer): the format from the content first,
// the name's suffix only where that fails; a picture the reader leaves
// incomplete, or an SVG that would read another file, refused; the pixels
// made black and white.
#include "picture/picture.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class QIODevice;

namespace lunaqir {

// `device` is open for reading at its start; `name` is how messages speak
// of it, `suffix` the file name's last suffix, if any. Out of memory, it
// throws std::bad_alloc: the reading child tells that apart.
Picture DecodeDevice(QIODevice& device, const QString& name, const QByteArray& suffix, std::int64_t maxPixels);
Picture DecodeBytes(const QByteArray& bytes, const QString& name, const QByteArray& suffix, std::int64_t maxPixels);

} // namespace lunaqir
