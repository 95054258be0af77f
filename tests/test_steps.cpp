// The steps of a trace: every neighbour each sweep tests and the one it
// takes, worked by hand on small shapes, under the window's rule and the
// textbook's; recording changes nothing of the trace; `lunaqir trace --steps`
// prints them.
#include "trace/boundary_tracer.h"
#include "cli/exit_status.h"
#include "cli/trace_command.h"
#include "trace/direction.h"
#include "tests/pictures.h"
#include "tests/surface.h"
#include "report/steps_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <random>

using namespace lunaqir;
using namespace Qt::StringLiterals;
using namespace lunaqir::test;

namespace {

// A sweep as "1.2.3.4#": each code tested, '.' background, '#' black.
QString Sweep(const TraceStep& step)
{
    // Every code is a single digit from 0 to 7, so adding it to '0' gives one character. The loop
    // stops at probeCount, the number of neighbours this sweep tested. A sweep that finds code 3
    // background and then code 4 black reads "3.4#".
    QString s;
    for (int i = 0; i < step.probeCount; ++i)
        s += QString(QChar(u'0' + step.probes[std::size_t(i)].code))
             + QChar(step.probes[std::size_t(i)].black ? u'#' : u'.');
    return s;
}

// Black pixels run from (1, 1) to (2, 2) with a background border. A click at (1, 0) scans down to
// the start pixel (1, 1). The eight-neighbour codes 6, 0, 2, 4 then lead down, right, up and left,
// back to it.
const QStringList kSquare = {u"...."_s, u".##."_s, u".##."_s, u"...."_s};
const QStringList kBar = {u"##.."_s, u".##."_s, u"..##"_s};
// The shape touches the picture's edges, so its expected sweeps hold only if pixels beyond the
// edge count as background. From (0, 2), "3.4.5.6.7.0#" tests (-1, 1), (-1, 2), (-1, 3), (0, 3)
// and (1, 3), all outside, before it takes (1, 2).
const QStringList kTriangle = {u"..#"_s, u"###"_s, u"###"_s};
// The outer square runs from (1, 1) to (9, 9) and the hole from (4, 4) to (6, 6). A click at (5,
// 0) therefore reaches the outer rim at (5, 1), while a click at (5, 5) in the hole scans down to
// its lower rim at (5, 7).
const QStringList kRing = {
    u"..........."_s, u".#########."_s, u".#########."_s, u".#########."_s, u".###...###."_s, u".###...###."_s,
    u".###...###."_s, u".#########."_s, u".#########."_s, u".#########."_s, u"..........."_s,
};
// Two blocks joined by a one-pixel neck: the outline passes the neck twice.
const QStringList kBowTie = {u"........."_s, u".###.###."_s, u".###.###."_s, u".#######."_s, u"........."_s};
// Black covers x 1 to 4 and y 1 to 2, so all eight pixels lie on the outline and a full trace from
// (2, 1) has eight codes.
const QStringList kRectangle = {u"......"_s, u".####."_s, u".####."_s, u"......"_s};

} // namespace

