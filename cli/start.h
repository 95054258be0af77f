#pragma once
// The command line read straight from argv, before any application object
// exists: only the window needs a display, and the language must be known
// before the first text is made.
#include "platform/result.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace lunaqir {

enum class StartMode { Window, Trace, Exercise, Check, Draw, Worksheet, Quiz, Mark, Outlines, Info };

// The arguments as a command reads them, every one of them: a command with
// no window gives Qt none, so that Qt's own options (-platform and the
// like) are the command's to refuse, and nothing after "--" is taken away.
QStringList ArgumentsOf(int argc, char** argv);

StartMode ChooseStartMode(int argc, char** argv);
// What --lang asks for: "zh_TW", "en", or empty for the desktop's own
// language; refused when it names another.
Result<QString> LanguageAsked(int argc, char** argv);
// As argv has them, so that a file name in any bytes opens.
QList<QByteArray> RawArguments(int argc, char** argv);

} // namespace lunaqir
