#pragma once
// A field of a CSV file as RFC 4180 quotes it. One a spreadsheet would take
// for a formula (= + - @, a tab or a carriage return first) is turned to
// text by a leading apostrophe: names and answers are typed by anyone, and
// pictures are named by anyone.
#include <QString>

namespace lunaqir {

QString CsvField(QString field);

} // namespace lunaqir