// Qt Test runs each private slot as a test, and a slot with a partner named with _data runs once
// per row of that partner's table. The class has no fields: every test builds its own canvases and
// steps, so the tests do not depend on their order.
class StepsTest : public QObject {
    Q_OBJECT
private slots:
    void workedByHand_data()
    {
        // The names and types here must match the QFETCH lines of workedByHand. The rule travels
        // as an int and is cast back to TraceRule there.
        QTest::addColumn<QStringList>("art");
        QTest::addColumn<QPoint>("click");
        QTest::addColumn<int>("rule");
        // Three characters make one test. "0##" means code 0 was tried, the pixel ahead was black
        // and so was the one on the right. A heading is accepted when it reads '#' then '.', so
        // that triple is the last one in the string.
        QTest::addColumn<QString>("headingTests"); // code, then ahead and on the right: '#' black
        QTest::addColumn<QStringList>("sweeps");
        QTest::addColumn<QString>("codes");
        const int first = int(TraceRule::FirstReturn), moore = int(TraceRule::Moore);
        // From (1, 1), code 0 fails because (1, 2) on its right is black, and codes 2 and 4 fail
        // because the pixel ahead is background. Code 6 has black (1, 2) ahead and background (0,
        // 1) on the right, so it is the heading. Each sweep starts at (heading + 5) mod 8: heading
        // 6 starts at 3, heading 0 at 5, heading 2 at 7.
        QTest::newRow("2 x 2 square") << kSquare << QPoint(1, 0) << first << "0##2.#4..6#."
                                      << QStringList{u"3.4.5.6#"_s, u"3.4.5.6.7.0#"_s, u"5.6.7.0.1.2#"_s,
                                                     u"7.0.1.2.3.4#"_s}
                                      << "6024";
        // The click lies one row above the picture, and the scan still comes down to (0, 0).
        // Heading 0 is accepted at the first test, since (1, 0) is black and (0, 1) is background.
        // The sweeps start at 5 and the outline returns along the bar's other side with codes 3,
        // 3, 4.
        QTest::newRow("diagonal bar") << kBar << QPoint(0, -1) << first << "0#."
                                      << QStringList{u"5.6.7#"_s,         u"4.5.6.7#"_s, u"4.5.6.7.0#"_s,
                                                     u"5.6.7.0.1.2.3#"_s, u"0.1.2.3#"_s, u"0.1.2.3.4#"_s}
                                      << "770334";
        // Black behind on the right: a triangle off the outline, back at the start.
        QTest::newRow("triangle") << kTriangle << QPoint(1, 0) << first << "0##2.#4#."
                                  << QStringList{u"1#"_s, u"6#"_s, u"3.4#"_s} << "164";
        // The same click as the row above goes round all seven black pixels here instead of three.
        // No heading is tested: the first sweep starts at code 3, just past the background pixel
        // above the start, which is code 2. Later sweeps start at (code taken + 5) mod 8, so after
        // 4 the next begins at 1.
        QTest::newRow("triangle, textbook")
            << kTriangle << QPoint(1, 0) << moore << ""
            << QStringList{u"3.4#"_s,         u"1.2.3.4.5.6#"_s, u"3.4.5.6.7.0#"_s,  u"5.6.7.0#"_s,
                           u"5.6.7.0.1.2#"_s, u"7.0.1.2#"_s,     u"7.0.1.2.3.4.5#"_s}
            << "4600225";
        // The hole's rim, clockwise.
        QTest::newRow("ring's hole") << kRing << QPoint(5, 5) << first << "0##2.#4#."
                                     << QStringList{u"1.2.3.4#"_s, u"1.2.3#"_s,   u"0.1.2#"_s,   u"7.0.1.2#"_s,
                                                    u"7.0.1#"_s,   u"6.7.0#"_s,   u"5.6.7.0#"_s, u"5.6.7#"_s,
                                                    u"4.5.6#"_s,   u"3.4.5.6#"_s, u"3.4.5#"_s,   u"2.3.4#"_s}
                                     << "432210076654";
    }
    void workedByHand()
    {
        QFETCH(QStringList, art);
        QFETCH(QPoint, click);
        QFETCH(int, rule);
        QFETCH(QString, headingTests);
        QFETCH(QStringList, sweeps);
        QFETCH(QString, codes);
        const Canvas canvas = SurfaceFromArt(art);
        TraceSteps steps;
        // A limit of 0 lets the trace run to its natural end, so the codes can be compared whole
        // and the ending must be TraceEnd::Start.
        const Outline outline = FollowOutline(canvas, click, 0, TraceRule(rule), &steps);
        QCOMPARE(Digits(outline.codes), codes);
        QCOMPARE(outline.ended, TraceEnd::Start);
        QString tests;
        // Flattening the heading tests into one string checks their number, order and both colours
        // in a single comparison. For the textbook rule the string must stay empty.
        for (const HeadingTest& h : steps.headingTests)
            tests += QString(QChar(u'0' + h.code)) + QChar(h.black ? u'#' : u'.') + QChar(h.rightBlack ? u'#' : u'.');
        QCOMPARE(tests, headingTests);
        QStringList seen;
        for (const TraceStep& step : steps.steps)
            seen += Sweep(step);
        QCOMPARE(seen, sweeps);
        // Each step stood where the one before led, and stored what it took.
        QPoint at = outline.start;
        // The loop walks the outline itself: it begins at the start pixel and adds each stored
        // code's offset, so a step recorded at the wrong pixel fails even when its sweep reads
        // correctly. Indexing outline.codes by step is in range because codes and sweeps have
        // already matched the row, which lists one sweep for each code.
        for (std::size_t i = 0; i < steps.steps.size(); ++i) {
            QCOMPARE(steps.steps[i].at, at);
            QCOMPARE(steps.steps[i].took, int(outline.codes[i]));
            // The first heading depends on the rule: -1, meaning none, for the textbook's, and the
            // one chosen by the heading tests for the window's. After that it is the code stored
            // by the step before.
            QCOMPARE(steps.steps[i].heading,
                     i == 0 ? (rule == int(TraceRule::Moore) ? -1 : steps.heading) : int(outline.codes[i - 1]));
            at += QPoint(DirDX[outline.codes[i]], DirDY[outline.codes[i]]);
        }
        QCOMPARE(steps.scanTo, outline.start);
    }

