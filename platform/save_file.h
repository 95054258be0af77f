#pragma once
// Writing a file so that a failure never costs the earlier one: written in
// full beside it, flushed to the disk and checked, and only then put in its
// place. A full disk, a quota or a file size limit leave it byte for byte.
#include "platform/result.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <utility>
#include <vector>

namespace lunaqir {

// `image` in `path` as a PNG file; or refused, with whatever was at `path`
// unchanged.
Result<> SavePng(const QImage& image, const QString& path);
// `bytes` in `path`, by the same rules.
Result<> SaveBytes(const QByteArray& bytes, const QString& path);
// Several files, each (path, bytes): none is put in place until all are
// written, so one that cannot be leaves every earlier file as it was. A
// refusal names the file.
Result<> SaveFiles(const std::vector<std::pair<QString, QByteArray>>& files);

// The call that puts the written bytes on the disk: fsync. A test puts in
// one that fails, as a failing disk would.
extern int (*SyncToDisk)(int fd);

} // namespace lunaqir
