#include "ant/ant_walk.h"
#include "trace/boundary_tracer.h"
#include "trace/direction.h"
#include "tests/pump.h"
#include "tests/surface.h"

#include <QtTest>

using namespace lunaqir;

namespace {

// A 12 x 9 block at (20, 15): well inside the first character cell.
struct Scene {
    Canvas canvas{900, 800};
    TraceState trace;
    AntState ant;
    Scene()
    {
        Font f;
        f.Name = QStringLiteral("標楷體");
        f.PixelHeight = 96;
        f.Bold = true;
        canvas.SetFont(f);
        canvas.FillRect(QRect(20, 15, 12, 9), clBlack);
        trace.ClickX = 25;
        trace.ClickY = 0;
    }
    void Search() { QVERIFY(TraceBoundary(canvas, trace).has_value()); }
    QRect Copy() const
    {
        const int side = 3 * ant.AntCell;
        return QRect(ant.AntOriginX, ant.AntOriginY, side, side);
    }
    int Red() const { return test::CountPixels(canvas, Copy(), clRed); }
};

} // namespace

class AntTest : public QObject {
    Q_OBJECT
private slots:
    void withoutASearchOnlyCopies()
    {
        Scene s;
        s.canvas.FillRect(QRect(10, 120, 5, 5), clBlue); // something in the square to copy
        test::Pump pump;
        AntWalk(s.canvas, s.trace, s.ant, pump, [] { return false; });
        QCOMPARE(pump.pumps, 0);
        QCOMPARE(s.ant.AntCell, s.canvas.TextWidth(QStringLiteral("攤")) + 10);
        QCOMPARE(s.canvas.Pixel(400, 300), clBlue);
        QCOMPARE(s.canvas.Pixel(404, 304), clBlue);
        QCOMPARE(s.canvas.Pixel(405, 305), clWhite);
        // Exactly the square of side 3 x AntCell: just past its far edges
        // nothing is copied from just past the source's.
        const int side = 3 * s.ant.AntCell;
        s.canvas.FillRect(QRect(10 + side, 120, 1, side + 1), clBlue);
        s.canvas.FillRect(QRect(10, 120 + side, side + 1, 1), clBlue);
        AntWalk(s.canvas, s.trace, s.ant, pump, [] { return false; });
        QCOMPARE(s.canvas.Pixel(400 + side, 300 + side / 2), clWhite);
        QCOMPARE(s.canvas.Pixel(400 + side / 2, 300 + side), clWhite);
        QCOMPARE(s.canvas.Pixel(400 + side - 1, 300), clWhite); // the square's own last column, as its source
        QCOMPARE(s.canvas.CurrentFont().Size(), 72);
        QCOMPARE(s.canvas.CurrentFont().Color, clRed);
        QCOMPARE(s.canvas.CurrentFont().Escapement, 0);
        QVERIFY(!s.ant.AntStop);
    }

    void walksTheWholeCodeBackToItsStart_data()
    {
        QTest::addColumn<bool>("keepTraces");
        QTest::newRow("traces wiped") << false;
        QTest::newRow("traces kept") << true;
    }
    void walksTheWholeCodeBackToItsStart()
    {
        QFETCH(bool, keepTraces);
        Scene s;
        s.Search();
        test::Pump pump;
        const QPoint end = AntWalk(s.canvas, s.trace, s.ant, pump, [&] { return keepTraces; });
        QCOMPARE(pump.pumps, s.trace.ChainLength);
        QCOMPARE(pump.sleptMs, s.trace.ChainLength * 130); // the pace as the number, not the constant
        QCOMPARE(end, QPoint(400 + 3 * s.trace.StartX, 300 + 3 * s.trace.StartY));
        QCOMPARE(s.canvas.CurrentFont().Size(), 72);
        // The copy holds the magnified outline where the ant walked it.
        QCOMPARE(s.canvas.Pixel(end.x(), end.y()), clBlack);
    }

    void keptTracesStayWipedOnesGo()
    {
        Scene wiped, kept;
        for (Scene* s : {&wiped, &kept}) {
            s->Search();
            test::Pump pump;
            AntWalk(s->canvas, s->trace, s->ant, pump, [&] { return s == &kept; });
        }
        QVERIFY(wiped.Red() > 0);
        QVERIFY(kept.Red() > 2 * wiped.Red());
        // Wiped: apart from the last ant, the copy is the magnified square.
        const QRect copy = wiped.Copy();
        for (int y = 0; y < copy.height(); ++y)
            for (int x = 0; x < copy.width(); ++x) {
                const TColor c = wiped.canvas.Pixel(copy.left() + x, copy.top() + y);
                if (c != clRed)
                    QCOMPARE(c, wiped.canvas.Pixel(10 + x, 120 + y));
            }
    }