    void textbookRuleBesideTheWindows()
    {
        // The neck is passed twice: the window's rule stops at the first
        // return and stores one block, the textbook's goes round both.
        const Canvas bow = SurfaceFromArt(kBowTie);
        // The scan from (4, 0) lands on the neck at (4, 3). The window's rule starts with heading
        // 0, goes round the right-hand block and is back after nine codes. The textbook sweep
        // starts at 3 and meets (3, 2) first, so it goes round the left-hand block, passes the
        // neck after nine codes and then goes round the right-hand one.
        const Outline part = FollowOutline(bow, QPoint(4, 0), 0);
        TraceSteps steps;
        const Outline whole = FollowOutline(bow, QPoint(4, 0), 0, TraceRule::Moore, &steps);
        QCOMPARE(part.start, QPoint(4, 3));
        QCOMPARE(Digits(part.codes), QStringLiteral("000224465"));
        QCOMPARE(Digits(whole.codes), QStringLiteral("324466000000224465"));
        // It passed the start pixel on the way, and went on.
        int passes = 0;
        // Adding the comparison counts the steps that stood on the start pixel: the first step,
        // and the tenth, after nine codes. The final arrival is held in closing and not in steps,
        // so the count is 2 and not 3.
        for (const TraceStep& step : steps.steps)
            passes += step.at == whole.start;
        QCOMPARE(passes, 2);
        // The closing sweep stands on the start pixel and finds code 3 again, the first move of
        // the outline. That repeated move is what ends the trace. On the earlier pass the sweep
        // took 0 instead, so the trace went on. closing is tested first because it may be unset.
        QVERIFY(steps.closing && steps.closing->at == whole.start && steps.closing->took == 3);
        QVERIFY(EndingText(steps).contains(QStringLiteral("Jacob")));
        // On a plain rectangle both rules give the same codes.
        const Canvas rectangle = SurfaceFromArt(kRectangle);
        QCOMPARE(Digits(FollowOutline(rectangle, QPoint(2, 0), 0, TraceRule::Moore).codes),
                 Digits(FollowOutline(rectangle, QPoint(2, 0), 0).codes));
        // A click on black enters from the heading rule's background side;
        // with no heading, nothing is traced.
        const Outline onBlack = FollowOutline(rectangle, QPoint(2, 1), 0, TraceRule::Moore);
        QCOMPARE(Digits(onBlack.codes), Digits(FollowOutline(rectangle, QPoint(2, 1), 0).codes));
        const Canvas solid = SurfaceFromArt({"#####", "#####", "#####"});
        QCOMPARE(FollowOutline(solid, QPoint(2, 1), 0, TraceRule::Moore).found, Outline::Found::NoHeading);
        // A lone pixel is an outline of 0 codes, from above or clicked on.
        for (const QPoint click : {QPoint(1, 0), QPoint(1, 1)}) {
            // An empty code list does not by itself mean that nothing was found. Here found is
            // Traced and the ending is Start with no codes at all, so callers must read found to
            // tell this case from NoHeading.
            TraceSteps lone;
            const Outline dot = FollowOutline(SurfaceFromArt({"...", ".#.", "..."}), click, 0, TraceRule::Moore, &lone);
            QCOMPARE(dot.found, Outline::Found::Traced);
            QVERIFY(dot.codes.empty());
            QCOMPARE(dot.ended, TraceEnd::Start);
            QCOMPARE(EndingText(lone), QStringLiteral("no black neighbour: a lone pixel"));
        }
    }

