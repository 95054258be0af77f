#pragma once
// The decoding itself, here in the calling process: the reading child runs
// it, and so does the fuzzer. The format from the content first, the name's
// suffix only where that fails; a picture the reader leaves incomplete, or
// an SVG that would read another file, refused; the pixels made black and
// white.
#include "picture/picture.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class QIODevice;

namespace lunaqir {

// `device` is open for reading at its start; `name` is how messages speak
// of it, `suffix` the file name's last suffix, if any. Out of memory, it
// throws std::bad_alloc: the reading child tells that apart.
// With `binarize` false the picture comes back as decoded, for a reader
// that makes it black and white as it goes.
Picture DecodeHere(QIODevice& device, const QString& name, const QByteArray& suffix, std::int64_t maxPixels,
                   bool binarize = true);
Picture DecodeHere(const QByteArray& bytes, const QString& name, const QByteArray& suffix, std::int64_t maxPixels,
                   bool binarize = true);

} // namespace lunaqir
