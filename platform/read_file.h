#pragma once
// Reading a small text file a user names: opened without waiting (a pipe
// or a device would block for ever), refused when it is a folder, no
// ordinary file, or larger than the caller can use.
#include "platform/result.h"

#include <QByteArray>
#include <QString>

namespace lunaqir {

// The file's bytes, or why not, as a clause ("it is a folder"), with
// `tooLarge` for a file of over `most` bytes.
Result<QByteArray> ReadSmallFile(const QString& path, qint64 most, const QString& tooLarge);

} // namespace lunaqir
