// The four-neighbour trace against inner boundary tracing written out again
// here as the book gives it: a list of pixels, ended when the last two
// repeat the first two. Hand-made shapes, then random surfaces.
#include "trace/boundary_tracer.h"
#include "tests/surface.h"

#include <QtTest>

#include <random>

using namespace lunaqir;
using namespace Qt::StringLiterals;
using namespace lunaqir::test;

namespace {

struct Expected {
    Outline::Found found = Outline::Found::NoBlack;
    QPoint start;
    QString codes;
};

// Inner boundary tracing on four neighbours, with nothing shared with the
// tracer: its own steps, its own reading of the art, pixels compared as
// places rather than codes.
Expected Reference(const QStringList& art, QPoint from)
{
    static constexpr int kDx[4] = {1, 0, -1, 0}, kDy[4] = {0, -1, 0, 1};
    auto black = [&](QPoint p) {
        return p.y() >= 0 && p.y() < art.size() && p.x() >= 0 && p.x() < art[p.y()].size() && art[p.y()][p.x()] == u'#';
    };
    auto step = [](QPoint p, int d) { return p + QPoint(kDx[d], kDy[d]); };
    Expected e;
    QPoint p(from.x(), std::max(from.y(), 0));
    while (!black(p)) {
        if (p.y() >= art.size())
            return e;
        p.ry() += 1;
    }
    e.start = p;
    int dir = -1;
    for (const int d : {1, 2, 3, 0})
        if (!black(step(p, d))) {
            dir = (d + 2) % 4;
            break;
        }
    if (dir < 0) {
        e.found = Outline::Found::Inside;
        return e;
    }
    e.found = Outline::Found::Traced;
    std::vector<QPoint> pixels{p};
    std::vector<int> moves;
    for (;;) {
        int d = (dir + 3) % 4, k = 0;
        while (k < 4 && !black(step(pixels.back(), d))) {
            d = (d + 1) % 4;
            ++k;
        }
        if (k == 4)
            break; // nowhere to go: a pixel alone
        pixels.push_back(step(pixels.back(), d));
        moves.push_back(d);
        dir = d;
        const std::size_t n = pixels.size();
        if (n >= 4 && pixels[n - 1] == pixels[1] && pixels[n - 2] == pixels[0])
            break;
    }
    if (!moves.empty())
        moves.pop_back(); // the move to the second pixel again
    for (const int m : moves)
        e.codes += QChar(u'0' + m);
    return e;
}

QStringList RandomArt(std::mt19937& rng, int width, int height, int percentBlack)
{
    QStringList art;
    for (int y = 0; y < height; ++y) {
        QString row;
        for (int x = 0; x < width; ++x)
            row += int(rng() % 100) < percentBlack ? u'#' : u'.';
        art += row;
    }
    return art;
}

// The thick ring, outside rows and columns background.
const QStringList kRing = {
    u"........"_s, u".######."_s, u".######."_s, u".##..##."_s,
    u".##..##."_s, u".######."_s, u".######."_s, u"........"_s,
};

} // namespace

class FourTest : public QObject {
    Q_OBJECT
private slots:
    void shapesByHand_data()
    {
        QTest::addColumn<QStringList>("art");
        QTest::addColumn<QPoint>("click");
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<QString>("codes");
        QTest::newRow("2 x 2 square from its top-left")
            << QStringList{u"...."_s, u".##."_s, u".##."_s} << QPoint(1, 0) << QPoint(1, 1) << u"3012"_s;
        QTest::newRow("1 x 2 bar from its left") << QStringList{u"##"_s} << QPoint(0, -1) << QPoint(0, 0) << u"02"_s;
        QTest::newRow("plus sign from the top")
            << QStringList{u".#."_s, u"###"_s, u".#."_s} << QPoint(1, -3) << QPoint(1, 0) << u"32031021"_s;
        QTest::newRow("a lone pixel") << QStringList{u"..."_s, u".#."_s} << QPoint(1, 0) << QPoint(1, 1) << QString();
        // Pixels that touch only at corners are four shapes of one pixel.
        QTest::newRow("diagonal line") << QStringList{u"#..."_s, u".#.."_s, u"..#."_s, u"...#"_s} << QPoint(2, 0)
                                       << QPoint(2, 2) << QString();
        QTest::newRow("staircase") << QStringList{u"#..."_s, u"##.."_s, u".##."_s, u"..##"_s} << QPoint(0, 0)
                                   << QPoint(0, 0) << u"303030212121"_s;
        // Back on the start after one arm, the trace goes on down the stem:
        // only the move to the second pixel again ends it.
        QTest::newRow("T, start passed twice")
            << QStringList{u"###"_s, u".#."_s} << QPoint(1, -1) << QPoint(1, 0) << u"203102"_s;
        // Eight neighbours would cut the corner here; four go round it.
        QTest::newRow("corner turned") << QStringList{u"##"_s, u".#"_s} << QPoint(0, 0) << QPoint(0, 0) << u"0312"_s;
        QTest::newRow("ring, outside") << kRing << QPoint(3, 0) << QPoint(3, 1) << u"22333330000011111222"_s;
        // Round the hole clockwise, on the pixels beside it.
        QTest::newRow("ring, its hole") << kRing << QPoint(3, 3) << QPoint(3, 5) << u"211100033322"_s;
        // A click on black: the sweep begins after the first background side
        // neighbour, here the left one (dir 0).
        QTest::newRow("on black, background on the left")
            << QStringList{u"###"_s, u"###"_s, u"###"_s} << QPoint(0, 1) << QPoint(0, 1) << u"30011223"_s;
    }
    void shapesByHand()
    {
        QFETCH(QStringList, art);
        QFETCH(QPoint, click);
        QFETCH(QPoint, start);
        QFETCH(QString, codes);
        const Outline o = FollowOutline(SurfaceFromArt(art), click, 0, Connectivity::Four);
        QCOMPARE(o.found, Outline::Found::Traced);
        QCOMPARE(o.start, start);
        QCOMPARE(Digits(o.codes), codes);
        QCOMPARE(o.ended, TraceEnd::Start);
        QCOMPARE(o.connectivity, Connectivity::Four);
        const Expected e = Reference(art, click);
        QCOMPARE(Digits(o.codes), e.codes);
        // A closed outline: its points come back to the start.
        QCOMPARE(o.Points().back(), o.start);
    }

