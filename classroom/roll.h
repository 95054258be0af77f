#pragma once
// A class as a teacher lists it: the names, one a line, each student's own
// seed, and each name made safe to name a file by.
#include "platform/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace lunaqir {

inline constexpr int kMaxClassSize = 500;
inline constexpr qsizetype kMaxNameLength = 100;
inline constexpr qint64 kMaxNamesFileBytes = qint64(1) << 20;

// UTF-8, one name a line, each trimmed; blank lines and a byte-order mark
// are passed over. Refused, in one sentence, when no name is left, over
// kMaxClassSize are, or one is there twice, too long or not text.
Result<QStringList> ReadNames(const QByteArray& bytes);

// The first seed of the student's exercises: from the class's seed and the
// name alone, so that a name added to the list changes no other sheet, and
// the same on every machine and in every release.
int StudentSeed(int classSeed, const QString& name);

// The name as a file's: any script kept, but no path separator, control
// or format character (one that turns the text's direction could make
// "gnp.exe" read as "exe.png"), or character some systems refuse; not hidden.
QString SafeFileName(const QString& name);

} // namespace lunaqir
