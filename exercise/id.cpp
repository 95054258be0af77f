/*
 * Converts exercise choices to and from their short printed ids, and single options to and from
 * the words that name them. ExerciseId writes the parts in a fixed order, and ReadExerciseId
 * matches that same order, then checks which parts may go together before it looks at the ranges.
 * The two must change together, or printed ids stop reading back. Both use the letter table by
 * position, so its order has to follow the values of ExerciseKind.
 */
#include "exercise/id.h"

#include "platform/words.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace lunaqir {

namespace {

// Next is X, stop H (it halts early), resample G (a coarser grid).
constexpr std::array<char16_t, 8> kKindLetters = {u'C', u'F', u'S', u'N', u'D', u'X', u'H', u'G'};

} // namespace

QString KindKey(ExerciseKind kind)
{
    switch (kind) {
    case ExerciseKind::Code:
        return QStringLiteral("code");
    case ExerciseKind::Difference:
        return QStringLiteral("difference");
    case ExerciseKind::ShapeNumber:
        return QStringLiteral("shape-number");
    case ExerciseKind::Normalise:
        return QStringLiteral("normalise");
    case ExerciseKind::Draw:
        return QStringLiteral("draw");
    case ExerciseKind::Next:
        return QStringLiteral("next");
    case ExerciseKind::Stop:
        return QStringLiteral("stop");
    case ExerciseKind::Resample:
        return QStringLiteral("resample");
    }
    // Reached only by a value outside the listed kinds, which gets an empty key.
    return {};
}

// Searches by calling KindKey, so the two directions cannot drift apart; a new kind needs a case
// there and a place in kAllKinds. The match is exact, capitals included.
std::optional<ExerciseKind> KindFromKey(const QString& key)
{
    for (const ExerciseKind k : kAllKinds)
        if (KindKey(k) == key)
            return k;
    return std::nullopt;
}

QString ExerciseRuleKey(TraceRule rule)
{
    return rule == TraceRule::Moore ? QStringLiteral("textbook") : QStringLiteral("first-return");
}

// Accepts two words for the Moore rule, though ExerciseRuleKey writes just "textbook", so "moore"
// does not come back as typed.
std::optional<TraceRule> ExerciseRuleFromKey(const QString& key)
{
    if (key == u"first-return")
        return TraceRule::FirstReturn;
    if (key == u"textbook" || key == u"moore")
        return TraceRule::Moore;
    return std::nullopt;
}

QString TravelKey(Travel travel)
{
    return travel == Travel::Reverse ? QStringLiteral("reverse") : QStringLiteral("tracer");
}

std::optional<Travel> TravelFromKey(const QString& key)
{
    if (key == u"tracer")
        return Travel::Tracer;
    if (key == u"reverse")
        return Travel::Reverse;
    return std::nullopt;
}

QString ConnectivityKey(Connectivity connectivity)
{
    return connectivity == Connectivity::Four ? QStringLiteral("four") : QStringLiteral("eight");
}

std::optional<Connectivity> ConnectivityFromKey(const QString& key)
{
    if (key == u"eight")
        return Connectivity::Eight;
    if (key == u"four")
        return Connectivity::Four;
    return std::nullopt;
}

// Size 10, seed 12, version 2, reverse and the Moore rule on eight neighbours give C10MRE-12-V2
// for the code kind. A version 1 id has no place for the neighbourhood, so it reads back as eight.
QString ExerciseId(const ExerciseChoice& choice)
{
    const bool four = choice.connectivity == Connectivity::Four;
    QString id = QChar(kKindLetters[std::size_t(choice.kind)]) + QString::number(choice.size);
    // M is left out on four neighbours because reading F sets the Moore rule anyway.
    if (choice.rule == TraceRule::Moore && !four)
        id += u'M';
    if (choice.travel == Travel::Reverse)
        id += u'R';
    if (choice.version != kFirstGeneratorVersion)
        id += four ? u'F' : u'E';
    // The spacing goes after the neighbour letter, which keeps its digit apart from the size:
    // G12E3 is size 12 and spacing 3.
    if (choice.kind == ExerciseKind::Resample)
        id += QString::number(choice.spacing);
    id += u'-' + QString::number(choice.seed);
    if (choice.version != kFirstGeneratorVersion)
        id += QStringLiteral("-V") + QString::number(choice.version);
    return id;
}

