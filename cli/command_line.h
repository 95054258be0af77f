#pragma once
// The command line: `lunaqir [PICTURE]` opens the window, `lunaqir trace
// PICTURE X Y` traces with no window and no display, and --help and
// --version answer without a display too.
#include <QImage>
#include <QStringList>

#include <optional>

class QTextStream;

namespace lunaqir {

enum class StartMode { Window, Trace, Info };

// Chosen from argv before any application object exists, as only the
// window needs a display.
StartMode ChooseStartMode(int argc, char** argv);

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

struct WindowStart {
    QImage picture; // binarized; null when none was given or it was refused
    // Why the picture given cannot be shown, as the box says it; also printed.
    QString refused;
    // Set when the window must not open: bad usage.
    std::optional<int> exitStatus;
};
WindowStart PrepareWindow(const QStringList& arguments, QTextStream& err, const QList<QByteArray>& raw = {});
QList<QByteArray> RawArguments(int argc, char** argv);

// The whole program in the modes with no window: an application object of
// their own, on the offscreen platform where one is needed at all.
int TraceMain(int argc, char** argv);
int InfoMain(int argc, char** argv);
// The window's command line where no display answers: a picture that cannot
// be read is told as such (status 2); anything else says there is no
// display (status 1).
int NoDisplayMain(int argc, char** argv);
QString NoDisplayMessage();

} // namespace lunaqir
