// One press of "Vatremo" without a window: the box, the report, the
// markers, the report panel's line and both rules' records.
#include "tests/pictures.h"
#include "tests/surface.h"
#include "trace/chain_code.h"
#include "trace/magnified.h"
#include "ui/report_panel.h"
#include "ui/search_lesson.h"

#include <QtTest>

using namespace lunaqir;
using namespace lunaqir::test;

// Feeds small pictures drawn from rows of text to RunSearchLesson and checks what one press gives
// back: the message, status, report, markers and recorded steps, and also the canvas and trace
// state, which the call changes in place. A slot whose name ends in _data fills a table, and Qt
// Test runs the slot of the same name once per row, where QFETCH takes each value by column name
// and type. The last test has no table and sets a picture on the canvas instead.
class SearchLessonTest : public QObject {
    Q_OBJECT
private slots:
    // A teacher's choice of rule for the searches: the box, the stored codes
    // (the ant's), the drawing and the report follow it and name it.
    void searchesTraceByTheChosenRule_data()
    {
        QTest::addColumn<QStringList>("art");
        // The choice travels as a plain index. TracingChoiceIndex makes it from a connectivity or
        // a rule, and TracingChoice turns it back where the search is run.
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored"); // as eight-neighbour codes
        QTest::addColumn<QString>("named");
        // The empty first row keeps the click at y 0 above the shape. From the start (4, 1) the
        // codes 6024 go down, right, up and left, back to (4, 1).
        const QStringList square{QString(), QStringLiteral("    ##"), QStringLiteral("    ##")};
        // The scan down column 4 meets black at (4, 2). From there 4600225 goes left, down, right
        // twice, up twice and down-left to the start, seven codes round the whole shape.
        const QStringList triangle{QString(), QStringLiteral("   ..#"), QStringLiteral("   ###"),
                                   QStringLiteral("   ###")};
        QTest::newRow("four neighbours, a square")
            << square << TracingChoiceIndex(Connectivity::Four) << QStringLiteral("The length of chain codes : 4")
            << QStringLiteral("6024") << QStringLiteral("Neighbours: four");
        // With four neighbours a lone pixel still gets a box, with length 0 and no codes. The
        // default choice gives it a status and no box, as the other table shows.
        QTest::newRow("four neighbours, a lone pixel: 0")
            << QStringList{QString(), QStringLiteral("    #")} << TracingChoiceIndex(Connectivity::Four)
            << QStringLiteral("The length of chain codes : 0") << QString() << QStringLiteral("Neighbours: four");
        QTest::newRow("the textbook rule, the triangle whole")
            << triangle << TracingChoiceIndex(TraceRule::Moore) << QStringLiteral("The length of chain codes : 7")
            << QStringLiteral("4600225") << QStringLiteral("Rule: textbook");
        QTest::newRow("the window's rule, with the four-neighbour path")
            << square << TracingChoiceIndex(TraceRule::FirstReturn) << QStringLiteral("The length of chain codes : 4")
            << QStringLiteral("6024") << QStringLiteral("Four-connected path");
    }
    void searchesTraceByTheChosenRule()
    {
        QFETCH(QStringList, art);
        QFETCH(int, choice);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        QFETCH(QString, named);
        Canvas canvas = SurfaceFromArt(art, 300, 200);
        TraceState trace;
        trace.ClickX = 4; // every shape above has a black pixel in column 4
        trace.ClickY = 0;
        const SearchLesson lesson = RunSearchLesson(canvas, trace, Markers{}, TracingChoice(choice));
        QCOMPARE(lesson.message.value_or(QString()), message);
        QCOMPARE(Digits(trace), stored);
        QVERIFY2(lesson.report.contains(named), qPrintable(lesson.report));
        // The enlarged path is drawn from the start, as the window's search draws it.
        if (!stored.isEmpty())
            QCOMPARE(canvas.Pixel(Magnified(trace.StartX, trace.StartY).x(), Magnified(trace.StartX, trace.StartY).y()),
                     clBlack);
        // Step mode replays the search itself, by what it traced by, with its report.
        QCOMPARE(lesson.recorded.report, lesson.report);
        QCOMPARE(lesson.recorded.steps.connectivity, TracingChoice(choice).connectivity);
        QCOMPARE(lesson.recorded.steps.rule, TracingChoice(choice).rule);
        // One recorded step for each stored code, so a replay ends where the drawing does.
        QCOMPARE(Digits(trace).size(), qsizetype(lesson.recorded.steps.steps.size()));
    }

