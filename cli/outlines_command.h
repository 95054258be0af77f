#pragma once
// `lunaqir outlines`: every outline of one picture or many, as a tree with
// the chain-code features of each, in JSON or CSV, pictures read and
// traced in parallel. `arguments` as QCoreApplication::arguments() has
// them; `raw`, argv's own bytes, so that a file name in any bytes opens.
#include <QByteArray>
#include <QList>
#include <QStringList>

class QTextStream;

namespace lunaqir {

int RunOutlines(const QStringList& arguments, QTextStream& out, QTextStream& err, const QList<QByteArray>& raw = {});

} // namespace lunaqir
