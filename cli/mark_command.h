#pragma once
// `lunaqir mark`: a class's answers, from one CSV file or many, marked as
// `lunaqir check` marks each, and reported. `arguments` as
// QCoreApplication::arguments() has them, the program first.
#include <QStringList>

class QTextStream;

namespace lunaqir {

int RunMark(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace lunaqir