    // Four neighbours: at most four probes a step, from (dir + 3) mod 4; the
    // heading is the move before, none at first; back on the start, the move
    // to the second pixel found again ends it, not stored.
    void fourNeighboursWorkedByHand()
    {
        // Codes here run 0 right, 1 up, 2 left, 3 down, unlike the eight-neighbour codes. The
        // starting dir is 3, so the first sweep begins at (3 + 3) mod 4 = 2. The move 3 then makes
        // the second sweep begin at 2 again, and the move 0 makes the third begin at 3.
        TraceSteps steps;
        const Outline o = FollowOutline(SurfaceFromArt(kSquare), QPoint(1, 0), 0, Connectivity::Four, &steps);
        QCOMPARE(Digits(o.codes), QStringLiteral("3012"));
        QCOMPARE(steps.connectivity, Connectivity::Four);
        QCOMPARE(steps.dir, 3);
        QVERIFY(steps.headingTests.empty());
        QStringList seen;
        QList<int> headings;
        for (const TraceStep& step : steps.steps) {
            seen += Sweep(step);
            headings += step.heading;
        }
        // The extra parentheses keep the commas inside the braces from being read by the
        // preprocessor as further arguments of QCOMPARE.
        QCOMPARE(seen, (QStringList{u"2.3#"_s, u"2.3.0#"_s, u"3.0.1#"_s, u"0.1.2#"_s}));
        QCOMPARE(headings, (QList<int>{-1, 3, 0, 1}));
        QVERIFY(steps.closing);
        // The last stored move, 2, makes the closing sweep begin at 1. It passes 1 and 2 as
        // background and finds 3, the same code as the first move, so the outline keeps four codes
        // and not five.
        QCOMPARE(steps.closing->at, QPoint(1, 1));
        QCOMPARE(Sweep(*steps.closing), QStringLiteral("1.2.3#"));

        const QString text = StepsText(steps);
        QVERIFY2(text.contains(u"Four neighbours: dir 3, from the first background side neighbour in the order up, "
                               "left, down, right"_s),
                 qPrintable(text));
        QVERIFY2(text.contains(u"  1  (1, 1) heading none: 2 (0, 1) background, 3 (1, 2) black -> 3\n"_s),
                 qPrintable(text));
        QVERIFY2(text.endsWith(u"Ended: back on the start pixel (1, 1), the sweep found code 3, the move to the second "
                               "pixel again: the outline is closed, and that move is not stored\n"_s),
                 qPrintable(text));
        // Step 0 is the scan down from the click, so the four recorded moves are numbered from 1
        // and the total shown is 4.
        QCOMPARE(StepLine(steps, 0), QStringLiteral("Step 0 of 4: the scan from (1, 0) down to (1, 1), dir 3"));
        QVERIFY(StepQuestion(steps, 2).contains(u"Press 0 to 3"_s));
    }

    void fourNeighboursEndingsSayWhy_data()
    {
        QTest::addColumn<QStringList>("art");
        QTest::addColumn<QPoint>("click");
        QTest::addColumn<QString>("said");
        // Both rows give an outline without codes, for opposite reasons: the first pixel has no
        // black side neighbour, the second has no background one. The message has to tell them
        // apart.
        QTest::newRow("a lone pixel") << QStringList{u"..."_s, u".#."_s, u"..."_s} << QPoint(1, 0)
                                      << "no side neighbour is black: a lone pixel, an outline of 0 codes";
        QTest::newRow("inside a shape") << QStringList{u"###"_s, u"###"_s, u"###"_s} << QPoint(1, 1)
                                        << "no side neighbour of (1, 1) is background: it is inside a shape";
    }
    void fourNeighboursEndingsSayWhy()
    {
        QFETCH(QStringList, art);
        QFETCH(QPoint, click);
        QFETCH(QString, said);
        TraceSteps steps;
        FollowOutline(SurfaceFromArt(art), click, 0, Connectivity::Four, &steps);
        QCOMPARE(EndingText(steps), said);
        QVERIFY2(StepsText(steps).endsWith(u"Ended: "_s + said + u'\n'), qPrintable(StepsText(steps)));
    }

