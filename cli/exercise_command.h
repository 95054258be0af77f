#pragma once
// `lunaqir exercise`, `lunaqir check` and `lunaqir draw`: practice on the
// command line, with no window and no display. `arguments` as
// QCoreApplication::arguments() has them, the program first.
#include <QStringList>

class QTextStream;

namespace lunaqir {

// Prints an exercise, made from options or named by its id.
int RunExercise(const QStringList& arguments, QTextStream& out, QTextStream& err);
// Marks an answer: exit 0 when correct, 1 when not, 2 on bad usage. `in`
// is read for an answer given as "-".
int RunCheck(const QStringList& arguments, QTextStream& in, QTextStream& out, QTextStream& err);
// Draws a chain code back into a picture.
int RunDraw(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace lunaqir