Result<ExerciseChoice> ReadExerciseId(const QString& id)
{
    using R = Result<ExerciseChoice>;
    // As printed, in capitals or small letters, and -V1 naming version 1:
    // no leading zeros, no spaces, nothing after.
    static const QRegularExpression form(
        QRegularExpression::anchoredPattern(QStringLiteral(
            "([CFSNDXHG])([1-9][0-9]?)(M?)(R?)([EF]?)([23]?)-(0|[1-9][0-9]{0,4})(?:-V([1-9][0-9]{0,2}))?")),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = form.match(id);
    const auto notAnId = [&] {
        return R::Refused(Words::tr("\"%1\" is not an exercise id: ids are like C7-12 or C10E-12-V2 (a kind letter "
                                    "C, F, S, N, D, X, H or G, the size, M for the textbook rule, R for reverse, E or "
                                    "F for eight or four neighbours, for G the spacing, a dash, the seed and the "
                                    "version)")
                              .arg(Shown(id)));
    };
    // A full form with a one-digit version, such as G12MRE3-12345-V2, is exactly 16 characters
    // long.
    if (id.size() > 16 || !m.hasMatch())
        return notAnId();
    ExerciseChoice choice;
    // The pattern ignores case, so the letter is raised to match the table. The pattern admits the
    // table's letters alone, so the search finds one: X is at index 5, which becomes Next.
    const QChar letter = m.captured(1).toUpper()[0];
    choice.kind =
        ExerciseKind(std::find(kKindLetters.begin(), kKindLetters.end(), letter.unicode()) - kKindLetters.begin());
    // The pattern limits the digits of each number, so none of these conversions can overflow.
    choice.size = m.captured(2).toInt();
    choice.rule = m.captured(3).isEmpty() ? TraceRule::FirstReturn : TraceRule::Moore;
    choice.travel = m.captured(4).isEmpty() ? Travel::Tracer : Travel::Reverse;
    const QString neighbours = m.captured(5).toUpper();
    choice.connectivity = neighbours == u"F" ? Connectivity::Four : Connectivity::Eight;
    // Makes C10F-12-V2 and C10MF-12-V2 the same choice, which ExerciseId prints without the M.
    if (choice.connectivity == Connectivity::Four)
        choice.rule = TraceRule::Moore;
    choice.spacing = m.captured(6).isEmpty() ? 0 : m.captured(6).toInt();
    choice.seed = m.captured(7).toInt();
    choice.version = m.captured(8).isEmpty() ? kFirstGeneratorVersion : m.captured(8).toInt();
    // The first version had eight neighbours only and no letter for them; later ones always name them.
    if ((choice.version == kFirstGeneratorVersion) != neighbours.isEmpty())
        return notAnId();
    // The later kinds: of version 2 on; resample with its spacing and, like
    // stop, on eight neighbours; stop by the first-return rule it asks about.
    const bool later = choice.kind >= ExerciseKind::Next;
    const bool resample = choice.kind == ExerciseKind::Resample;
    // The inequality works both ways: G12E-7-V2 fails for want of a spacing, and C12E3-7-V2 for
    // having one.
    if ((later && choice.version == kFirstGeneratorVersion) || resample != (choice.spacing > 0)
        || ((resample || choice.kind == ExerciseKind::Stop) && choice.connectivity == Connectivity::Four)
        || (choice.kind == ExerciseKind::Stop && !m.captured(3).isEmpty()))
        return notAnId();
    // From here the id is well formed, so the refusal can name the limit it breaks. Having matched
    // the pattern, the id holds no percent sign that a later arg could mistake for a place to
    // fill.
    if (choice.size < kMinExerciseSize || choice.size > kMaxExerciseSize)
        return R::Refused(Words::tr("\"%1\" names no exercise: the size is %2 to %3 pixels, not %4")
                              .arg(Shown(id))
                              .arg(kMinExerciseSize)
                              .arg(kMaxExerciseSize)
                              .arg(choice.size));
    if (choice.version > kGeneratorVersion)
        return R::Refused(Words::tr("\"%1\" names no exercise: this program makes exercises of versions 1 to %2")
                              .arg(Shown(id))
                              .arg(kGeneratorVersion));
    return choice;
}

} // namespace lunaqir
