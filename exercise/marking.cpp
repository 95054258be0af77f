/*
 * Turns an exercise and a typed answer into one verdict with one sentence of explanation.
 * MarkingWordsFor works out the right answer, then builds from it the list of recognisable wrong
 * answers and the sentence templates with their arguments for each position. Mark reads the text
 * and tests it in a fixed order: equal to the right answer, equal to a recognisable wrong one,
 * holding a code of the wrong neighbourhood, and last the first place that differs. Nothing is
 * kept between calls; an answer that cannot be read is refused and gets no verdict. VerdictObject
 * writes a verdict as JSON.
 */
#include "exercise/marking.h"

#include "exercise/question.h"
#include "platform/words.h"
#include "trace/chain_code.h"

#include <QJsonValue>

#include <algorithm>

namespace lunaqir {

namespace {

QString N(qsizetype n)
{
    return QString::number(n);
}

// The neighbours a sweep tested, in its order, each with what it found.
QString Probes(const TraceStep& step)
{
    // Entries of step.probes from probeCount on are not read; the count says how many neighbours
    // this step tested.
    QStringList tested;
    for (int k = 0; k < step.probeCount; ++k) {
        const Probe& p = step.probes[std::size_t(k)];
        tested += (p.black ? Words::tr("%1 (black)") : Words::tr("%1 (background)")).arg(p.code);
    }
    return tested.join(Words::tr(", ", "between the neighbours a step tested"));
}

// Explains each code by the sweep that found it, so the outline is traced again to record its
// steps. There is one entry for each of e.code, and the trace must record at least that many
// steps. No entry holds %2: Mark puts the typed digit there.
PositionWords CodeWords(const Exercise& e)
{
    TraceSteps steps;
    // The trace runs in the tracer's direction even for a reverse exercise, because the sweep's
    // tests belong to that direction. Only the recorded steps are wanted, so the returned code is
    // dropped.
    OutlineCode(e.shape, e.start, e.HowTraced(), Travel::Tracer, &steps);
    const std::size_t n = e.code.size();
    // Half a turn in codes: 4 on eight neighbours, 2 on four. Adding it to a code gives the
    // opposite direction.
    const int half = e.Chain().Directions() / 2;
    PositionWords w;
    if (e.travel == Travel::Tracer) {
        w.text = Words::tr("Code %1: you wrote %2, but from (%3, %4) the sweep tests %5 and takes %6, the first black "
                           "neighbour.");
        for (std::size_t i = 0; i < n; ++i) {
            const TraceStep& step = steps.steps[i];
            w.each.push_back({{1, N(qsizetype(i) + 1)},
                              {3, N(step.at.x())},
                              {4, N(step.at.y())},
                              {5, Probes(step)},
                              {6, N(step.took)}});
        }
        return w;
    }
    // Walked the other way, code i undoes the tracer's step n-1-i.
    w.text = half == 2 ? Words::tr("Code %1: you wrote %2, but this step goes back over the tracer's step from (%3, "
                                   "%4), where the sweep tests %5 and takes %6; going back is %6 + 2 = %7 (mod 4).")
                       : Words::tr("Code %1: you wrote %2, but this step goes back over the tracer's step from (%3, "
                                   "%4), where the sweep tests %5 and takes %6; going back is %6 + 4 = %7 (mod 8).");
    for (std::size_t i = 0; i < n; ++i) {
        // The last tracer step is undone first. With n = 5, code 1 (i = 0) uses step 4; if that
        // step took 6 on eight neighbours, going back is (6 + 4) % 8 = 2.
        const TraceStep& step = steps.steps[n - 1 - i];
        w.each.push_back({{1, N(qsizetype(i) + 1)},
                          {3, N(step.at.x())},
                          {4, N(step.at.y())},
                          {5, Probes(step)},
                          {6, N(step.took)},
                          {7, N((step.took + half) % (2 * half))}});
    }
    return w;
}

// Mark indexes `each` with the place of the first difference, so every kind needs one entry per
// character of `expected`, in the same order. A template that uses %2 for something else must name
// another number in `given`.
PositionWords WrongWords(const Exercise& e, const QString& expected)
{
    const std::size_t n = e.code.size();
    PositionWords w;
    switch (e.kind) {
    case ExerciseKind::Code:
    case ExerciseKind::Stop:
        return CodeWords(e);
    case ExerciseKind::Next: {
        // One digit: the step after the given ones.
        PositionWords code = CodeWords(e);
        // e.given counts the codes already shown, so as an index it points at the code asked for.
        // With 3 given, each[3] is kept: its %1 still says code 4, while the list shrinks to one
        // entry to match the one-digit answer.
        if (std::size_t(e.given) < code.each.size())
            code.each = {code.each[std::size_t(e.given)]};
        return code;
    }
    case ExerciseKind::Resample: {
        w.text = Words::tr("Code %1: you wrote %2, but from the node at (%3, %4) the outline's next node is at (%5, "
                           "%6): code %7.");
        // Each code leads from one node to the next, and the modulo closes the loop from the last
        // node to the first. If resampling gives no value the list stays empty and no entries are
        // made.
        const std::vector<QPoint> nodes = ResampledNodes(e.Chain(), e.spacing).value_or(std::vector<QPoint>{});
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const QPoint a = nodes[i], b = nodes[(i + 1) % nodes.size()];
            w.each.push_back({{1, N(qsizetype(i) + 1)},
                              {3, N(a.x())},
                              {4, N(a.y())},
                              {5, N(b.x())},
                              {6, N(b.y())},
                              {7, expected.mid(qsizetype(i), 1)}});
        }
        return w;
    }
    case ExerciseKind::Difference:
        w.text = e.connectivity == Connectivity::Four
                     ? Words::tr("Digit %1: you wrote %2, but code %3 is %4 and the code before it, code %5, is %6: "
                                 "%4 - %6 = %7 (mod 4).")
                     : Words::tr("Digit %1: you wrote %2, but code %3 is %4 and the code before it, code %5, is %6: "
                                 "%4 - %6 = %7 (mod 8).");
        for (std::size_t i = 0; i < n; ++i) {
            // Adding n before taking 1 away keeps the unsigned index from wrapping below zero. For
            // i = 0 and n = 8 it gives 7, the last code, which makes the difference circular.
            const std::size_t before = (i + n - 1) % n;
            w.each.push_back({{1, N(qsizetype(i) + 1)},
                              {3, N(qsizetype(i) + 1)},
                              {4, N(e.code[i])},
                              {5, N(qsizetype(before) + 1)},
                              {6, N(e.code[before])},
                              {7, expected.mid(qsizetype(i), 1)}});
        }
        return w;
    case ExerciseKind::ShapeNumber:
        w.text = Words::tr("Digit %1: you wrote %2, but the circular first difference is %3, and its smallest "
                           "rotation, %4, has %5 there.");
        // The two whole codes read the same at every position, so they are held once in `fixed`;
        // only the position and its digit vary.
        w.fixed = {{3, Digits(e.Chain().FirstDifference())}, {4, expected}};
        for (std::size_t i = 0; i < n; ++i)
            w.each.push_back({{1, N(qsizetype(i) + 1)}, {5, expected.mid(qsizetype(i), 1)}});
        return w;
    case ExerciseKind::Normalise:
        w.text = Words::tr("Digit %1: you wrote %2, but the smallest rotation of the given code is %3, which has %4 "
                           "there.");
        w.fixed = {{3, expected}};
        for (std::size_t i = 0; i < n; ++i)
            w.each.push_back({{1, N(qsizetype(i) + 1)}, {4, expected.mid(qsizetype(i), 1)}});
        return w;
    case ExerciseKind::Draw: {
        w.text = Words::tr("Pixel (%1, %2), number %3 in reading order: you marked %4, but %5.");
        // %1 and %2 are taken by the pixel's coordinates here, so the typed mark goes into %4.
        w.given = 4;
        // This drawing tells visited pixels from enclosed ones: a pixel black in it is on the
        // path, and one that is # in the answer but not black here lies inside.
        const Bitmap path = e.Chain().Drawn(QSize(e.shape.width, e.shape.height), false);
        for (qsizetype i = 0; i < expected.size(); ++i) {
            // The answer is the rows joined without breaks, so an index splits into column and row
            // by the width. On a grid 8 wide, i = 19 is pixel (3, 2), number 20.
            const QPoint p(int(i % e.shape.width), int(i / e.shape.width));
            const QString why = path.Black(p)         ? Words::tr("the code visits it")
                                : expected[i] == u'#' ? Words::tr("the closed code encloses it")
                                                      : Words::tr("the code neither visits nor encloses it");
            w.each.push_back({{1, N(p.x())}, {2, N(p.y())}, {3, N(i + 1)}, {5, why}});
        }
        return w;
    }
    }
    return w;
}

// Only the sentence shared by the code and stop kinds has places to fill; NearMisses marks it so
// with sentenceAtOffset. The others are finished text. Draw and next get nothing, as NearMisses
// returns before asking for them.
QString OtherStartWords(ExerciseKind kind)
{
    switch (kind) {
    case ExerciseKind::Code:
    case ExerciseKind::Stop:
        return Words::tr("These are the outline's codes begun at (%1, %2), the pixel after code %3, not at the start "
                         "pixel S at (%4, %5).");
    case ExerciseKind::Difference:
        return Words::tr("This is the first difference begun at another digit: its first digit compares the first "
                         "code with the last.");
    case ExerciseKind::ShapeNumber:
        return Words::tr("This is a rotation of the first difference, but not the smallest one, which is the shape "
                         "number.");
    case ExerciseKind::Normalise:
        return Words::tr("This is a rotation of the given code, but not the one that is the smallest number.");
    case ExerciseKind::Resample:
        return Words::tr("This is the coarse code begun at another node; it begins at the node of the start pixel S.");
    case ExerciseKind::Draw:
    case ExerciseKind::Next:
        break;
    }
    return {};
}

QString RuleName(TraceRule rule)
{
    return rule == TraceRule::Moore ? Words::tr("the textbook rule") : Words::tr("the first-return rule");
}

// A code written twice contains each of its rotations: 0246 doubled is 02460246, which holds 4602.
// The sizes must be compared as well, or a mere piece such as 46 would pass. A code counts as a
// rotation of itself.
bool RotationOf(const QString& a, const QString& b)
{
    return a.size() == b.size() && (b + b).contains(a);
}

// Each candidate is a copy of the exercise with one choice changed, answered by ExerciseAnswer
// like the exercise itself. One that comes out equal to the right answer is left out, since it
// tells nothing apart. Mark takes the first entry that fits, so the order of the pushes decides
// which mistake is named.
std::vector<NearMiss> NearMisses(const Exercise& e, const QString& expected)
{
    std::vector<NearMiss> misses;
    // A single digit has no other start, direction or rule to be taken for.
    if (e.kind == ExerciseKind::Draw || e.kind == ExerciseKind::Next)
        return misses;
    const bool stop = e.kind == ExerciseKind::Stop;
    // The entry holds the right answer itself. That works because Mark has already accepted an
    // exact match before it looks here, so what fits can only be the answer begun elsewhere.
    misses.push_back(
        {Mistake::OtherStart, expected, true, OtherStartWords(e.kind), e.kind == ExerciseKind::Code || stop});
    // Direction and codes are changed together so that the copy agrees with itself. The sentence
    // names the direction the exercise asks for, taken from its own chain, not the one the answer
    // followed.
    Exercise back = e;
    back.travel = e.travel == Travel::Tracer ? Travel::Reverse : Travel::Tracer;
    back.code = e.Chain().Reversed().codes;
    if (const QString other = ExerciseAnswer(back); other != expected)
        misses.push_back({Mistake::OtherDirection, other, true,
                          Words::tr("This is the outline walked the other way; the exercise walks it %1.")
                              .arg(TravelWords(e.Chain())),
                          false});
    // The stop kind asks about the first-return rule alone: the textbook's
    // whole outline is the mistake it is about, said where the rule stops.
    if (stop) {
        // When the first-return rule happens to walk the whole outline, the two codes are equal
        // and there is no such mistake to list. Rotations are not accepted here, because the
        // sentence speaks of a walk from S.
        if (const QString whole = Digits(e.whole); whole != expected)
            misses.push_back({Mistake::TooLong, whole, false,
                              Words::tr("This walks the whole outline, but the first-return rule stops after code %1, "
                                        "back at S (%2, %3): it ends the first time the trace comes back to its "
                                        "start pixel, whatever of the outline is left.")
                                  .arg(e.code.size())
                                  .arg(e.start.x())
                                  .arg(e.start.y()),
                              false});
        return misses;
    }
    Exercise byOther = e;
    byOther.rule = e.rule == TraceRule::Moore ? TraceRule::FirstReturn : TraceRule::Moore;
    // On four neighbours no other rule is tried and the value stays empty, as it does when the
    // trace gives no code; either way the block below is skipped.
    const auto code =
        e.connectivity == Connectivity::Eight ? OutlineCode(e.shape, e.start, byOther.rule, e.travel) : std::nullopt;
    if (code) {
        byOther.code = *code;
        if (const QString other = ExerciseAnswer(byOther); other != expected) {
            // The exact entry has to come before the one that allows rotations: RotationOf also
            // accepts an identical string, so in the other order this sentence would never be
            // reached.
            misses.push_back({Mistake::OtherRule, other, false,
                              Words::tr("This is the answer by %1; the exercise asks for %2.")
                                  .arg(RuleName(byOther.rule), RuleName(e.rule)),
                              false});
            // Both mistakes at once: the other rule's answer, begun elsewhere on the loop.
            if (e.kind == ExerciseKind::Code || e.kind == ExerciseKind::Difference)
                misses.push_back({Mistake::OtherRule, other, true,
                                  Words::tr("This is the answer by %1, begun at another pixel; the exercise asks for "
                                            "%2, from the start pixel S at (%3, %4).")
                                      .arg(RuleName(byOther.rule), RuleName(e.rule))
                                      .arg(e.start.x())
                                      .arg(e.start.y()),
                                  false});
        }
    }
    if (e.kind == ExerciseKind::Resample) // eight neighbours only
        return misses;
    // The same outline counted in the other neighbourhood, by each of its rules.
    const bool four = e.connectivity == Connectivity::Four;
    const QString said = four ? Words::tr("This is the answer on eight neighbours; the exercise counts four: 0 east, "
                                          "1 north, 2 west, 3 south.")
                              : Words::tr("This is the answer on four neighbours; the exercise counts eight: 0 east, "
                                          "1 north-east, 2 north and so on round.");
    // An exercise on four neighbours is compared with both rules on eight, one on eight with the
    // single four-neighbour tracing.
    const std::vector<Tracing> others = four ? std::vector<Tracing>{TraceRule::FirstReturn, TraceRule::Moore}
                                             : std::vector<Tracing>{Tracing(Connectivity::Four)};
    for (const Tracing how : others) {
        Exercise counted = e;
        counted.rule = how.rule;
        counted.connectivity = how.connectivity;
        const auto otherCode = OutlineCode(e.shape, e.start, how, e.travel);
        if (!otherCode)
            continue;
        counted.code = *otherCode;
        const QString other = ExerciseAnswer(counted);
        // Both rules on eight often give the same code, and a second equal entry would add
        // nothing. Only entries for this same mistake are compared; an equal answer listed earlier
        // under another mistake wins in Mark by its place.
        const bool known = std::any_of(misses.begin(), misses.end(), [&](const NearMiss& m) {
            return m.mistake == Mistake::OtherConnectivity && m.answer == other;
        });
        if (other != expected && !known)
            misses.push_back({Mistake::OtherConnectivity, other, e.kind == ExerciseKind::Code, said, false});
    }
    return misses;
}

} // namespace

