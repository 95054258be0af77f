#pragma once
// The window's command line, `lunaqir [PICTURE]`: --help and --version
// answer without a display, and the picture is read before the window opens.
#include "exercise/exercise.h"
#include "picture/picture.h"
#include "platform/result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QTextStream;

namespace lunaqir {

// `arguments` as QCoreApplication::arguments() has them, the program first;
// `raw` as RawArguments() has them.

// --help and --version, or what is wrong with the command line.
int RunInfo(const QStringList& arguments, QTextStream& out, QTextStream& err);

// No picture, or the one it names, read or refused (why is also printed).
// Refused itself on bad usage, when the window must not open (status
// kBadUsage); the reason is printed.
using WindowStart = Result<std::optional<Picture>>;
WindowStart PrepareWindow(const QStringList& arguments, QTextStream& err, const QList<QByteArray>& raw = {});

// The exercise `--exercise ID` names, for the window to start in practice;
// PrepareWindow has refused an id that names none.
std::optional<ExerciseChoice> ExerciseToOpen(const QStringList& arguments);

// Why the window cannot open: no display answers.
QString NoDisplayMessage();

} // namespace lunaqir
