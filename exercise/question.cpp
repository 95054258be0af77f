/*
 * Puts an exercise into words. Question chooses the task's sentence by kind and, for most kinds,
 * adds how the outline is walked and by which rule. ExerciseText sets that question under a
 * character picture of the grid, followed by the given code, the meaning of the codes and, if
 * wanted, the answer. Everything is computed from the exercise passed in, and nothing is changed
 * in it.
 */
#include "exercise/question.h"

#include "platform/words.h"

namespace lunaqir {

namespace {

// The neighbourhood is tested first because on four neighbours the wording is the same whatever
// e.rule holds.
QString RuleWords(const Exercise& e)
{
    if (e.connectivity == Connectivity::Four)
        return Words::tr("four-neighbour tracing (the textbook's inner boundary tracing, ending when the first move "
                         "from the start comes again)");
    return e.rule == TraceRule::Moore
               ? Words::tr("the textbook rule (Moore-neighbour tracing, ending when the first move from the start "
                           "comes again)")
               : Words::tr("the first-return rule (ending the first time the trace comes back to its start pixel)");
}

} // namespace

QString CodesSentence(Connectivity connectivity)
{
    if (connectivity == Connectivity::Four)
        return Words::tr("The codes, on four neighbours: 0 east, 1 north, 2 west, 3 south.");
    return Words::tr("The codes: 0 east, 1 north-east, 2 north, 3 north-west, 4 west, 5 south-west, 6 south, 7 "
                     "south-east.");
}

// Rows run from north to south with * for the pixel itself. The leading spaces put 1 and 3 above
// and below it, and the numbers must agree with CodesSentence.
QStringList CodesCompass(Connectivity connectivity)
{
    if (connectivity == Connectivity::Four)
        return {QStringLiteral("  1"), QStringLiteral("2 * 0"), QStringLiteral("  3")};
    return {QStringLiteral("3 2 1"), QStringLiteral("4 * 0"), QStringLiteral("5 6 7")};
}

// The direction is judged from the codes themselves, not from the exercise's travel setting. A
// line walked out and back, such as the codes 0 and 4 on eight neighbours, encloses no area and
// has no turning direction to name.
QString TravelWords(const ChainCode& chain)
{
    const std::int64_t area = chain.TwiceSignedArea();
    return area > 0   ? Words::tr("counter-clockwise on the screen")
           : area < 0 ? Words::tr("clockwise")
                      : Words::tr("there and back");
}

QString Question(const Exercise& e, Answering answering)
{
    const QString x = QString::number(e.start.x()), y = QString::number(e.start.y());
    const QString walk = Words::tr("The outline is walked %1 from S, by %2.").arg(TravelWords(e.Chain()), RuleWords(e));
    // Normalise, draw and stop do not use this: the first two do not depend on how the outline was
    // traced, and stop names its rule in its own sentence. Both sentences go in with one call, so
    // neither is searched for places to fill.
    auto then = [&](const QString& first) {
        return Words::tr("%1 %2", "one sentence, then the next").arg(first, walk);
    };
    switch (e.kind) {
    case ExerciseKind::Code:
        return then(Words::tr("Write the chain code of the outline from the start pixel S at (%1, %2).").arg(x, y));
    case ExerciseKind::Difference:
        return then(Words::tr("Write the first difference of the given code, the outline from S at (%1, %2). It is "
                              "circular: the first digit compares the first code with the last.")
                        .arg(x, y));
    case ExerciseKind::ShapeNumber:
        return then(Words::tr("Write the shape number of the outline from S at (%1, %2): the smallest rotation of "
                              "its circular first difference.")
                        .arg(x, y));
    case ExerciseKind::Normalise:
        return Words::tr("Write the given code normalised for its start: the rotation of it that is the smallest "
                         "number.");
    case ExerciseKind::Draw:
        if (answering == Answering::OnPaper)
            return Words::tr("Shade the squares of the shape the given code describes from the start pixel S at (%1, "
                             "%2): the pixels it visits and what they enclose.")
                .arg(x, y);
        return Words::tr("Mark the shape the given code describes from the start pixel S at (%1, %2): the pixels "
                         "it visits and what they enclose, as rows of # and . the size of the grid.")
            .arg(x, y);
    case ExerciseKind::Next:
        // Each arg fills the lowest numbers still open, so the count must go in before the
        // coordinates.
        return then(Words::tr("The first %1 codes of the outline from the start pixel S at (%2, %3) are given. Write "
                              "the next code.")
                        .arg(e.given)
                        .arg(x, y));
    case ExerciseKind::Stop:
        return Words::tr("Write the chain code the first-return rule writes from the start pixel S at (%1, %2): it "
                         "ends the first time the trace comes back to S. Take care: it may stop before it has walked "
                         "the whole outline.")
            .arg(x, y);
    case ExerciseKind::Resample:
        // %4 is the third node of the row: with a spacing of 3 the text reads 0, 3, 6. By the
        // rounding it states, a spacing of 2 sends column 3, halfway between 2 and 4, to 2.
        return then(Words::tr("Resample the outline from S at (%1, %2) onto the nodes every %3 pixels (the dots, at "
                              "columns and rows 0, %3, %4 …): each pixel of the outline, in turn, goes to its nearest "
                              "node, a half to the smaller number. Write the chain code of the nodes, one code a step "
                              "from node to node, from S's node.")
                        .arg(x, y)
                        .arg(e.spacing)
                        .arg(2 * e.spacing));
    }
    return {};
}

QString ExerciseText(const Exercise& e, bool withAnswer)
{
    QString t;
    if (!e.id.isEmpty())
        t += Words::tr("Exercise %1").arg(e.id) + u'\n';
    t += u'\n';
    // A copy of the rows is overwritten in layers, and the order matters: blanking for a drawing,
    // then the nodes, then S.
    QStringList rows = e.shape.Rows();
    if (e.kind == ExerciseKind::Draw) // the shape is the answer; only the start is shown
        for (QString& row : rows)
            row.fill(u'.');
    // Nodes stand at multiples of the spacing, which must be above zero for the loops to end; a
    // grid 10 wide with spacing 4 has them in columns 0, 4 and 8. The old mark is read before it
    // is replaced, so the node still shows whether it lies on the shape.
    if (e.kind == ExerciseKind::Resample)
        for (int ny = 0; ny < e.shape.height; ny += e.spacing)
            for (int nx = 0; nx < e.shape.width; nx += e.spacing)
                rows[ny][nx] = rows[ny][nx] == u'#' ? u'@' : u'+';
    // Written last, so that a start pixel lying on a node still shows as S.
    rows[e.start.y()][e.start.x()] = u'S';
    for (const QString& row : rows)
        t += QStringLiteral("  ") + row + u'\n';
    if (e.kind == ExerciseKind::Resample)
        t += Words::tr("The nodes: + on the background, @ on the shape.") + u'\n';
    t += u'\n' + Question(e) + u'\n';
    // Kinds that give no code return an empty text here, and the line is left out.
    if (const QString given = GivenCode(e); !given.isEmpty())
        t += Words::tr("Given code: %1").arg(given) + u'\n';
    t += CodesSentence(e.connectivity) + u'\n';
    for (const QString& row : CodesCompass(e.connectivity))
        t += QStringLiteral("  ") + row + u'\n';
    if (withAnswer) {
        const QString answer = ExerciseAnswer(e);
        // A drawing has several rows, so it begins on a line of its own; a code follows on the
        // same line.
        t += Words::tr("Answer:") + (e.kind == ExerciseKind::Draw ? u'\n' : u' ') + answer + u'\n';
    }
    return t;
}

} // namespace lunaqir
