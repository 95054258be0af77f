#pragma once
// Writing a file so that a failure never costs the earlier one: written in
// full beside it, flushed to the disk and checked, and only then put in its
// place. A full disk, a quota or a file size limit leave it byte for byte.
#include "platform/result.h"

#include <QImage>
#include <QString>

namespace lunaqir {

// `image` in `path` as a PNG file; or refused, with whatever was at `path`
// unchanged.
Result<> SavePng(const QImage& image, const QString& path);

// The call that puts the written bytes on the disk: fsync. A test puts in
// one that fails, as a failing disk would.
extern int (*SyncToDisk)(int fd);

} // namespace lunaqir
