#pragma once
// `lunaqir worksheet` and `lunaqir quiz`: many exercises at once, for paper
// and for a learning platform, with no window and no display. `arguments`
// as QCoreApplication::arguments() has them, the program first.
#include <QStringList>

class QTextStream;

namespace lunaqir {

// Writes a PDF worksheet, and its answer key apart or after it.
int RunWorksheet(const QStringList& arguments, QTextStream& out, QTextStream& err);
// Writes a Moodle XML question file.
int RunQuiz(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace lunaqir