    void fourNeighbourStepsOnTheCommandLine()
    {
        QTemporaryDir dir;
        const QString path =
            WriteFile(QDir(dir.path()), QStringLiteral("ring.png"), Encoded(PictureFromArt(kRing), "png"));
        QString out, err;
        QTextStream o(&out), e(&err);
        const int status = RunTrace(QStringList{u"lunaqir"_s, u"trace"_s, path, u"5"_s, u"0"_s, u"--steps"_s,
                                                u"--json"_s, u"--connectivity"_s, u"4"_s},
                                    o, e);
        o.flush();
        QCOMPARE(status, kTraced);
        const QJsonObject json = QJsonDocument::fromJson(out.toUtf8()).object();
        QCOMPARE(json[u"connectivity"].toInt(), 4);
        QCOMPARE(json[u"heading_tests"].toArray(), QJsonArray());
        const QString codes = json[u"codes"].toString();
        const QJsonArray steps = json[u"steps"].toArray();
        QCOMPARE(steps.size(), codes.size());
        QCOMPARE(codes.size(), 32); // the 9 x 9 square's rim
        // Each step must agree with the codes string on both sides: its heading is the code before
        // it, and its took and the code of its last probe are the code at its own place. The first
        // heading must be null, not 0, because 0 is a real direction. The default of -1 makes a
        // missing heading fail as well.
        for (qsizetype i = 0; i < steps.size(); ++i) {
            const QJsonObject step = steps[i].toObject();
            const QByteArray where = "step " + QByteArray::number(i + 1);
            QVERIFY2(i == 0 ? step[u"heading"].isNull() : step[u"heading"].toInt(-1) == codes[i - 1].digitValue(),
                     where);
            const QJsonArray probes = step[u"probes"].toArray();
            QVERIFY2(probes.size() >= 1 && probes.size() <= 4, where);
            QVERIFY2(step[u"took"].toInt() == codes[i].digitValue(), where);
            QVERIFY2(probes.last().toArray()[0].toInt() == codes[i].digitValue(), where);
        }
    }

    // What the last step says of the end, in each way a trace can stop.
    void theEndSaysWhy_data()
    {
        QTest::addColumn<QStringList>("art");
        QTest::addColumn<QPoint>("click");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("said");
        const QStringList solid{u"#####"_s, u"#####"_s, u"#####"_s};
        // The texts are prefixes, since the test compares with startsWith; whatever EndingText
        // adds after them is left unchecked. The rectangle closes after eight codes, so the last
        // row's limit of 3 stops it well before it is back at the start.
        QTest::newRow("back at the start") << kRectangle << QPoint(2, 0) << 0 << int(TraceRule::FirstReturn)
                                           << "step 8 re-entered the start pixel (2, 1)";
        QTest::newRow("no heading, window's rule") << solid << QPoint(2, 1) << 0 << int(TraceRule::FirstReturn)
                                                   << "no heading from the start pixel (2, 1): a lone pixel";
        QTest::newRow("a lone pixel, textbook") << QStringList{u"..."_s, u".#."_s, u"..."_s} << QPoint(1, 0) << 0
                                                << int(TraceRule::Moore) << "no black neighbour: a lone pixel";
        QTest::newRow("limit") << kRectangle << QPoint(2, 0) << 3 << int(TraceRule::FirstReturn)
                               << "stopped after 3 codes, the most it keeps";
    }
    void theEndSaysWhy()
    {
        QFETCH(QStringList, art);
        QFETCH(QPoint, click);
        QFETCH(int, limit);
        QFETCH(int, rule);
        QFETCH(QString, said);
        TraceSteps steps;
        FollowOutline(SurfaceFromArt(art), click, limit, TraceRule(rule), &steps);
        QVERIFY2(EndingText(steps).startsWith(said), qPrintable(EndingText(steps)));
    }