    void nothingToTrace_data()
    {
        QTest::addColumn<QStringList>("art");
        QTest::addColumn<QPoint>("click");
        QTest::addColumn<int>("found");
        QTest::newRow("inside a solid area")
            << QStringList{u"###"_s, u"###"_s, u"###"_s} << QPoint(1, 1) << int(Outline::Found::Inside);
        QTest::newRow("no black below") << QStringList{u"#.."_s, u"..."_s} << QPoint(1, 0)
                                        << int(Outline::Found::NoBlack);
    }
    void nothingToTrace()
    {
        QFETCH(QStringList, art);
        QFETCH(QPoint, click);
        QFETCH(int, found);
        TraceSteps steps;
        const Outline o = FollowOutline(SurfaceFromArt(art), click, 0, Connectivity::Four, &steps);
        QCOMPARE(int(o.found), found);
        QCOMPARE(int(Reference(art, click).found), found);
        QVERIFY(o.codes.empty());
        QVERIFY(steps.steps.empty());
    }

    void theLimitCutsTheSameCodes()
    {
        const QStringList art{u"......"_s, u".####."_s, u".####."_s, u".####."_s};
        const QString whole = Reference(art, QPoint(2, 0)).codes;
        QCOMPARE(whole.size(), 10);
        for (const int limit : {1, 9, 10, 11}) {
            const Outline o = FollowOutline(SurfaceFromArt(art), QPoint(2, 0), limit, Connectivity::Four);
            QCOMPARE(Digits(o.codes), whole.left(limit));
            QCOMPARE(o.ended, limit < 11 ? TraceEnd::Limit : TraceEnd::Start);
        }
    }

    // Every search on random surfaces, from above, from black and from
    // beside them, agrees with the reference; recording changes nothing, and
    // each step tests at most four side neighbours, from (dir + 3) mod 4.
    void randomSurfaces()
    {
        for (unsigned seed = 1; seed <= 1500; ++seed) {
            std::mt19937 rng(seed);
            const int w = 2 + int(rng() % 16), h = 2 + int(rng() % 16);
            const QStringList art = RandomArt(rng, w, h, 30 + int(rng() % 50));
            const QPoint click(int(rng() % unsigned(w + 2)) - 1, int(rng() % unsigned(h + 2)) - 2);
            const Canvas canvas = SurfaceFromArt(art);
            TraceSteps steps;
            const Outline o = FollowOutline(canvas, click, 0, Connectivity::Four, &steps);
            const Outline quiet = FollowOutline(canvas, click, 0, Connectivity::Four);
            const Expected e = Reference(art, click);
            const QByteArray where = "seed " + QByteArray::number(seed);
            QVERIFY2(o.found == e.found, where);
            QVERIFY2(quiet.found == o.found && quiet.codes == o.codes && quiet.start == o.start, where);
            if (e.found == Outline::Found::NoBlack)
                continue;
            QVERIFY2(o.start == e.start, where);
            QVERIFY2(Digits(o.codes) == e.codes,
                     where + ": " + Digits(o.codes).toLatin1() + " not " + e.codes.toLatin1());
            if (e.found != Outline::Found::Traced)
                continue;
            QVERIFY2(o.ended == TraceEnd::Start, where);
            QVERIFY2(steps.steps.size() == o.codes.size(), where);
            int dir = steps.dir;
            for (std::size_t i = 0; i < steps.steps.size(); ++i) {
                const TraceStep& s = steps.steps[i];
                QVERIFY2(s.probeCount >= 1 && s.probeCount <= 4, where);
                QVERIFY2(s.probes[0].code == (dir + 3) % 4, where);
                QVERIFY2(s.heading == (i == 0 ? -1 : int(o.codes[i - 1])), where);
                QVERIFY2(s.took == int(o.codes[i]) && s.probes[s.probeCount - 1u].black, where);
                dir = s.took;
            }
        }
    }
};

QTEST_GUILESS_MAIN(FourTest)
#include "test_four.moc"
