#pragma once
// Writing a file so that a failure never costs the earlier one: written in
// full beside it, flushed to the disk and checked, and only then put in its
// place. A full disk, a quota or a file size limit leave it byte for byte.
// A symbolic link is followed, and stays; what is there and is no ordinary
// file (a device, a pipe) is written into, never replaced.
#include "platform/result.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace lunaqir {

// `image` as a PNG file's bytes.
Result<QByteArray> PngBytes(const QImage& image);
// `image` in `path` as a PNG file; or refused, with whatever was at `path`
// unchanged.
Result<> SavePng(const QImage& image, const QString& path);
// `bytes` in `path`, by the same rules.
Result<> SaveBytes(const QByteArray& bytes, const QString& path);
// Several files, each (path, bytes): none is put in place until all are
// written, so one that cannot be leaves every earlier file as it was. A
// refusal names the file. Two paths that name one file are refused first.
Result<> SaveFiles(const std::vector<std::pair<QString, QByteArray>>& files);

// The first two of `paths` that name the same file, links and "." and ".."
// resolved, or the same device and inode; none when each is its own.
std::optional<std::pair<QString, QString>> SameFile(const QStringList& paths);
// The refusal for two outputs that are one file.
QString OneFileTwice(const QString& first, const QString& second);

// Whether `path` is this program's standard output (as /dev/stdout is):
// a note that the file was written would then run into the file.
bool IsStandardOutput(const QString& path);

// The call that puts the written bytes on the disk: fsync. A test puts in
// one that fails, as a failing disk would.
extern int (*SyncToDisk)(int fd);

} // namespace lunaqir
