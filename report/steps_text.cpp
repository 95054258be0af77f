/*
 * Puts a recorded trace into words and JSON, reading the record without changing it. The full text
 * and the JSON go through the scan, the heading tests and the stored steps in order, while the
 * step line and the question pick out one step by its number. Small helpers write positions,
 * colours, headings and sweeps, so that the texts agree with each other. How the trace ended is
 * worded in one function, which also gives the full text its last line.
 */
#include "report/steps_text.h"

#include "trace/direction.h"
#include "platform/words.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace lunaqir {

namespace {

// The index is the direction code itself, so the order must stay as it is: code 0 is east and the
// codes go round through north. It suits the eight-neighbour codes; with four neighbours code 1 is
// up, but entry 1 here is north-east. The macro only marks the words for translation, and the
// lookup at the point of use translates them.
const char* const kNames[8] = {QT_TRANSLATE_NOOP("Lunaqir", "east"),  QT_TRANSLATE_NOOP("Lunaqir", "north-east"),
                               QT_TRANSLATE_NOOP("Lunaqir", "north"), QT_TRANSLATE_NOOP("Lunaqir", "north-west"),
                               QT_TRANSLATE_NOOP("Lunaqir", "west"),  QT_TRANSLATE_NOOP("Lunaqir", "south-west"),
                               QT_TRANSLATE_NOOP("Lunaqir", "south"), QT_TRANSLATE_NOOP("Lunaqir", "south-east")};

QString At(QPoint p)
{
    return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
}

// With the origin at (10, 20), the point (13, 25) is written as (3, 5).
QString AtFrom(QPoint origin, QPoint p)
{
    return At(p - origin);
}

QString Colour(bool black)
{
    return black ? Words::tr("black") : Words::tr("background");
}

// The second text is a note for the translator, since a bare comma says nothing of where it
// stands.
QString ListSeparator()
{
    return Words::tr(", ", "between the neighbours a step tested");
}

// A negative heading stands for none; 0 is a real heading, so the test must not be for zero.
QString HeadingWord(int heading)
{
    return heading < 0 ? Words::tr("none") : QString::number(heading);
}

// Reads the first probeCount entries of the probes and no further. A background neighbour at (4,
// 5) tested with code 3 comes out as "3 (4, 5) background".
QString Sweep(const TraceStep& step)
{
    QStringList probes;
    for (int i = 0; i < step.probeCount; ++i)
        probes += QStringLiteral("%1 %2 %3")
                      .arg(step.probes[std::size_t(i)].code)
                      .arg(At(step.probes[std::size_t(i)].at), Colour(step.probes[std::size_t(i)].black));
    return probes.join(ListSeparator());
}

} // namespace

QString RuleKey(TraceRule rule)
{
    return rule == TraceRule::Moore ? QStringLiteral("moore") : QStringLiteral("first-return");
}

QString StepsText(const TraceSteps& s)
{
    QString t;
    if (s.given)
        t += Words::tr("Along an outline found with every other, from its start %1: each sweep begins after the "
                       "pixel it came from, the first after the outline's last pixel\n")
                 .arg(At(s.scanTo));
    else
        t += Words::tr("Scan: down from %1 to %2, %3\n")
                 .arg(At(s.scanFrom), At(s.scanTo),
                      s.scanFound ? Words::tr("the first black pixel") : Words::tr("past the bottom: no black pixel"));
    // A given outline gets no entry rule: this branch is empty and keeps the ones after it from
    // being tried.
    if (s.given) {
    } else if (!s.headingTests.empty()) {
        t += Words::tr("Heading: axis codes in turn, black ahead and background on the right-hand side\n");
        for (const HeadingTest& h : s.headingTests) {
            // Both conditions must hold: black ahead with black on the right as well is written as
            // "no".
            const bool taken = h.black && !h.rightBlack;
            // Each arg call fills the lowest-numbered markers still left, so the calls must keep
            // this order: code, then name, place and colour, then the right-hand code, then its
            // place, colour and outcome.
            t += Words::tr("  %1 %2: %3 %4; right %5 %6 %7%8\n")
                     .arg(h.code)
                     .arg(Words::tr(kNames[h.code]), At(h.at), Colour(h.black))
                     .arg(RightOf(h.code))
                     .arg(At(h.right), Colour(h.rightBlack),
                          taken ? Words::tr(": heading %1").arg(h.code) : Words::tr(": no"));
        }
    } else if (s.connectivity == Connectivity::Four && s.scanFound) {
        // A negative dir means that no background side neighbour was found. Otherwise, with dir 1
        // the first sweep begins at (1 + 3) mod 4 = 0.
        t += s.dir < 0 ? Words::tr("Four neighbours: no side neighbour is background: the start is inside a shape\n")
                       : Words::tr("Four neighbours: dir %1, from the first background side neighbour in the order "
                                   "up, left, down, right; each sweep begins at (dir + 3) mod 4 and dir becomes the "
                                   "move taken\n")
                             .arg(s.dir);
    } else if (s.rule == TraceRule::Moore && s.scanFound) {
        t += Words::tr("Entered from the background pixel above; the first sweep tests the seven after it\n");
    }
    if (!s.steps.empty())
        t += Words::tr("Steps (where it stood, its heading: the neighbours tested in order, and the code taken):\n");
    // The digits of the highest step number, to line the steps up: with 120 steps the width is 3,
    // and step 7 is padded with two spaces.
    const int width = int(QString::number(s.steps.size()).size());
    for (std::size_t i = 0; i < s.steps.size(); ++i) {
        const TraceStep& step = s.steps[i];
        t += Words::tr("  %1  %2 heading %3: %4 -> %5\n")
                 .arg(i + 1, width)
                 .arg(At(step.at), HeadingWord(step.heading), Sweep(step))
                 .arg(step.took);
    }
    // The last sweep found a move that is not part of the code, so blanks of the same width stand
    // in place of a step number.
    if (s.closing)
        t += Words::tr("  %1  %2 heading %3: %4 -> %5, not stored\n")
                 .arg(QString(width, u' '), At(s.closing->at), HeadingWord(s.closing->heading), Sweep(*s.closing),
                      s.closing->took < 0 ? Words::tr("none") : QString::number(s.closing->took));
    // Without a black pixel there was no trace to end, and the scan line has already said so.
    if (s.scanFound)
        t += Words::tr("Ended: ") + EndingText(s) + u'\n';
    return t;
}

