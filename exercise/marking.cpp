#include "exercise/marking.h"

#include "platform/words.h"
#include "report/chain_report.h"
#include "trace/chain_code.h"

#include <QJsonValue>

namespace lunaqir {

namespace {

QString N(qsizetype n)
{
    return QString::number(n);
}

// The neighbours a sweep tested, in its order, each with what it found.
QString Probes(const TraceStep& step)
{
    QStringList tested;
    for (int k = 0; k < step.probeCount; ++k) {
        const Probe& p = step.probes[std::size_t(k)];
        tested += (p.black ? Words::tr("%1 (black)") : Words::tr("%1 (background)")).arg(p.code);
    }
    return tested.join(Words::tr(", ", "between the neighbours a step tested"));
}

QString WhyCode(const Exercise& e, qsizetype i, const QString& given)
{
    TraceSteps steps;
    OutlineCode(e.shape, e.start, e.rule, Travel::Tracer, &steps);
    const auto n = qsizetype(e.code.size());
    if (e.travel == Travel::Tracer) {
        const TraceStep& step = steps.steps[std::size_t(i)];
        return Words::tr("Code %1: you wrote %2, but from (%3, %4) the sweep tests %5 and takes %6, the first black "
                         "neighbour.")
            .arg(N(i + 1), given, N(step.at.x()), N(step.at.y()), Probes(step), N(step.took));
    }
    // Walked the other way, code i undoes the tracer's step n-1-i.
    const TraceStep& step = steps.steps[std::size_t(n - 1 - i)];
    return Words::tr("Code %1: you wrote %2, but this step goes back over the tracer's step from (%3, %4), where the "
                     "sweep tests %5 and takes %6; going back is %6 + 4 = %7 (mod 8).")
        .arg(N(i + 1), given, N(step.at.x()), N(step.at.y()), Probes(step), N(step.took), N((step.took + 4) % 8));
}

QString WhyWrong(const Exercise& e, const QString& expected, qsizetype i, const QString& given)
{
    const auto n = qsizetype(e.code.size());
    switch (e.kind) {
    case ExerciseKind::Code:
        return WhyCode(e, i, given);
    case ExerciseKind::Difference: {
        const qsizetype before = (i + n - 1) % n;
        return Words::tr("Digit %1: you wrote %2, but code %3 is %4 and the code before it, code %5, is %6: %4 - %6 "
                         "= %7 (mod 8).")
            .arg(N(i + 1), given, N(i + 1), N(e.code[std::size_t(i)]), N(before + 1), N(e.code[std::size_t(before)]),
                 expected.mid(i, 1));
    }
    case ExerciseKind::ShapeNumber:
        return Words::tr("Digit %1: you wrote %2, but the circular first difference is %3, and its smallest "
                         "rotation, %4, has %5 there.")
            .arg(N(i + 1), given, CircularFirstDifference(e.code), expected, expected.mid(i, 1));
    case ExerciseKind::Normalise:
        return Words::tr("Digit %1: you wrote %2, but the smallest rotation of the given code is %3, which has %4 "
                         "there.")
            .arg(N(i + 1), given, expected, expected.mid(i, 1));
    case ExerciseKind::Draw: {
        const int w = e.shape.width;
        const QPoint p(int(i % w), int(i / w));
        const Shape path = DrawnCode(QSize(e.shape.width, e.shape.height), e.start, e.code, false);
        const QString why = path.Black(p)         ? Words::tr("the code visits it")
                            : expected[i] == u'#' ? Words::tr("the closed code encloses it")
                                                  : Words::tr("the code neither visits nor encloses it");
        return Words::tr("Pixel (%1, %2), number %3 in reading order: you marked %4, but %5.")
            .arg(N(p.x()), N(p.y()), N(i + 1), given, why);
    }
    }
    return {};
}

QString OtherStartWords(const Exercise& e, qsizetype offset)
{
    switch (e.kind) {
    case ExerciseKind::Code: {
        const QPoint p = ChainCode{e.start, e.code, TraceEnd::Start}.Points()[std::size_t(offset)];
        return Words::tr("These are the outline's codes begun at (%1, %2), the pixel after code %3, not at the start "
                         "pixel S at (%4, %5).")
            .arg(N(p.x()), N(p.y()), N(offset), N(e.start.x()), N(e.start.y()));
    }
    case ExerciseKind::Difference:
        return Words::tr("This is the first difference begun at another digit: its first digit compares the first "
                         "code with the last.");
    case ExerciseKind::ShapeNumber:
        return Words::tr("This is a rotation of the first difference, but not the smallest one, which is the shape "
                         "number.");
    case ExerciseKind::Normalise:
        return Words::tr("This is a rotation of the given code, but not the one that is the smallest number.");
    case ExerciseKind::Draw:
        break;
    }
    return {};
}

QString RuleName(TraceRule rule)
{
    return rule == TraceRule::Moore ? Words::tr("the textbook rule") : Words::tr("the first-return rule");
}

bool RotationOf(const QString& a, const QString& b)
{
    return a.size() == b.size() && (b + b).contains(a);
}

} // namespace

Result<QString> ReadAnswer(const QString& text, ExerciseKind kind)
{
    using R = Result<QString>;
    if (text.size() > kMaxAnswerLength)
        return R::Refused(
            Words::tr("the answer has %1 characters; at most %2 are read").arg(N(text.size()), N(kMaxAnswerLength)));
    const bool draw = kind == ExerciseKind::Draw;
    QString read;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u' ' || c == u',' || c == u'\n' || c == u'\r' || c == u'\t')
            continue;
        if (draw ? (c == u'#' || c == u'.') : (c >= u'0' && c <= u'7')) {
            read += c;
            continue;
        }
        if (draw)
            return R::Refused(Words::tr("\"%1\" at character %2 is not # or .").arg(c).arg(i + 1));
        if (c == u'8' || c == u'9')
            return R::Refused(Words::tr("%1 at character %2 is not a code: codes run from 0 to 7").arg(c).arg(i + 1));
        return R::Refused(Words::tr("\"%1\" at character %2 is not a code digit (0 to 7)").arg(c).arg(i + 1));
    }
    if (read.isEmpty())
        return R::Refused(Words::tr("the answer is empty"));
    return read;
}