    // A limit shorter than the outline stops either rule after exactly that
    // many codes, the first of the whole outline, and the steps say why.
    void theLimitStopsEitherRule_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<int>("limit");
        // The two loops add six rows. A limit of 8 is one short of the window rule's nine codes,
        // and the row after the loops is one short of the textbook's eighteen, so both rules are
        // stopped right before the code that would bring them back to the start.
        for (const TraceRule rule : {TraceRule::FirstReturn, TraceRule::Moore})
            for (const int limit : {1, 5, 8}) // the window's rule stores 9 codes here, the textbook's 18
                QTest::addRow("%s, %d", qPrintable(RuleKey(rule)), limit) << int(rule) << limit;
        QTest::newRow("moore, one short") << int(TraceRule::Moore) << 17;
    }
    void theLimitStopsEitherRule()
    {
        QFETCH(int, rule);
        QFETCH(int, limit);
        const Canvas bow = SurfaceFromArt(kBowTie);
        const Outline whole = FollowOutline(bow, QPoint(4, 0), 0, TraceRule(rule));
        // The limit must be shorter than the outline, or the trace would not be cut and the checks
        // below would test nothing. With a limit of 5 the kept codes are "00022" for the window's
        // rule and "32446" for the textbook's.
        QVERIFY(int(whole.codes.size()) > limit);
        TraceSteps steps;
        const Outline cut = FollowOutline(bow, QPoint(4, 0), limit, TraceRule(rule), &steps);
        QCOMPARE(int(cut.codes.size()), limit);
        QCOMPARE(Digits(cut.codes), Digits(whole.codes).left(limit));
        QCOMPARE(cut.ended, TraceEnd::Limit);
        QCOMPARE(int(steps.steps.size()), limit);
        const QString said = QStringLiteral("stopped after %1 codes, the most it keeps").arg(limit);
        QVERIFY2(EndingText(steps).startsWith(said), qPrintable(EndingText(steps)));
        QVERIFY2(StepsText(steps).endsWith(QStringLiteral("Ended: ") + said + u'\n'), qPrintable(StepsText(steps)));
        // The quiet search stops alike.
        const Outline quiet = FollowOutline(bow, QPoint(4, 0), limit, TraceRule(rule));
        QCOMPARE(Digits(quiet.codes), Digits(cut.codes));
        QCOMPARE(quiet.ended, TraceEnd::Limit);
    }

    // In --steps --json every step's heading is the code the step before
    // took, 0 as much as any; only the textbook rule's first step has none.
    void everyHeadingIsTheCodeBefore_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("codes");
        QTest::newRow("first-return") << "first-return"
                                      << "000224465";
        QTest::newRow("moore") << "moore"
                               << "324466000000224465";
    }
    void everyHeadingIsTheCodeBefore()
    {
        QFETCH(QString, rule);
        QFETCH(QString, codes);
        QTemporaryDir dir;
        const QString path =
            WriteFile(QDir(dir.path()), QStringLiteral("bow.png"), Encoded(PictureFromArt(kBowTie), "png"));
        QString out, err;
        QTextStream o(&out), e(&err);
        const int status = RunTrace(
            QStringList{u"lunaqir"_s, u"trace"_s, path, u"4"_s, u"0"_s, u"--steps"_s, u"--json"_s, u"--rule"_s, rule},
            o, e);
        o.flush();
        QCOMPARE(status, kTraced);
        const QJsonObject json = QJsonDocument::fromJson(out.toUtf8()).object();
        QCOMPARE(json[u"codes"].toString(), codes);
        // The outline must contain moves with code 0, because a heading of 0 written as null or
        // left out is the mistake this test looks for. The two rows have three and six of them.
        QVERIFY(codes.count(u'0') >= 3);
        const QJsonArray steps = json[u"steps"].toArray();
        QCOMPARE(steps.size(), codes.size());
        const QJsonValue first = steps[0].toObject()[u"heading"];
        if (rule == u"moore"_s) {
            QVERIFY(first.isNull());
        } else {
            // The heading the rule chose: its last test, black ahead.
            const QJsonArray tests = json[u"heading_tests"].toArray();
            QVERIFY(!tests.isEmpty());
            QVERIFY2(first.isDouble(), "step 1");
            QCOMPARE(first.toInt(), tests.last().toArray()[0].toInt());
        }
        for (qsizetype i = 1; i < steps.size(); ++i) {
            const QJsonValue heading = steps[i].toObject()[u"heading"];
            const QByteArray where = "step " + QByteArray::number(i + 1);
            // isDouble rules out null and absent values before the numbers are compared. Without
            // it, toInt would turn a missing heading into 0, which would match a step that really
            // took 0.
            QVERIFY2(heading.isDouble(), where);
            QVERIFY2(heading.toInt() == steps[i - 1].toObject()[u"took"].toInt(-1), where);
            QVERIFY2(steps[i - 1].toObject()[u"took"].toInt(-1) == codes[i - 1].digitValue(), where);
        }
    }

    // Recording every decision changes nothing of the trace, and each step
    // is a sweep: background, background, ..., the black one taken.
    void recordingChangesNothing()
    {
        // The fixed seed makes std::mt19937 yield the same sequence on each run, so a round number
        // in a failure message leads back to the same picture. Sides run from 4 to 23 pixels and
        // about 55 in 100 pixels are black, which gives ragged shapes, holes and lone pixels.
        std::mt19937 rng(11);
        for (int round = 0; round < 300; ++round) {
            const int w = 4 + int(rng() % 20), h = 4 + int(rng() % 20);
            QStringList art;
            for (int y = 0; y < h; ++y) {
                QString row;
                for (int x = 0; x < w; ++x)
                    row += rng() % 100 < 55 ? u'#' : u'.';
                art += row;
            }
            const Canvas canvas = SurfaceFromArt(art);
            // The click lies in a random column one row above the picture, so the scan enters from
            // outside. A column without black is possible and is no special case: both traces must
            // then still agree.
            const QPoint click(int(rng() % unsigned(w)), -1);
            for (TraceRule rule : {TraceRule::FirstReturn, TraceRule::Moore}) {
                TraceSteps steps;
                const Outline quiet = FollowOutline(canvas, click, 1000, rule);
                const Outline recorded = FollowOutline(canvas, click, 1000, rule, &steps);
                const QByteArray where = "round " + QByteArray::number(round);
                QVERIFY2(quiet.codes == recorded.codes && quiet.start == recorded.start && quiet.found == recorded.found
                             && quiet.ended == recorded.ended,
                         where);
                QVERIFY2(steps.steps.size() == recorded.codes.size(), where);
                for (const TraceStep& step : steps.steps) {
                    // The count is tested first so that probeCount - 1 cannot fall below zero.
                    // QVERIFY2 leaves the test when it fails, so the checks below can rely on at
                    // least one probe, with the black one last.
                    QVERIFY2(step.probeCount >= 1 && step.probes[step.probeCount - 1u].black, where);
                    QVERIFY2(step.took == step.probes[step.probeCount - 1u].code, where);
                    for (int i = 0; i + 1 < step.probeCount; ++i)
                        QVERIFY2(!step.probes[std::size_t(i)].black, where);
                    for (int i = 1; i < step.probeCount; ++i)
                        QVERIFY2(step.probes[std::size_t(i)].code == (step.probes[std::size_t(i - 1)].code + 1) % 8,
                                 where);
                }
            }
        }
    }

    // The window's search records the same decisions as the search without
    // a window, and draws the same.
    void theWindowsSearchRecordsAlike()
    {
        Canvas drawn = SurfaceFromArt(kRing, 60, 60);
        // The copy is taken before the trace because TraceBoundary draws on the canvas it is
        // given. The search without a window and the later run without recording both need the
        // picture as it was.
        const Canvas plain = drawn;
        TraceState state;
        state.ClickX = 5;
        state.ClickY = 0;
        TraceSteps window, alone;
        QVERIFY(TraceBoundary(drawn, state, &window));
        FollowOutline(plain, QPoint(5, 0), kChainCapacity, TraceRule::FirstReturn, &alone);
        // The sizes are compared first, so indexing alone.steps by a window step stays in range.
        QCOMPARE(window.steps.size(), alone.steps.size());
        for (std::size_t i = 0; i < window.steps.size(); ++i)
            QCOMPARE(Sweep(window.steps[i]), Sweep(alone.steps[i]));
        QCOMPARE(window.heading, alone.heading);
        // A fresh copy and a fresh state with the same click repeat the window's trace without a
        // TraceSteps. Equal images show that recording leaves the drawing unchanged.
        Canvas quiet = plain;
        TraceState again;
        again.ClickX = 5;
        again.ClickY = 0;
        TraceBoundary(quiet, again);
        QCOMPARE(quiet.Image(), drawn.Image());
    }

    void commandLinePrintsTheSteps()
    {
        QTemporaryDir dir;
        const QString path =
            WriteFile(QDir(dir.path()), QStringLiteral("triangle.png"), Encoded(PictureFromArt(kTriangle), "png"));
        // Runs the trace command on the triangle with the click (1, 0) and the extra options,
        // returns what it wrote to out and hands the exit status back through the pointer. Text
        // written to err is dropped.
        auto run = [&](const QStringList& extra, int* status) {
            QString out, err;
            QTextStream o(&out), e(&err);
            *status = RunTrace(QStringList{u"lunaqir"_s, u"trace"_s, path, u"1"_s, u"0"_s} + extra, o, e);
            o.flush();
            return out;
        };
        int status = -1;
        const QString text = run(QStringList{u"--steps"_s}, &status);
        QCOMPARE(status, kTraced);
        QVERIFY2(text.contains(QStringLiteral("  1  (1, 1) heading 4: 1 (2, 0) black -> 1\n")), qPrintable(text));
        // This line is the third heading test, the one that succeeds: (0, 1) to the west is black
        // and (1, 0) on its right is background. Heading 4 then makes the first sweep start at (4
        // + 5) mod 8 = 1, which is black at once, as the step line above shows.
        QVERIFY2(text.contains(QStringLiteral("  4 west: (0, 1) black; right 2 (1, 0) background: heading 4\n")),
                 qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("Rule:")));

        const QJsonObject o =
            QJsonDocument::fromJson(
                run(QStringList{u"--steps"_s, u"--json"_s, u"--rule"_s, u"moore"_s}, &status).toUtf8())
                .object();
        QCOMPARE(status, kTraced);
        QCOMPARE(o[u"rule"].toString(), QStringLiteral("moore"));
        QCOMPARE(o[u"codes"].toString(), QStringLiteral("4600225"));
        QCOMPARE(o[u"scan"].toObject()[u"from"].toArray(), (QJsonArray{1, 0}));
        QCOMPARE(o[u"scan"].toObject()[u"to"].toArray(), (QJsonArray{1, 1}));
        QCOMPARE(o[u"heading_tests"].toArray(), QJsonArray());
        const QJsonArray steps = o[u"steps"].toArray();
        QCOMPARE(steps.size(), 7);
        QVERIFY(steps[0].toObject()[u"heading"].isNull());
        QCOMPARE(steps[0].toObject()[u"at"].toArray(), (QJsonArray{1, 1}));
        // A probe is written as code, x, y and whether it is black. From (1, 1), code 3 is (0, 0),
        // background, and code 4 is (0, 1), black and taken.
        QCOMPARE(steps[0].toObject()[u"probes"].toArray(),
                 (QJsonArray{QJsonArray{3, 0, 0, false}, QJsonArray{4, 0, 1, true}}));
        for (int i = 0; i < steps.size(); ++i)
            QCOMPARE(steps[i].toObject()[u"took"].toInt(), o[u"codes"].toString()[i].digitValue());
        QCOMPARE(steps[1].toObject()[u"heading"].toInt(), 4);

        const QJsonObject plain =
            QJsonDocument::fromJson(run(QStringList{u"--json"_s, u"--steps"_s}, &status).toUtf8()).object();
        // Without --rule the JSON has no rule key, just as the text has no "Rule:" line, so a
        // reader must take its absence as the window's rule. A heading test has five entries:
        // code, x and y of the pixel ahead, its blackness, and that of the pixel on the right.
        QVERIFY(!plain.contains(QStringLiteral("rule")));
        QCOMPARE(plain[u"heading_tests"].toArray()[2].toArray(), (QJsonArray{4, 0, 1, true, false}));
        // An unknown rule name must fail as bad usage before anything is printed to out, so a
        // script never receives half a trace.
        QCOMPARE(run(QStringList{u"--rule"_s, u"sideways"_s}, &status), QString());
        QCOMPARE(status, kBadUsage);
    }
};

// QTEST_MAIN supplies main, which runs the slots. The .moc include below is needed because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(StepsTest)
#include "test_steps.moc"