// Sets its three keys and leaves the object's others alone. The lists are written even when empty,
// and the closing sweep is not among the steps.
void AddStepsJson(QJsonObject& o, const TraceSteps& s)
{
    o[u"scan"] = QJsonObject{{u"from"_s, QJsonArray{s.scanFrom.x(), s.scanFrom.y()}},
                             {u"to"_s, QJsonArray{s.scanTo.x(), s.scanTo.y()}}};
    QJsonArray tests;
    // The values are told apart by position alone: code, x, y, black ahead, black on the right. A
    // change of order breaks whoever reads them.
    for (const HeadingTest& h : s.headingTests)
        tests.append(QJsonArray{h.code, h.at.x(), h.at.y(), h.black, h.rightBlack});
    o[u"heading_tests"] = tests;
    QJsonArray steps;
    for (const TraceStep& step : s.steps) {
        QJsonArray probes;
        for (int i = 0; i < step.probeCount; ++i) {
            const Probe& p = step.probes[std::size_t(i)];
            probes.append(QJsonArray{p.code, p.at.x(), p.at.y(), p.black});
        }
        // A missing heading becomes null, so that a reader cannot take a negative number for a
        // direction. Both arms are wrapped because the conditional needs one common type.
        steps.append(
            QJsonObject{{u"at"_s, QJsonArray{step.at.x(), step.at.y()}},
                        {u"heading"_s, step.heading < 0 ? QJsonValue(QJsonValue::Null) : QJsonValue(step.heading)},
                        {u"probes"_s, probes},
                        {u"took"_s, step.took}});
    }
    o[u"steps"] = steps;
}

// Step 0 and anything below it describe how the trace was entered; a k beyond the last step shows
// the last one.
QString StepLine(const TraceSteps& s, int k, QPoint origin)
{
    const int n = int(s.steps.size());
    if (k <= 0 && s.given)
        return Words::tr("Step 0 of %1: on the outline's start %2, to be swept from its last pixel")
            .arg(n)
            .arg(AtFrom(origin, s.scanTo));
    if (k <= 0) {
        QString line = Words::tr("Step 0 of %1: the scan from %2 down to %3")
                           .arg(n)
                           .arg(AtFrom(origin, s.scanFrom), AtFrom(origin, s.scanTo));
        // At most one of these is added, and a heading comes before the others.
        if (s.heading >= 0)
            line += Words::tr(", heading %1").arg(s.heading);
        else if (s.connectivity == Connectivity::Four && s.dir >= 0)
            line += Words::tr(", dir %1").arg(s.dir);
        else if (s.rule == TraceRule::Moore && s.scanFound)
            line += Words::tr(", entered from the background above");
        return line;
    }
    // Steps count from 1 and the vector from 0: with 5 steps, k = 9 is cut to 5 and reads index 4.
    const TraceStep& step = s.steps[std::size_t(std::min(k, n) - 1)];
    QStringList tested;
    for (int i = 0; i < step.probeCount; ++i)
        tested += QStringLiteral("%1 %2")
                      .arg(step.probes[std::size_t(i)].code)
                      .arg(Colour(step.probes[std::size_t(i)].black));
    return Words::tr("Step %1 of %2: at %3, heading %4, took code %5\ntested %6")
        .arg(std::min(k, n))
        .arg(n)
        .arg(AtFrom(origin, step.at), HeadingWord(step.heading))
        .arg(step.took)
        .arg(tested.join(ListSeparator()));
}

