/*
 * Turns the settings of a set into exercises that all differ. ChooseExercises counts through the
 * seeds, lets ChoiceIn settle the choice behind each one, makes the exercise and keeps it if its
 * OutlineLength lies in the range for its kind and its shape number is new. That range is the
 * set's own length when given, otherwise DefaultLength's. A count that cannot be reached comes
 * back as a refusal with a sentence, never as a shorter list.
 */
#include "exercise/selection.h"

#include "platform/words.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace lunaqir {

LengthRange DefaultLength(int size, ExerciseKind kind, int spacing)
{
    // A spacing of 0 would divide by zero, so it falls through to the plain range. Size 10 with
    // spacing 2 gives 5 to 15 codes; the lower end is held to at least 3.
    if (kind == ExerciseKind::Resample && spacing > 0)
        return {std::max(3, size / spacing), 3 * size / spacing};
    // Cut short, the stop kind's codes are fewer; the shortest still too few to ask.
    if (kind == ExerciseKind::Stop)
        return {std::max(4, size / 2), 3 * size};
    return {size, 3 * size};
}

int OutlineLength(const Exercise& e)
{
    return e.kind == ExerciseKind::Resample ? int(ExerciseAnswer(e).size()) : int(e.code.size());
}

Result<LengthRange> ReadLengthRange(const QString& text)
{
    // At most three digits a side keeps toInt from overflowing and caps the range at 999, in step
    // with kMaxOutlineLength: change both together. A leading zero, a sign or a space is refused.
    static const QRegularExpression form(
        QRegularExpression::anchoredPattern(QStringLiteral("([1-9][0-9]{0,2})-([1-9][0-9]{0,2})")));
    const QRegularExpressionMatch m = form.match(text);
    const LengthRange range{m.hasMatch() ? m.captured(1).toInt() : 0, m.hasMatch() ? m.captured(2).toInt() : 0};
    if (!m.hasMatch() || range.low > range.high || range.low < 3)
        return Result<LengthRange>::Refused(
            Words::tr("--length is two whole numbers of codes, MIN-MAX, from 3 to %1 with MIN no more than MAX, "
                      "such as 10-30, not \"%2\"")
                .arg(kMaxOutlineLength)
                .arg(Shown(text)));
    return range;
}

QString SetWords(const ExerciseSet& set)
{
    return Words::tr("On grids of %1 × %1 pixels, with outlines of %2 to %3 codes.")
        .arg(set.size)
        .arg(set.Length().low)
        .arg(set.Length().high);
}

ExerciseChoice ChoiceIn(const ExerciseSet& set, int index, int seed)
{
    ExerciseChoice choice;
    // ChooseExercises passes the number of exercises kept, not of seeds tried, so a rejected seed
    // does not skip a kind: the next seed tries the same one.
    choice.kind = set.kinds.empty() ? ExerciseKind::Code : set.kinds[std::size_t(index) % set.kinds.size()];
    choice.size = set.size;
    choice.rule = set.connectivity == Connectivity::Four ? TraceRule::Moore : set.rule;
    choice.travel = set.travel;
    choice.seed = seed;
    choice.version = kGeneratorVersion;
    choice.connectivity = set.connectivity;
    if (choice.kind == ExerciseKind::Resample) {
        choice.spacing = set.spacing;
        choice.connectivity = Connectivity::Eight;
    }
    // Stop overrides the rule and the connectivity set above, so this has to come after them.
    if (choice.kind == ExerciseKind::Stop) {
        choice.rule = TraceRule::FirstReturn;
        choice.connectivity = Connectivity::Eight;
    }
    return choice;
}

Result<std::vector<Exercise>> ChooseExercises(const ExerciseSet& set)
{
    std::vector<Exercise> chosen;
    QSet<QString> shapeNumbers;
    int inRange = 0, tried = 0;
    for (; tried < kMaxExerciseAttempts && int(chosen.size()) < set.count; ++tried) {
        // Added in 64 bits so that a large first seed cannot overflow; past kMaxExerciseSeed the
        // count wraps to 0.
        const int seed = int((std::int64_t(set.seed) + tried) % (kMaxExerciseSeed + 1));
        Exercise e = MakeExercise(ChoiceIn(set, int(chosen.size()), seed));
        const LengthRange range = set.Length(e.kind);
        const int length = OutlineLength(e);
        if (length < range.low || length > range.high)
            continue;
        // Counted before the duplicate test, so that after the loop inRange exceeds the number
        // chosen exactly when a repeated shape number was turned away. That decides which refusal
        // is given.
        ++inRange;
        const QString number = Digits(e.Chain().ShapeNumber());
        if (shapeNumbers.contains(number))
            continue;
        shapeNumbers.insert(number);
        chosen.push_back(std::move(e));
    }
    if (int(chosen.size()) == set.count)
        return chosen;
    using R = Result<std::vector<Exercise>>;
    const LengthRange range = set.Length(set.kinds.empty() ? ExerciseKind::Code : set.kinds.front());
    if (inRange > int(chosen.size()))
        return R::Refused(Words::tr("among %1 shapes of %2 × %2 pixels, only %3 with outlines of %4 to %5 codes have "
                                    "shape numbers of their own, not the %6 asked for: ask fewer, a larger size or a "
                                    "wider --length")
                              .arg(tried)
                              .arg(set.size)
                              .arg(chosen.size())
                              .arg(range.low)
                              .arg(range.high)
                              .arg(set.count));
    return R::Refused(Words::tr("among %1 shapes of %2 × %2 pixels, only %3 have outlines of %4 to %5 codes, not the "
                                "%6 asked for: give another --length or --size")
                          .arg(tried)
                          .arg(set.size)
                          .arg(chosen.size())
                          .arg(range.low)
                          .arg(range.high)
                          .arg(set.count));
}

} // namespace lunaqir
