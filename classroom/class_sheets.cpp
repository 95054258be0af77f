/*
 * Gives each name its own copy of the class request, differing in the seed drawn from the name,
 * and keeps the exercises chosen from it beside both; one refusal drops the whole class.
 */
#include "classroom/class_sheets.h"

#include "classroom/roll.h"
#include "platform/words.h"

namespace lunaqir {

Result<std::vector<NamedSheet>> ClassSheets(const SheetRequest& request, const QStringList& names)
{
    std::vector<NamedSheet> sheets;
    sheets.reserve(names.size());
    for (const QString& name : names) {
        SheetRequest own = request;
        own.seed = StudentSeed(request.seed, name);
        Result<std::vector<Exercise>> exercises = SheetExercises(own);
        if (!exercises.ok())
            return Result<std::vector<NamedSheet>>::Refused(
                Words::tr("%1's sheet (seed %2): %3").arg(Shown(name)).arg(own.seed).arg(exercises.why()));
        sheets.push_back({name, own, std::move(exercises.value())});
    }
    return sheets;
}

QString StudentPageName(qsizetype index, qsizetype count, const QString& name)
{
    // As wide as the count, two digits at least: index 6 of 30 gives "07-", of 120 "007-".
    const int digits = int(QString::number(count).size());
    return QString::number(index + 1).rightJustified(std::max(digits, 2), u'0') + u'-' + SafeFileName(name)
           + QStringLiteral(".html");
}

} // namespace lunaqir