// Leaves out both the code taken and the neighbours tested, so that the answer is not on show.
// Step 0 asks nothing and gets the plain step line.
QString StepQuestion(const TraceSteps& s, int k, QPoint origin)
{
    const int n = int(s.steps.size());
    if (k <= 0 || n == 0)
        return StepLine(s, k, origin);
    const TraceStep& step = s.steps[std::size_t(std::min(k, n) - 1)];
    if (s.connectivity == Connectivity::Four)
        return Words::tr("Step %1 of %2: at %3, heading %4.\nWhich code does the sweep take? Press 0 to 3, or click a "
                         "neighbour.")
            .arg(std::min(k, n))
            .arg(n)
            .arg(AtFrom(origin, step.at), HeadingWord(step.heading));
    return Words::tr("Step %1 of %2: at %3, heading %4.\nWhich code does the sweep take? Press 0 to 7, or click a "
                     "neighbour.")
        .arg(std::min(k, n))
        .arg(n)
        .arg(AtFrom(origin, step.at), HeadingWord(step.heading));
}

QString EndingText(const TraceSteps& s, QPoint origin)
{
    const int n = int(s.steps.size());
    const QPoint start = s.scanTo;
    // Tested before the switch, so that for such a start the recorded ending is not looked at.
    if (s.connectivity == Connectivity::Four && s.dir < 0)
        return Words::tr("no side neighbour of %1 is background: it is inside a shape").arg(AtFrom(origin, start));
    switch (s.ended) {
    case TraceEnd::Start:
        // Four neighbours are dealt with before the rule is read, so the rule has no say in their
        // wording.
        if (s.connectivity == Connectivity::Four) {
            if (n == 0)
                return Words::tr("no side neighbour is black: a lone pixel, an outline of 0 codes");
            return Words::tr("back on the start pixel %1, the sweep found code %2, the move to the second pixel "
                             "again: the outline is closed, and that move is not stored")
                .arg(AtFrom(origin, start))
                .arg(s.closing ? s.closing->took : -1);
        }
        if (s.rule == TraceRule::Moore) {
            if (n == 0)
                return Words::tr("no black neighbour: a lone pixel");
            return Words::tr("back on the start pixel %1, the sweep found code %2, the first move again: the "
                             "outline is closed, and that move is not stored (Jacob's stopping criterion)")
                .arg(AtFrom(origin, start))
                .arg(s.closing ? s.closing->took : -1);
        }
        if (n == 0)
            return Words::tr("no heading from the start pixel %1: a lone pixel, one that touches others only at its "
                             "corners, or one inside a solid area")
                .arg(AtFrom(origin, start));
        {
            // The braces give this string a scope of its own: without them the case labels below
            // would jump over its initialisation, which C++ does not allow.
            QString why = Words::tr("step %1 re-entered the start pixel %2; the window's rule stops at the first "
                                    "return, whatever heading it comes back with, so an outline that passes its start "
                                    "pixel twice is stored only in part")
                              .arg(n)
                              .arg(AtFrom(origin, start));
            // The first sweep begins behind the start pixel on the right; black
            // there, the trace steps off the outline at once.
            if (n > 0 && s.steps.front().probeCount == 1)
                why += Words::tr(". Here the first sweep began behind the start pixel on the right (code %1), found "
                                 "that pixel black and stepped off the outline at once")
                           .arg(s.steps.front().took);
            return why;
        }
    case TraceEnd::Limit:
        return Words::tr("stopped after %1 codes, the most it keeps").arg(n);
    case TraceEnd::Left:
        // Names the pixel the refused move would have reached, worked out from the closing sweep.
        // A negative code is raised to 0 there, so that the neighbour is asked for with a real
        // direction.
        return Words::tr("the move found, code %1 to %2, leaves the searched area; it is not stored")
            .arg(s.closing ? s.closing->took : -1)
            .arg(AtFrom(origin,
                        s.closing ? Neighbour(s.closing->at, std::max(s.closing->took, 0), s.connectivity) : QPoint()));
    case TraceEnd::Lost:
        return Words::tr("no black neighbour to go on to");
    }
    // Reached only by a value outside the cases above, which gives an empty text.
    return {};
}

} // namespace lunaqir
