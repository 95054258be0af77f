/*
 * Turns one string into a CSV cell: prefix first, then quoting.
 */
#include "platform/csv_field.h"

using namespace Qt::StringLiterals;

namespace lunaqir {

QString CsvField(QString field)
{
    if (!field.isEmpty() && QStringView(u"=+-@\t\r").contains(field.front()))
        field.prepend(u'\'');
    // The apostrophe is already in, so it lands inside the quotes: =1,2 gives "'=1,2".
    if (field.contains(u',') || field.contains(u'"') || field.contains(u'\n') || field.contains(u'\r'))
        return u'"' + field.replace(u'"', u"\"\""_s) + u'"';
    return field;
}

} // namespace lunaqir