Result<Verdict> Mark(const Exercise& e, const QString& text)
{
    const Result<QString> read = ReadAnswer(text, e.kind);
    if (!read.ok())
        return Result<Verdict>::Refused(read.why());
    const QString& a = read.value();
    const bool draw = e.kind == ExerciseKind::Draw;
    const QString expected = draw ? DrawAnswer(e).Rows().join(QString()) : ExerciseAnswer(e);
    Verdict v;
    if (a == expected) {
        v.correct = true;
        v.explanation = Words::tr("Correct.");
        return v;
    }
    if (!draw) {
        if (RotationOf(a, expected)) {
            v.mistake = Mistake::OtherStart;
            v.explanation = OtherStartWords(e, (expected + expected).indexOf(a));
            return v;
        }
        Exercise back = e;
        back.travel = e.travel == Travel::Tracer ? Travel::Reverse : Travel::Tracer;
        back.code = Reversed(e.code);
        if (const QString other = ExerciseAnswer(back); other != expected && (a == other || RotationOf(a, other))) {
            v.mistake = Mistake::OtherDirection;
            v.explanation = Words::tr("This is the outline walked the other way; the exercise walks it %1.")
                                .arg(TravelWords(e.code));
            return v;
        }
        Exercise byOther = e;
        byOther.rule = e.rule == TraceRule::Moore ? TraceRule::FirstReturn : TraceRule::Moore;
        if (const auto code = OutlineCode(e.shape, e.start, byOther.rule, e.travel)) {
            byOther.code = *code;
            if (const QString other = ExerciseAnswer(byOther); other != expected && a == other) {
                v.mistake = Mistake::OtherRule;
                v.explanation = Words::tr("This is the answer by %1; the exercise asks for %2.")
                                    .arg(RuleName(byOther.rule), RuleName(e.rule));
                return v;
            }
        }
    }
    qsizetype i = 0;
    while (i < a.size() && i < expected.size() && a[i] == expected[i])
        ++i;
    v.position = i + 1;
    v.given = a.mid(i, 1);
    v.expected = expected.mid(i, 1);
    if (a.size() != expected.size()) {
        v.mistake = a.size() < expected.size() ? Mistake::TooShort : Mistake::TooLong;
        const QString unit = draw ? Words::tr("pixels") : Words::tr("codes");
        if (i < a.size() && i < expected.size())
            v.explanation = Words::tr("Your answer has %1 %2 where %3 are needed, and already number %4 differs: "
                                      "you wrote %5, the answer has %6.")
                                .arg(N(a.size()), unit, N(expected.size()), N(i + 1), v.given, v.expected);
        else if (a.size() < expected.size())
            v.explanation = Words::tr("Your answer has %1 %2 where %3 are needed: from number %4 on they are missing.")
                                .arg(N(a.size()), unit, N(expected.size()), N(i + 1));
        else
            v.explanation = Words::tr("Your answer has %1 %2 where %3 are needed: from number %4 on they are extra.")
                                .arg(N(a.size()), unit, N(expected.size()), N(i + 1));
        return v;
    }
    v.mistake = Mistake::WrongCode;
    v.explanation = WhyWrong(e, expected, i, v.given);
    return v;
}

QString MistakeKey(Mistake mistake)
{
    switch (mistake) {
    case Mistake::None:
        return {};
    case Mistake::OtherStart:
        return QStringLiteral("other_start");
    case Mistake::OtherDirection:
        return QStringLiteral("other_direction");
    case Mistake::OtherRule:
        return QStringLiteral("other_rule");
    case Mistake::TooShort:
        return QStringLiteral("too_short");
    case Mistake::TooLong:
        return QStringLiteral("too_long");
    case Mistake::WrongCode:
        return QStringLiteral("wrong_code");
    }
    return {};
}

QJsonObject VerdictObject(const Verdict& v)
{
    auto orNull = [](const QString& s) { return s.isEmpty() ? QJsonValue() : QJsonValue(s); };
    QJsonObject o;
    o.insert(QStringLiteral("correct"), v.correct);
    o.insert(QStringLiteral("kind_of_mistake"), orNull(MistakeKey(v.mistake)));
    o.insert(QStringLiteral("position"), v.position ? QJsonValue(double(*v.position)) : QJsonValue());
    o.insert(QStringLiteral("given"), orNull(v.given));
    o.insert(QStringLiteral("expected"), orNull(v.expected));
    o.insert(QStringLiteral("explanation"), v.explanation);
    return o;
}

} // namespace lunaqir
