#include "trace/boundary_tracer.h"
#include "trace/direction.h"
#include "trace/magnified.h"
#include "tests/surface.h"

#include <QtTest>

using namespace lunaqir;
using namespace Qt::StringLiterals;
using namespace lunaqir::test;

namespace {

// Shapes kept above row 40 so the magnified outline (from row 120 down)
// never lands on them.
const QStringList kPair = {u""_s, u""_s, u" ##"_s};
const QStringList kSolid5 = {u""_s, u""_s, u"  #####"_s, u"  #####"_s, u"  #####"_s, u"  #####"_s, u"  #####"_s};
const QStringList kThickRing = {
    u""_s, u" #######"_s, u" #######"_s, u" ##   ##"_s, u" ##   ##"_s, u" ##   ##"_s, u" #######"_s, u" #######"_s,
};
const QStringList kLine = {u""_s, u""_s, u"#####"_s};

} // namespace

class TraceTest : public QObject {
    Q_OBJECT
private slots:
    void wrapIndex_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("expected");
        QTest::newRow("back three from 0") << 0 << -3 << 5;
        QTest::newRow("on four from 7") << 7 << 4 << 3;
        QTest::newRow("right of up") << 2 << -2 << 0;
        QTest::newRow("no turn") << 5 << 0 << 5;
        QTest::newRow("full turn back") << 3 << -8 << 3;
        QTest::newRow("full turn on") << 3 << 8 << 3;
    }
    void wrapIndex()
    {
        QFETCH(int, a);
        QFETCH(int, k);
        QFETCH(int, expected);
        QCOMPARE(WrapIndex(a, 8, k), expected);
    }

    void directionModel()
    {
        for (int i = 0; i < 8; ++i) {
            // A step of code i points at DirAngle[i], counter-clockwise with y down.
            const double r = DirAngle[i] * M_PI / 180.0;
            QCOMPARE(DirDX[i], int(std::lround(std::cos(r) * 1.2)));
            QCOMPARE(DirDY[i], int(std::lround(-std::sin(r) * 1.2)));
        }
        QCOMPARE(RightOf(0), 6);
        QCOMPARE(RightOf(2), 0);
        QCOMPARE(RightOf(4), 2);
        QCOMPARE(RightOf(6), 4);
        QCOMPARE(Magnified(0, 0), QPoint(10, 120));
        QCOMPARE(Magnified(100, 10), QPoint(310, 150));
        const TraceState fresh;
        QCOMPARE(fresh.ChainLength, 0);
        QCOMPARE(QPoint(fresh.StartX, fresh.StartY), QPoint(0, 0));
        QCOMPARE(QPoint(fresh.ClickX, fresh.ClickY), QPoint(110, 100));
    }

    // Closed traces: the codes, where they start, and that they end on the start.
    void closedTrace_data()
    {
        QTest::addColumn<QStringList>("art");
        QTest::addColumn<QPoint>("click");
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<QString>("codes");
        QTest::newRow("two pixels") << kPair << QPoint(1, 0) << QPoint(1, 2) << "04";
        QTest::newRow("rectangle from above the top row")
            << kSolid5 << QPoint(4, 0) << QPoint(4, 2) << "4466660000222244";
        QTest::newRow("left edge heads down") << kSolid5 << QPoint(2, 4) << QPoint(2, 4) << "6600002222444466";
        QTest::newRow("bottom edge heads right") << kSolid5 << QPoint(4, 6) << QPoint(4, 6) << "0022224444666600";
        QTest::newRow("right edge heads up") << kSolid5 << QPoint(6, 4) << QPoint(6, 4) << "2244446666000022";
        QTest::newRow("top edge heads left") << kSolid5 << QPoint(4, 2) << QPoint(4, 2) << "4466660000222244";
        // Clockwise round the hole, touching only its rim.
        QTest::newRow("inside a hole") << kThickRing << QPoint(4, 4) << QPoint(4, 6) << "432210076654";
        // The sweep begins behind on the right: the diagonal back there wins
        // over the pixel straight ahead.
        QTest::newRow("sweep starts behind on the right")
            << QStringList{u""_s, u""_s, u"  ##"_s, u" #"_s} << QPoint(2, 0) << QPoint(2, 2) << u"51"_s;
        // The start pixel lies on the outline twice; the first return ends it.
        QTest::newRow("start passed twice") << kLine << QPoint(2, 0) << QPoint(2, 2) << "0044";
        // Inside a one-pixel-wide upright stroke both north and south could
        // start the trace: north is tried first.
        QTest::newRow("middle of an upright stroke")
            << QStringList{u""_s, u""_s, u"  #"_s, u"  #"_s, u"  #"_s, u"  #"_s, u"  #"_s} << QPoint(2, 4)
            << QPoint(2, 4) << u"2266"_s;
    }
    void closedTrace()
    {
        QFETCH(QStringList, art);
        QFETCH(QPoint, click);
        QFETCH(QPoint, start);
        QFETCH(QString, codes);
        Canvas canvas = SurfaceFromArt(art, 200, 200);
        TraceState s;
        s.ClickX = click.x();
        s.ClickY = click.y();

        const auto message = TraceBoundary(canvas, s);

        QCOMPARE(Digits(s), codes);
        QCOMPARE(message, std::optional<QString>(ChainLengthMessage(int(codes.size()))));
        QCOMPARE(QPoint(s.StartX, s.StartY), start);
        QCOMPARE(QPoint(s.ClickX, s.ClickY), start);
        // Exactly the magnified path is drawn, nothing more.
        QCOMPARE(BlackPixels(canvas, QRect(0, 100, 200, 100)), MagnifiedPath(start.x(), start.y(), s));
    }

    // Searches that end silently draw nothing.
    void silentEnd_data()
    {
        QTest::addColumn<QStringList>("art");
        QTest::addColumn<QPoint>("click");
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<QPoint>("end");
        QTest::newRow("inside a solid area") << kSolid5 << QPoint(4, 4) << QPoint(4, 4) << QPoint(4, 4);
        QTest::newRow("isolated pixel") << QStringList{u""_s, u""_s, u"  #"_s} << QPoint(2, 0) << QPoint(2, 2)
                                        << QPoint(2, 2);
        QTest::newRow("diagonal neighbours only")
            << QStringList{u""_s, u""_s, u"  #"_s, u"   #"_s} << QPoint(2, 0) << QPoint(2, 2) << QPoint(2, 2);
        QTest::newRow("below every shape") << kSolid5 << QPoint(4, 8) << QPoint(0, 0) << QPoint(4, 201);
        QTest::newRow("left of the surface") << kSolid5 << QPoint(-5, 3) << QPoint(0, 0) << QPoint(-5, 201);
        QTest::newRow("far above the surface") << kSolid5 << QPoint(0, -2000000000) << QPoint(0, 0) << QPoint(0, 201);
    }
    void silentEnd()
    {
        QFETCH(QStringList, art);
        QFETCH(QPoint, click);
        QFETCH(QPoint, start);
        QFETCH(QPoint, end);
        Canvas canvas = SurfaceFromArt(art, 200, 200);
        const QImage before = canvas.Image().copy();
        TraceState s;
        s.ClickX = click.x();
        s.ClickY = click.y();
        s.ChainLength = 7; // left over from an earlier search

        QCOMPARE(TraceBoundary(canvas, s), std::optional<QString>());
        QCOMPARE(s.ChainLength, 0);
        QCOMPARE(QPoint(s.StartX, s.StartY), start);
        QCOMPARE(QPoint(s.ClickX, s.ClickY), end);
        QCOMPARE(canvas.Image(), before);
    }

    void excludedPixelsAreBackground()
    {
        // A panel over the square's right two columns and over where the
        // magnified outline goes: the trace is that of the visible 3 x 5
        // rectangle, and its magnified outline is kept under the panel.
        const QRect panel(5, 0, 20, 200);
        Canvas hidden = SurfaceFromArt(kSolid5, 200, 200);
        hidden.SetExcluded(panel);
        Canvas visible =
            SurfaceFromArt({u""_s, u""_s, u"  ###"_s, u"  ###"_s, u"  ###"_s, u"  ###"_s, u"  ###"_s}, 200, 200);
        TraceState a, b;
        a.ClickX = b.ClickX = 3;
        a.ClickY = b.ClickY = 0;

        QCOMPARE(TraceBoundary(hidden, a), TraceBoundary(visible, b));
        QCOMPARE(Digits(a), QStringLiteral("466660022224"));
        QCOMPARE(Digits(a), Digits(b));
        const PixelSet path = MagnifiedPath(a.StartX, a.StartY, a);
        QVERIFY(std::any_of(path.begin(), path.end(), [&](auto p) { return panel.contains(p.first, p.second); }));
        for (const auto& [x, y] : path) {
            QCOMPARE(hidden.Image().pixel(x, y), qRgb(0, 0, 0));
            QCOMPARE(hidden.Pixel(x, y), panel.contains(x, y) ? CLR_INVALID : clBlack);
        }
    }

    void stopsAtCapacity()
    {
        // A 450 x 100 block has 1096 boundary pixels.
        Canvas canvas(1400, 500);
        canvas.FillRect(QRect(0, 0, 450, 100), clBlack);
        TraceState s;
        s.ClickX = 200;
        s.ClickY = 0;
        QCOMPARE(TraceBoundary(canvas, s), std::optional<QString>(QStringLiteral("The length of chain codes : 1000")));
        QCOMPARE(s.ChainLength, kChainCapacity);
        // Where it stopped is where the codes lead.
        int x = s.StartX, y = s.StartY;
        for (int i = 0; i < s.ChainLength; ++i) {
            x += DirDX[s.ChainCodes[i]];
            y += DirDY[s.ChainCodes[i]];
        }
        QCOMPARE(QPoint(s.ClickX, s.ClickY), QPoint(x, y));
    }

    void secondPressTracesAgain()
    {
        Canvas canvas = SurfaceFromArt(kThickRing, 200, 200);
        TraceState s;
        s.ClickX = 4;
        s.ClickY = 0;
        const auto first = TraceBoundary(canvas, s);
        const QString codes = Digits(s);
        const QImage drawn = canvas.Image().copy();
        const auto second = TraceBoundary(canvas, s);
        QVERIFY(first.has_value());
        QCOMPARE(second, first);
        QCOMPARE(Digits(s), codes);
        QCOMPARE(canvas.Image(), drawn);
    }

    // Shapes on the surface's right and bottom edges. The surface was larger
    // once and black is left in the memory beyond those edges: off the
    // surface, it must count as background.
    void shapesOnTheFarEdges_data()
    {
        QTest::addColumn<QRect>("block");
        QTest::addColumn<QPoint>("click");
        QTest::addColumn<QString>("codes");
        QTest::newRow("right edge") << QRect(37, 10, 3, 4) << QPoint(38, 0) << "4666002224";
        QTest::newRow("bottom edge") << QRect(10, 26, 4, 4) << QPoint(11, 0) << "466600022244";
        QTest::newRow("bottom-right corner") << QRect(36, 27, 4, 3) << QPoint(37, 0) << "4660002244";
    }
    void shapesOnTheFarEdges()
    {
        QFETCH(QRect, block);
        QFETCH(QPoint, click);
        QFETCH(QString, codes);
        Canvas canvas(60, 50);
        canvas.FillRect(QRect(40, 0, 20, 50), clBlack);
        canvas.FillRect(QRect(0, 30, 60, 20), clBlack);
        canvas.Resize(40, 30);
        canvas.FillRect(block, clBlack);
        TraceState s;
        s.ClickX = click.x();
        s.ClickY = click.y();

        QVERIFY(TraceBoundary(canvas, s).has_value());
        QCOMPARE(Digits(s), codes);
        QCOMPARE(QPoint(s.ClickX, s.ClickY), QPoint(s.StartX, s.StartY));
    }

    void messageText()
    {
        QCOMPARE(ChainLengthMessage(2), QStringLiteral("The length of chain codes : 2"));
        QCOMPARE(ChainLengthMessage(1000), QStringLiteral("The length of chain codes : 1000"));
    }
};

QTEST_GUILESS_MAIN(TraceTest)
#include "test_trace.moc"
