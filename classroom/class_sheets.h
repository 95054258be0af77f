#pragma once
// A sheet for every student of a class: each student's exercises from
// their own seed, so that neighbours cannot copy and a name added to the
// list changes no one else's sheet.
#include "platform/result.h"
#include "sheet/worksheet.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace lunaqir {

// In the list's order; `request.seed` is the class's seed. Refused, in one
// sentence, when a student's exercises cannot be chosen.
Result<std::vector<NamedSheet>> ClassSheets(const SheetRequest& request, const QStringList& names);

// "07-王小明.html": the student's place in the list, numbered to sort, and
// the name made safe.
QString StudentPageName(qsizetype index, qsizetype count, const QString& name);

} // namespace lunaqir