// The text is passed over once and what is put in is not scanned again, so a typed % cannot be
// taken for a place to fill: "%1: %2" with "%2" and "7" gives "%2: 7". A number without an
// argument stays as written. Only one digit is read, so %10 would be %1 followed by 0.
QString Filled(const QString& text, const TemplateArgs& args)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'%' && i + 1 < text.size() && text[i + 1].isDigit()) {
            if (const auto it = args.find(text[i + 1].digitValue()); it != args.end()) {
                out += it->second;
                // Steps over the digit; the loop's own increment steps over the percent sign's
                // place.
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

QString NotAPixelWords()
{
    return Words::tr("\"%1\" at character %2 is not # or .");
}

// Codes are read by ChainCode and written out again as bare digits, so that the result can be
// compared character by character with the expected answer. Marks of a drawing are read here, with
// the same wording for too long and empty.
Result<QString> ReadAnswer(const QString& text, ExerciseKind kind)
{
    using R = Result<QString>;
    if (kind != ExerciseKind::Draw) {
        const Result<ChainCode> read = ChainCode::Read(text);
        return read.ok() ? R(Digits(read.value())) : R::Refused(read.why());
    }
    const TypedCodeWords words = CodeReadingWords();
    // The limit applies to the text as typed, separators included, and is checked before any of it
    // is read.
    if (text.size() > kMaxAnswerLength)
        return R::Refused(words.tooLong.arg(text.size()).arg(kMaxAnswerLength));
    QString read;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u' ' || c == u',' || c == u'\n' || c == u'\r' || c == u'\t')
            continue;
        if (c != u'#' && c != u'.')
            return R::Refused(NotAPixelWords().arg(c).arg(i + 1));
        read += c;
    }
    // Text made only of spaces, commas and line breaks ends up here as well.
    if (read.isEmpty())
        return R::Refused(words.empty);
    return read;
}

