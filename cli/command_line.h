#pragma once
// The command line: `lunaqir [PICTURE]` opens the window, `lunaqir trace
// PICTURE X Y` traces with no window and no display, and --help and
// --version answer without a display too.
#include "picture/picture.h"
#include "platform/result.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>

class QTextStream;

namespace lunaqir {

enum class StartMode { Window, Trace, Info };

// Chosen from argv before any application object exists, as only the
// window needs a display.
StartMode ChooseStartMode(int argc, char** argv);
// What --lang asks for: "zh_TW", "en", or empty for the desktop's own
// language; nothing when it names another.
std::optional<QString> LanguageAsked(int argc, char** argv);
QString LanguageRefused();

// Exit statuses of `lunaqir trace`; a bad picture for the window gives kBadUsage too.
inline constexpr int kTraced = 0;
inline constexpr int kNothingToTrace = 1;
inline constexpr int kBadUsage = 2;
// The window's command line with no display to open it on.
inline constexpr int kNoDisplay = 1;

// `arguments` as QCoreApplication::arguments() has them, the program first;
// `raw` as argv has them, so that a file name in any bytes opens.
int RunTrace(const QStringList& arguments, QTextStream& out, QTextStream& err, const QList<QByteArray>& raw = {});
// --help and --version, or what is wrong with the command line.
int RunInfo(const QStringList& arguments, QTextStream& out, QTextStream& err);

// The window's command line: no picture, or the one it names, read or
// refused (why is also printed). Refused itself on bad usage, when the
// window must not open (status kBadUsage); the reason is printed.
using WindowStart = Result<std::optional<Picture>>;
WindowStart PrepareWindow(const QStringList& arguments, QTextStream& err, const QList<QByteArray>& raw = {});
QList<QByteArray> RawArguments(int argc, char** argv);

// Why the window cannot open: no display answers.
QString NoDisplayMessage();

} // namespace lunaqir
