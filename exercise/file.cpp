#include "exercise/file.h"

#include "exercise/id.h"
#include "exercise/question.h"
#include "platform/words.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace lunaqir {

QJsonObject ExerciseObject(const Exercise& e, bool withAnswer)
{
    QJsonObject o;
    if (!e.id.isEmpty())
        o.insert(QStringLiteral("id"), e.id);
    o.insert(QStringLiteral("kind"), KindKey(e.kind));
    o.insert(QStringLiteral("rule"), ExerciseRuleKey(e.rule));
    o.insert(QStringLiteral("direction"), TravelKey(e.travel));
    o.insert(QStringLiteral("question"), Question(e));
    // A draw exercise gives the code alone: its shape is the answer.
    o.insert(QStringLiteral("shape"),
             QJsonArray::fromStringList(e.kind == ExerciseKind::Draw ? Shape(e.shape.width, e.shape.height).Rows()
                                                                     : e.shape.Rows()));
    o.insert(QStringLiteral("start"), QJsonArray{e.start.x(), e.start.y()});
    if (const QString given = GivenCode(e); !given.isEmpty())
        o.insert(QStringLiteral("given"), given);
    if (withAnswer) {
        if (e.kind == ExerciseKind::Draw)
            o.insert(QStringLiteral("answer"), QJsonArray::fromStringList(DrawAnswer(e).Rows()));
        else
            o.insert(QStringLiteral("answer"), ExerciseAnswer(e));
    }
    return o;
}

Result<Exercise> ReadExercise(const QJsonObject& o)
{
    using R = Result<Exercise>;
    const auto kind = KindFromKey(o.value(QStringLiteral("kind")).toString());
    if (!kind)
        return R::Refused(Words::tr("the exercise's kind is code, difference, shape-number, normalise or draw"));
    const auto rule = ExerciseRuleFromKey(o.value(QStringLiteral("rule")).toString(QStringLiteral("first-return")));
    if (!rule)
        return R::Refused(Words::tr("the exercise's rule is first-return or textbook"));
    const auto travel = TravelFromKey(o.value(QStringLiteral("direction")).toString(QStringLiteral("tracer")));
    if (!travel)
        return R::Refused(Words::tr("the exercise's direction is tracer or reverse"));
    QStringList rows;
    for (const QJsonValue row : o.value(QStringLiteral("shape")).toArray())
        rows += row.toString();
    const Result<Shape> shape = ShapeFromRows(rows);
    if (!shape.ok())
        return R::Refused(shape.why());
    if (shape.value().width > 1000 || shape.value().height > 1000)
        return R::Refused(Words::tr("the exercise's shape is over 1000 pixels a side"));
    const QJsonArray start = o.value(QStringLiteral("start")).toArray();
    if (start.size() != 2 || !start[0].isDouble() || !start[1].isDouble())
        return R::Refused(Words::tr("the exercise's start is [x, y]"));
    const QPoint at(start[0].toInt(), start[1].toInt());
    if (*kind == ExerciseKind::Draw) {
        const QString given = o.value(QStringLiteral("given")).toString();
        static const QRegularExpression digits(QStringLiteral("^[0-7]+$"));
        if (!digits.match(given).hasMatch())
            return R::Refused(Words::tr("a draw exercise's given code is digits 0 to 7"));
        Exercise e;
        e.id = o.value(QStringLiteral("id")).toString();
        e.kind = *kind;
        e.rule = *rule;
        e.travel = *travel;
        e.start = at;
        for (const QChar c : given)
            e.code.push_back(std::uint8_t(c.unicode() - u'0'));
        for (const QPoint p : e.Chain().Points())
            if (!shape.value().Inside(p))
                return R::Refused(
                    Words::tr("the given code leaves the exercise's grid at (%1, %2)").arg(p.x()).arg(p.y()));
        e.shape = e.Chain().Drawn(QSize(shape.value().width, shape.value().height), true);
        return e;
    }
    Result<Exercise> e = ExerciseOn(shape.value(), at, *kind, *rule, *travel);
    if (e.ok())
        e.value().id = o.value(QStringLiteral("id")).toString();
    return e;
}

} // namespace lunaqir