MarkingWords MarkingWordsFor(const Exercise& e)
{
    MarkingWords w;
    const bool draw = e.kind == ExerciseKind::Draw;
    // The expected answer comes first because the near misses and the reasons are built from it. A
    // drawing's rows are joined without breaks, as ReadAnswer drops them too: a grid of 4 by 3
    // becomes 12 characters.
    w.expected = draw ? DrawAnswer(e).Rows().join(QString()) : ExerciseAnswer(e);
    w.nearMisses = NearMisses(e, w.expected);
    w.wrong = WrongWords(e, w.expected);
    w.unit = draw ? Words::tr("pixels") : Words::tr("codes");
    w.lengthAndWrong = Words::tr("Your answer has %1 %2 where %3 are needed, and already number %4 differs: you wrote "
                                 "%5, the answer has %6.");
    w.missing = Words::tr("Your answer has %1 %2 where %3 are needed: from number %4 on they are missing.");
    w.extra = Words::tr("Your answer has %1 %2 where %3 are needed: from number %4 on they are extra.");
    w.correct = Words::tr("Correct.");
    if (e.connectivity == Connectivity::Four && !draw)
        w.eightCode = Words::tr("Your code number %2, %1, is a code of eight neighbours; the exercise counts four: 0 "
                                "east, 1 north, 2 west, 3 south.");
    return w;
}