    void whatOnePressSays_data()
    {
        QTest::addColumn<QStringList>("art");
        QTest::addColumn<QPoint>("click");
        QTest::addColumn<QString>("message"); // empty: no box
        QTest::addColumn<QString>("status");
        QTest::addColumn<QPoint>("searchPointAfter");
        QTest::addColumn<int>("firstCode"); // -1: no arrow
        QTest::addColumn<int>("firstReturnSteps");
        // Shapes above row 40, clear of the magnified drawing from row 120.
        const QStringList triangle{QString(), QStringLiteral("   ..#"), QStringLiteral("   ###"),
                                   QStringLiteral("   ###")};
        // Here the default choice is used on the triangle traced whole above. It goes up-right to
        // (5, 1), down to (5, 2) and left to (4, 2), and stops after three codes because it is
        // back at the start.
        QTest::newRow("the three-code triangle")
            << triangle << QPoint(4, 0) << QStringLiteral("The length of chain codes : 3") << QString() << QPoint(4, 2)
            << 1 << 3;
        // Column 30 is white all the way down. The cross ends at y 201, below the last row, 199,
        // of a canvas 200 high.
        QTest::newRow("nothing below") << triangle << QPoint(30, 0) << QString()
                                       << QStringLiteral("no black pixel at or below") << QPoint(30, 201) << -1 << 0;
        QTest::newRow("a lone pixel") << QStringList{QString(), QString(), QStringLiteral("     #")} << QPoint(5, 0)
                                      << QString() << QStringLiteral("a black pixel at (5, 2) but no way to go")
                                      << QPoint(5, 2) << -1 << 0;
    }
    void whatOnePressSays()
    {
        QFETCH(QStringList, art);
        QFETCH(QPoint, click);
        QFETCH(QString, message);
        QFETCH(QString, status);
        QFETCH(QPoint, searchPointAfter);
        QFETCH(int, firstCode);
        QFETCH(int, firstReturnSteps);
        Canvas canvas = SurfaceFromArt(art, 300, 200);
        TraceState trace;
        trace.ClickX = click.x();
        trace.ClickY = click.y();
        Markers before;
        before.searchPoint = click;
        // Marks left over on purpose: if the search kept them, the rows that expect no start and
        // first code -1 would fail.
        before.start = QPoint(99, 99); // an earlier search's
        before.firstCode = 5;

        const SearchLesson lesson = RunSearchLesson(canvas, trace, before);
        QCOMPARE(lesson.message.value_or(QString()), message);
        // An empty expected status is tested with isEmpty(), because contains() is true for an
        // empty string and would let every status through.
        QVERIFY2(status.isEmpty() ? lesson.status.isEmpty() : lesson.status.contains(status),
                 qPrintable(lesson.status));
        // The cross follows the scan; the earlier search's marks are gone.
        QCOMPARE(lesson.markers.searchPoint, std::optional(searchPointAfter));
        QCOMPARE(lesson.markers.firstCode, firstCode);
        // The start marker, the report and the box come together or not at all.
        QCOMPARE(lesson.markers.start.has_value(), !message.isEmpty());
        QCOMPARE(lesson.report.isEmpty(), message.isEmpty());
        QCOMPARE(lesson.recorded.report, lesson.report);
        QCOMPARE(int(lesson.recorded.steps.steps.size()), firstReturnSteps);
        if (!message.isEmpty()) {
            QCOMPARE(lesson.markers.start, std::optional(QPoint(trace.StartX, trace.StartY)));
            QVERIFY(lesson.report.contains(QStringLiteral("Codes: %1,").arg(firstReturnSteps)));
        }
    }

    // The picture's corner lies at canvas (10, 10) and its black square covers canvas columns and
    // rows 11 to 12. A scan from (12, 10) meets black at (12, 11), which is (2, 1) once the corner
    // is taken away.
    void onAPictureTheReportGivesItsOwnCoordinates()
    {
        Canvas canvas(300, 200);
        canvas.SetPicture(QPoint(10, 10), PictureFromArt({"....", ".##.", ".##.", "...."}));
        TraceState trace;
        trace.ClickX = 12;
        trace.ClickY = 10;
        const SearchLesson lesson = RunSearchLesson(canvas, trace, {});
        QVERIFY(lesson.message);
        QVERIFY2(lesson.report.contains(QStringLiteral("Start pixel in the picture: (2, 1)")),
                 qPrintable(lesson.report));
    }
};

QTEST_MAIN(SearchLessonTest)
#include "test_search_lesson.moc"
