// Many random surfaces and search points: whatever the shapes, a search
// ends, stores only unit steps onto black pixels, and a trace that stops
// short of the capacity is back on its start pixel.
#include "trace/boundary_tracer.h"
#include "trace/direction.h"
#include "tests/surface.h"

#include <QtTest>

#include <random>

using namespace lunaqir;
using namespace lunaqir::test;

namespace {

struct Case {
    Canvas canvas;
    QPoint click;
};

Case RandomCase(std::mt19937& rng, int width, int height)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double density = 0.2 + 0.6 * unit(rng);
    Canvas canvas(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (unit(rng) < density)
                canvas.SetPixel(x, y, clBlack);
    if (unit(rng) < 0.3) {
        std::uniform_int_distribution<int> pos(-4, std::max(width, height));
        canvas.SetExcluded(QRect(pos(rng), pos(rng), pos(rng) + 5, pos(rng) + 5));
    }
    std::uniform_int_distribution<int> cx(-3, width + 3), cy(-3, height + 3);
    return {std::move(canvas), QPoint(cx(rng), cy(rng))};
}

bool HasBackgroundNeighbour(const Canvas& canvas, int x, int y)
{
    for (int m = 0; m < 8; ++m)
        if (canvas.Pixel(x + DirDX[m], y + DirDY[m]) != clBlack)
            return true;
    return false;
}

} // namespace

class TracePropertyTest : public QObject {
    Q_OBJECT
private slots:
    void randomSurfaces_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("overlapsZoom");
        // Below 120 rows the magnified drawing never reaches the shapes.
        QTest::newRow("shapes clear of the magnified outline") << 40 << 40 << false;
        QTest::newRow("shapes under the magnified outline") << 140 << 180 << true;
    }
    void randomSurfaces()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, overlapsZoom);
        for (unsigned seed = 1; seed <= 400; ++seed) {
            std::mt19937 rng(seed);
            Case c = RandomCase(rng, width, height);
            const Canvas before = c.canvas;
            TraceState s;
            s.ClickX = c.click.x();
            s.ClickY = c.click.y();

            const auto message = TraceBoundary(c.canvas, s);

            const QByteArray where = "seed " + QByteArray::number(seed);
            QVERIFY2(s.ChainLength >= 0 && s.ChainLength <= kChainCapacity, where);
            if (!message) {
                QVERIFY2(s.ChainLength == 0, where);
                QVERIFY2(FollowOutline(before, c.click, 0).found != Outline::Found::Traced, where);
                continue;
            }
            QVERIFY2(*message == ChainLengthMessage(s.ChainLength), where);
            // The start is the first black pixel at or below the search point.
            QVERIFY2(s.StartX == c.click.x() && s.StartY >= c.click.y(), where);
            for (int y = std::max(c.click.y(), -1); y < s.StartY; ++y)
                QVERIFY2(before.Pixel(s.StartX, y) != clBlack, where);

            int x = s.StartX, y = s.StartY;
            for (int i = 0; i < s.ChainLength; ++i) {
                QVERIFY2(s.ChainCodes[i] < 8, where);
                x += DirDX[s.ChainCodes[i]];
                y += DirDY[s.ChainCodes[i]];
                QVERIFY2(c.canvas.Pixel(x, y) == clBlack, where);
                if (!overlapsZoom)
                    QVERIFY2(HasBackgroundNeighbour(c.canvas, x, y), where);
            }
            QVERIFY2(QPoint(x, y) == QPoint(s.ClickX, s.ClickY), where);
            if (s.ChainLength < kChainCapacity)
                QVERIFY2(QPoint(x, y) == QPoint(s.StartX, s.StartY), where);

            // The only drawing is the magnified outline, under the panel too;
            // the memory grows to hold it, and beyond what it was it was white.
            const PixelSet path = MagnifiedPath(s.StartX, s.StartY, s);
            const QImage& after = c.canvas.Image();
            const QImage was = before.Image();
            for (int py = 0; py < after.height(); ++py)
                for (int px = 0; px < after.width(); ++px)
                    if (after.pixel(px, py) != (was.rect().contains(px, py) ? was.pixel(px, py) : qRgb(255, 255, 255)))
                        QVERIFY2(path.count({px, py}) && after.pixel(px, py) == qRgb(0, 0, 0), where);

            // Where the drawing cannot reach the shapes, the search without
            // it finds the same outline.
            if (!overlapsZoom) {
                const Outline o = FollowOutline(before, c.click, kChainCapacity);
                QVERIFY2(o.found == Outline::Found::Traced && o.start == QPoint(s.StartX, s.StartY), where);
                QVERIFY2(std::equal(o.codes.begin(), o.codes.end(), s.ChainCodes.begin(),
                                    s.ChainCodes.begin() + s.ChainLength)
                             && int(o.codes.size()) == s.ChainLength && o.ended == s.Ended,
                         where);
            }
        }
    }
};

QTEST_GUILESS_MAIN(TracePropertyTest)
#include "test_trace_property.moc"
