/*
 * Writes an exercise as a JSON object and rebuilds one from such an object, refusing with a
 * message at the first thing that does not fit. Reading goes from the plain keys to the shape,
 * then the start inside it, then what the kind needs, and last the length of the answer; each step
 * relies on the ones before. A draw exercise is rebuilt from its given code, the other kinds by
 * tracing the shape again through ExerciseOn. The question and the answer are written for the
 * reader of the file and are not read back.
 */
#include "exercise/file.h"

#include "exercise/id.h"
#include "exercise/marking.h"
#include "exercise/question.h"
#include "platform/words.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <cmath>
#include <optional>

namespace lunaqir {

QJsonObject ExerciseObject(const Exercise& e, bool withAnswer)
{
    QJsonObject o;
    if (!e.id.isEmpty())
        o.insert(QStringLiteral("id"), e.id);
    o.insert(QStringLiteral("kind"), KindKey(e.kind));
    o.insert(QStringLiteral("rule"), ExerciseRuleKey(e.rule));
    o.insert(QStringLiteral("direction"), TravelKey(e.travel));
    o.insert(QStringLiteral("connectivity"), ConnectivityKey(e.connectivity));
    o.insert(QStringLiteral("question"), Question(e));
    // A draw exercise gives the code alone: its shape is the answer.
    o.insert(QStringLiteral("shape"),
             QJsonArray::fromStringList(e.kind == ExerciseKind::Draw ? Shape(e.shape.width, e.shape.height).Rows()
                                                                     : e.shape.Rows()));
    o.insert(QStringLiteral("start"), QJsonArray{e.start.x(), e.start.y()});
    if (e.kind == ExerciseKind::Resample)
        o.insert(QStringLiteral("spacing"), e.spacing);
    // Difference and normalise exercises get this key too, but ReadExercise looks at it for draw
    // and next alone and traces the others anew.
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

namespace {

// A key that, when there, holds one of its known strings; its default when
// not there.
template <class T, class FromKey>
std::optional<T> Known(const QJsonObject& o, const QString& key, const QString& absent, FromKey&& fromKey)
{
    const QJsonValue value = o.value(key);
    // A key that is there but holds null is not undefined: it falls to the string test below and
    // is refused rather than given the default.
    if (value.isUndefined())
        return fromKey(absent);
    if (!value.isString())
        return std::nullopt;
    return fromKey(value.toString());
}

// A whole number that an int holds, or nothing.
std::optional<int> Whole(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    // The range is tested before the cast, because converting a double that an int cannot hold is
    // undefined. Written as a negation, the test turns away NaN as well. 3.0 passes and 3.5 does
    // not.
    if (!(d >= -2147483648.0 && d <= 2147483647.0) || d != std::floor(d))
        return std::nullopt;
    return int(d);
}

} // namespace

Result<Exercise> ReadExercise(const QJsonObject& o)
{
    using R = Result<Exercise>;
    // The id is a label here: its type is checked and its text kept, but no shape is generated
    // from it. The file's own shape and start decide the exercise.
    const QJsonValue id = o.value(QStringLiteral("id"));
    if (!id.isUndefined() && !id.isString())
        return R::Refused(Words::tr("the exercise's id is a string"));
    const auto kind = Known<ExerciseKind>(o, QStringLiteral("kind"), {}, KindFromKey);
    if (!kind)
        return R::Refused(Words::tr("the exercise's kind is code, difference, shape-number, normalise, draw, next, "
                                    "stop or resample"));
    const auto rule = Known<TraceRule>(o, QStringLiteral("rule"), QStringLiteral("first-return"), ExerciseRuleFromKey);
    if (!rule)
        return R::Refused(Words::tr("the exercise's rule is first-return or textbook"));
    const auto travel = Known<Travel>(o, QStringLiteral("direction"), QStringLiteral("tracer"), TravelFromKey);
    if (!travel)
        return R::Refused(Words::tr("the exercise's direction is tracer or reverse"));
    const auto connectivity =
        Known<Connectivity>(o, QStringLiteral("connectivity"), QStringLiteral("eight"), ConnectivityFromKey);
    if (!connectivity)
        return R::Refused(Words::tr("the exercise's connectivity is eight or four"));
    const Tracing how = *connectivity == Connectivity::Four ? Tracing(Connectivity::Four) : Tracing(*rule);
    // Known fills in first-return for a missing rule, so `contains` tells a rule the file states
    // from the default. Four neighbours with no rule are accepted; with first-return written out
    // they are refused.
    if (*connectivity == Connectivity::Four && *rule == TraceRule::FirstReturn && o.contains(QStringLiteral("rule")))
        return R::Refused(Words::tr("four neighbours are traced by the textbook rule alone, not by the first-return "
                                    "rule"));
    QStringList rows;
    // A missing shape, or one that is not an array, gives no rows here and is left to
    // ShapeFromRows to judge.
    for (const QJsonValue row : o.value(QStringLiteral("shape")).toArray()) {
        if (!row.isString())
            return R::Refused(Words::tr("the exercise's shape is a list of rows, each a string of # and ."));
        rows += row.toString();
    }
    const Result<Shape> shape = ShapeFromRows(rows);
    if (!shape.ok())
        return R::Refused(shape.why());
    // Bounds the work before any tracing or drawing starts; 1000 itself is allowed.
    if (shape.value().width > 1000 || shape.value().height > 1000)
        return R::Refused(Words::tr("the exercise's shape is over 1000 pixels a side"));
    const QJsonArray start = o.value(QStringLiteral("start")).toArray();
    std::optional<int> x, y;
    // The length is tested before indexing. A wrong length, a fraction or a non-number leaves x or
    // y empty, and the test below answers them all with one message.
    if (start.size() == 2) {
        x = Whole(start[0]);
        y = Whole(start[1]);
    }
    if (!x || !y || !shape.value().Inside(QPoint(*x, *y)))
        return R::Refused(Words::tr("the exercise's start is [x, y], two whole numbers inside its shape of %1 × %2")
                              .arg(shape.value().width)
                              .arg(shape.value().height));
    const QPoint at(*x, *y);
    // A placeholder: both branches below either return or assign `e` before it is read.
    Result<Exercise> e = R::Refused({});
    // ExerciseOn is not used for this kind, as the file's grid is written blank and there is no
    // outline to trace. Only the grid's width and height count; pixels set in its rows are
    // ignored.
    if (*kind == ExerciseKind::Draw) {
        const QString given = o.value(QStringLiteral("given")).toString();
        static const QRegularExpression digits(QRegularExpression::anchoredPattern(QStringLiteral("[0-7]+")));
        static const QRegularExpression fourDigits(QRegularExpression::anchoredPattern(QStringLiteral("[0-3]+")));
        // Comes before the wider pattern so that a 4 to 7 on four neighbours gets the message that
        // fits. A missing or non-string code reads as empty, which neither pattern matches.
        if (how.connectivity == Connectivity::Four && !fourDigits.match(given).hasMatch())
            return R::Refused(Words::tr("a four-neighbour draw exercise's given code is digits 0 to 3"));
        if (!digits.match(given).hasMatch())
            return R::Refused(Words::tr("a draw exercise's given code is digits 0 to 7"));
        Exercise drawn;
        drawn.kind = *kind;
        drawn.rule = how.rule;
        drawn.connectivity = how.connectivity;
        drawn.travel = *travel;
        drawn.start = at;
        for (const QChar c : given)
            drawn.code.push_back(std::uint8_t(c.unicode() - u'0'));
        // Each pixel of the path must lie in the grid before Closes and Drawn work with it.
        for (const QPoint p : drawn.Chain().Points())
            if (!shape.value().Inside(p))
                return R::Refused(
                    Words::tr("the given code leaves the exercise's grid at (%1, %2)").arg(p.x()).arg(p.y()));
        // Its shape is what the code encloses: a code that does not close encloses nothing.
        if (!drawn.Chain().Closes()) {
            const QPoint end = drawn.Chain().Points().back();
            return R::Refused(Words::tr("a draw exercise's given code closes; this one ends at (%1, %2), not at its "
                                        "start (%3, %4)")
                                  .arg(end.x())
                                  .arg(end.y())
                                  .arg(at.x())
                                  .arg(at.y()));
        }
        // Replaces the blank grid with the drawn answer, so `shape` holds the pixels as it does
        // for the other kinds.
        drawn.shape = drawn.Chain().Drawn(QSize(shape.value().width, shape.value().height), true);
        e = drawn;
    } else {
        if (*kind == ExerciseKind::Stop && how.rule != TraceRule::FirstReturn)
            return R::Refused(Words::tr("a stop exercise asks about the first-return rule"));
        if ((*kind == ExerciseKind::Stop || *kind == ExerciseKind::Resample) && how.connectivity == Connectivity::Four)
            return R::Refused(Words::tr("a stop or resample exercise is on eight neighbours"));
        // Fills in all but the given count, the spacing and the id, which are set below.
        e = ExerciseOn(shape.value(), at, *kind, how, *travel);
        if (!e.ok())
            return e;
        if (*kind == ExerciseKind::Next) {
            // The given codes are the outline's first ones, with at least one after them.
            const QString given = o.value(QStringLiteral("given")).toString();
            const QString code = Digits(e.value().code);
            // Digits writes one character a code, so lengths compare as counts. For the outline
            // 0246, a given 02 is accepted and asks for 4; 0246 is refused because nothing would
            // be left to ask, and 03 because the outline does not begin so.
            if (given.isEmpty() || given.size() >= code.size() || !code.startsWith(given))
                return R::Refused(Words::tr("a next exercise's given code is the outline's first codes, short of the "
                                            "last: %1")
                                      .arg(Shown(code)));
            e.value().given = int(given.size());
        }
        if (*kind == ExerciseKind::Resample) {
            const std::optional<int> spacing = Whole(o.value(QStringLiteral("spacing")));
            if (!spacing || *spacing < kMinSpacing || *spacing > kMaxSpacing)
                return R::Refused(
                    Words::tr("a resample exercise's spacing is %1 or %2").arg(kMinSpacing).arg(kMaxSpacing));
            e.value().spacing = *spacing;
            // Tested at reading, so that ExerciseAnswer, which computes the nodes again from the
            // same code and spacing, does not come back empty.
            if (!ResampledNodes(e.value().Chain(), *spacing))
                return R::Refused(Words::tr("this outline's nodes at a spacing of %1 do not step from node to "
                                            "neighbouring node")
                                      .arg(*spacing));
        }
    }
    // An answer is read up to its limit: one that could never be typed is no exercise.
    const qsizetype needed = *kind == ExerciseKind::Draw ? qsizetype(shape.value().width + 1) * shape.value().height - 1
                                                         : qsizetype(e.value().code.size());
    // A draw answer is its rows and the line breaks between them: 10 × 6 needs 11 * 6 - 1 = 65
    // characters. The other kinds are measured by the whole outline's code, even next, whose
    // answer is one digit.
    if (needed > kMaxAnswerLength)
        return R::Refused(Words::tr("its answer would need %1 characters; an answer holds at most %2")
                              .arg(needed)
                              .arg(kMaxAnswerLength));
    // A missing id becomes the empty string, which ExerciseObject leaves out when it writes the
    // exercise again.
    e.value().id = id.toString();
    return e;
}

} // namespace lunaqir