Result<Verdict> Mark(const Exercise& e, const QString& text)
{
    // The page's script (page/page.js) marks the same way from MarkingWordsFor:
    // keep the two in step.
    const Result<QString> read = ReadAnswer(text, e.kind);
    if (!read.ok())
        return Result<Verdict>::Refused(read.why());
    const QString& a = read.value();
    const MarkingWords w = MarkingWordsFor(e);
    const QString& expected = w.expected;
    Verdict v;
    if (a == expected) {
        v.correct = true;
        v.explanation = w.correct;
        return v;
    }
    for (const NearMiss& miss : w.nearMisses) {
        // An exact match always counts, a rotation only where the entry allows it.
        if (a != miss.answer && !(miss.anyRotation && RotationOf(a, miss.answer)))
            continue;
        v.mistake = miss.mistake;
        v.explanation = miss.sentence;
        if (miss.sentenceAtOffset) {
            // The offset is how many codes of the right answer come before the typed beginning,
            // and so also the index of the pixel there. With 0246 expected and 4602 typed it is 2:
            // the answer begins at the pixel after code 2.
            const qsizetype offset = RotationOffset(miss.answer, a);
            const QPoint p = e.Chain().Points()[std::size_t(offset)];
            v.explanation =
                Filled(miss.sentence,
                       {{1, N(p.x())}, {2, N(p.y())}, {3, N(offset)}, {4, N(e.start.x())}, {5, N(e.start.y())}});
        }
        return v;
    }
    // Comes after the near misses, so that a complete answer on eight neighbours gets its own
    // sentence, and before the lengths are compared, so that a 4 to 7 is not reported as a plain
    // wrong code.
    if (!w.eightCode.isEmpty())
        for (qsizetype k = 0; k < a.size(); ++k)
            if (a[k] >= u'4') {
                v.mistake = Mistake::OtherConnectivity;
                v.explanation = Filled(w.eightCode, {{1, a.mid(k, 1)}, {2, N(k + 1)}});
                return v;
            }
    // Stops at the first difference or at the end of the shorter code. With 0246 expected and 02
    // typed, i is 2: position 3, nothing given, 4 expected, since mid past the end is empty. That
    // is the `missing` sentence; 03 differs at i = 1 and gets `lengthAndWrong`.
    qsizetype i = 0;
    while (i < a.size() && i < expected.size() && a[i] == expected[i])
        ++i;
    v.position = i + 1;
    v.given = a.mid(i, 1);
    v.expected = expected.mid(i, 1);
    if (a.size() != expected.size()) {
        v.mistake = a.size() < expected.size() ? Mistake::TooShort : Mistake::TooLong;
        const TemplateArgs args{{1, N(a.size())}, {2, w.unit},  {3, N(expected.size())},
                                {4, N(i + 1)},    {5, v.given}, {6, v.expected}};
        v.explanation = Filled(i < a.size() && i < expected.size() ? w.lengthAndWrong
                               : a.size() < expected.size()        ? w.missing
                                                                   : w.extra,
                               args);
        return v;
    }
    // The lengths are equal but the texts are not, so i lies inside both and `each` must have an
    // entry for it.
    v.mistake = Mistake::WrongCode;
    TemplateArgs args = w.wrong.fixed;
    // Inserting into a map keeps a key that is already there, so a number used in `fixed` must not
    // appear in `each`: its value for the position would be ignored. The typed mark is assigned
    // last and would replace either.
    args.insert(w.wrong.each[std::size_t(i)].begin(), w.wrong.each[std::size_t(i)].end());
    args[w.wrong.given] = v.given;
    v.explanation = Filled(w.wrong.text, args);
    return v;
}

// Keys for programs to read, so unlike the sentences they do not go through Words::tr.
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
    case Mistake::OtherConnectivity:
        return QStringLiteral("other_connectivity");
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
    // All six keys are written whatever the verdict, with null where there is nothing to say. A
    // correct answer has a null mistake, and a near miss has a null position because it concerns
    // the whole answer.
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