    void stopEndsTheWalkAfterThatStep()
    {
        Scene s;
        s.Search();
        test::Pump pump;
        pump.onPump = [&](int step) {
            if (step == 4)
                s.ant.AntStop = true;
        };
        AntWalk(s.canvas, s.trace, s.ant, pump, [] { return false; });
        QCOMPARE(pump.pumps, 5);
        QCOMPARE(pump.sleptMs, 5 * 130);
        QCOMPARE(s.canvas.CurrentFont().Size(), 72);
    }

    void newSearchDuringTheWalk_data()
    {
        QTest::addColumn<QPoint>("click");
        QTest::addColumn<int>("expectedPumps");
        // A silent search leaves no codes: the walk ends after the step under way.
        QTest::newRow("search finds nothing") << QPoint(600, 0) << 3;
        // A two-pixel shape leaves two codes: the walk is already past them.
        QTest::newRow("shorter code") << QPoint(50, 0) << 3;
    }
    void newSearchDuringTheWalk()
    {
        QFETCH(QPoint, click);
        QFETCH(int, expectedPumps);
        Scene s;
        s.canvas.FillRect(QRect(50, 30, 2, 1), clBlack);
        s.Search();
        QVERIFY(s.trace.ChainLength > 10);
        // Codes beyond the new length must never be read: make them unusable.
        test::Pump pump;
        pump.onPump = [&](int step) {
            if (step != 2)
                return;
            s.trace.ClickX = click.x();
            s.trace.ClickY = click.y();
            TraceBoundary(s.canvas, s.trace);
            std::fill(s.trace.ChainCodes.begin() + s.trace.ChainLength, s.trace.ChainCodes.end(), 0xEE);
        };
        AntWalk(s.canvas, s.trace, s.ant, pump, [] { return false; });
        QCOMPARE(pump.pumps, expectedPumps);
    }

    // An open walk of two steps, the second a quarter turn from the first:
    // each step is three pixels, and after the last one the tail character
    // 蟻 lies behind the previous position, back along the step before.
    void tailFacesTheStepBefore_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("last");
        QTest::addColumn<QPoint>("back"); // opposite to the step before
        QTest::newRow("west, then south") << 4 << 6 << QPoint(1, 0);
        QTest::newRow("east, then north") << 0 << 2 << QPoint(-1, 0);
        QTest::newRow("north, then west") << 2 << 4 << QPoint(0, 1);
        QTest::newRow("south, then east") << 6 << 0 << QPoint(0, -1);
    }
    void tailFacesTheStepBefore()
    {
        QFETCH(int, before);
        QFETCH(int, last);
        QFETCH(QPoint, back);
        Scene s;
        s.trace.StartX = 100;
        s.trace.StartY = 60;
        s.trace.ChainCodes[0] = std::uint8_t(before);
        s.trace.ChainCodes[1] = std::uint8_t(last);
        s.trace.ChainLength = 2;
        test::Pump pump;
        const QPoint end = AntWalk(s.canvas, s.trace, s.ant, pump, [] { return false; });

        const QPoint previous = QPoint(700, 480) + 3 * QPoint(DirDX[before], DirDY[before]);
        QCOMPARE(end, previous + 3 * QPoint(DirDX[last], DirDY[last]));
        // The head hangs beside its own step, never back there.
        int behind = 0;
        for (int y = previous.y() - 40; y <= previous.y() + 40; ++y)
            for (int x = previous.x() - 40; x <= previous.x() + 40; ++x)
                if (s.canvas.Pixel(x, y) == clRed && QPoint::dotProduct(QPoint(x, y) - previous, back) > 2)
                    ++behind;
        QVERIFY2(behind > 10, qPrintable(QString::number(behind)));
    }

    void secondWalkInsideTheFirst()
    {
        Scene s;
        s.Search();
        const int n = s.trace.ChainLength;
        test::Pump pump;
        int inner = 0;
        pump.onPump = [&](int step) {
            if (step != 1)
                return;
            test::Pump nested;
            AntWalk(s.canvas, s.trace, s.ant, nested, [] { return false; });
            inner = nested.pumps;
        };
        AntWalk(s.canvas, s.trace, s.ant, pump, [] { return false; });
        QCOMPARE(inner, n);
        QCOMPARE(pump.pumps, n);
        QCOMPARE(s.canvas.CurrentFont().Size(), 72);
    }
};

QTEST_MAIN(AntTest)
#include "test_ant.moc"
