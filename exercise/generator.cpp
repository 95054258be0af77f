#include "exercise/generator.h"

#include "exercise/random.h"

#include <cstdlib>

namespace lunaqir {

namespace {

// ---- the generator: every draw below is part of what an id means; change
// nothing here without raising kGeneratorVersion.

void Ellipse(Shape& s, int cx, int cy, int rx, int ry, bool black)
{
    for (int y = cy - ry; y <= cy + ry; ++y)
        for (int x = cx - rx; x <= cx + rx; ++x) {
            const std::int64_t dx = x - cx, dy = y - cy;
            if (dx * dx * ry * ry + dy * dy * rx * rx <= std::int64_t(rx) * rx * ry * ry && x >= 1 && y >= 1
                && x <= s.width - 2 && y <= s.height - 2)
                s.Set(QPoint(x, y), black);
        }
}

void Rect(Shape& s, int left, int top, int w, int h, bool black)
{
    for (int y = top; y < top + h; ++y)
        for (int x = left; x < left + w; ++x)
            if (x >= 1 && y >= 1 && x <= s.width - 2 && y <= s.height - 2)
                s.Set(QPoint(x, y), black);
}

// Eight-connected, one pixel thick.
void Line(Shape& s, QPoint a, QPoint b)
{
    int x = a.x(), y = a.y();
    const int dx = std::abs(b.x() - x), dy = -std::abs(b.y() - y);
    const int sx = x < b.x() ? 1 : -1, sy = y < b.y() ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        s.Set(QPoint(x, y), true);
        if (x == b.x() && y == b.y())
            return;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

QPoint Inner(ExerciseRandom& r, int n)
{
    return {r.Between(1, n - 2), r.Between(1, n - 2)};
}

Shape Blob(ExerciseRandom& r, int n)
{
    Shape s(n, n);
    const int m = n - 2, count = r.Between(2, 4);
    for (int i = 0; i < count; ++i) {
        const QPoint c = Inner(r, n);
        Ellipse(s, c.x(), c.y(), r.Between(1, std::max(1, m / 3)), r.Between(1, std::max(1, m / 3)), true);
    }
    return s;
}

Shape WithHole(ExerciseRandom& r, int n)
{
    Shape s(n, n);
    const int m = n - 2;
    const int w = r.Between(4, m), h = r.Between(4, m);
    const int left = r.Between(1, n - 1 - w), top = r.Between(1, n - 1 - h);
    if (r.Below(2) == 0) {
        Rect(s, left, top, w, h, true);
    } else {
        Ellipse(s, left + w / 2, top + h / 2, std::max(2, w / 2), std::max(2, h / 2), true);
    }
    const int hw = r.Between(1, std::max(1, w - 4 + 1)), hh = r.Between(1, std::max(1, h - 4 + 1));
    Rect(s, left + (w - hw) / 2, top + (h - hh) / 2, hw, hh, false);
    return s;
}

Shape ThinLines(ExerciseRandom& r, int n)
{
    Shape s(n, n);
    QPoint a = Inner(r, n);
    const int segments = r.Between(1, 3);
    for (int i = 0; i < segments; ++i) {
        QPoint b = Inner(r, n);
        while (b == a)
            b = Inner(r, n);
        Line(s, a, b);
        a = b;
    }
    return s;
}

// Two blocks on one row joined by a bridge one pixel high: the outline
// passes each bridge pixel twice. The start is on the bridge.
Shape Bridge(ExerciseRandom& r, int n, QPoint& start)
{
    Shape s(n, n);
    const int m = n - 2;
    const int bridge = r.Between(1, std::max(1, m / 4));
    const int w1 = r.Between(1, (m - bridge) / 2), w2 = r.Between(1, m - bridge - w1);
    const int left = r.Between(1, n - 1 - (w1 + bridge + w2));
    const int row = r.Between(1, n - 2);
    const int h1 = r.Between(2, m), h2 = r.Between(2, m);
    const int top1 =
        r.Between(std::max(1, row - h1 + 1), std::max(std::max(1, row - h1 + 1), std::min(row, n - 1 - h1)));
    const int top2 =
        r.Between(std::max(1, row - h2 + 1), std::max(std::max(1, row - h2 + 1), std::min(row, n - 1 - h2)));
    Rect(s, left, top1, w1, h1, true);
    Rect(s, left + w1 + bridge, top2, w2, h2, true);
    Rect(s, left + w1, row, bridge, 1, true);
    start = QPoint(left + w1 + r.Below(bridge), row);
    return s;
}

// Three pixels of a two-by-two block: the smallest outline, three codes.
Shape Triangle(ExerciseRandom& r, int n)
{
    Shape s(n, n);
    const QPoint at(r.Between(1, n - 3), r.Between(1, n - 3));
    const int missing = r.Below(4);
    for (int i = 0; i < 4; ++i)
        if (i != missing)
            s.Set(at + QPoint(i % 2, i / 2), true);
    return s;
}

// A generated start serves both rules, so that the rule in an id changes
// the question and never the shape.
bool GoodStart(const Shape& s, QPoint p)
{
    return s.Black(p) && !s.Black(p - QPoint(0, 1)) && OutlineCloses(s, p, TraceRule::FirstReturn)
           && OutlineCloses(s, p, TraceRule::Moore);
}

} // namespace

std::pair<Shape, QPoint> GeneratedShape(int size, int seed)
{
    ExerciseRandom r((std::uint64_t(std::uint32_t(seed)) << 8) | std::uint64_t(size));
    for (;;) {
        const int form = r.Below(10); // blob 3, hole 2, lines 2, bridge 2, triangle 1
        QPoint start(-1, -1);
        Shape s = form < 3   ? Blob(r, size)
                  : form < 5 ? WithHole(r, size)
                  : form < 7 ? ThinLines(r, size)
                  : form < 9 ? Bridge(r, size, start)
                             : Triangle(r, size);
        if (start.x() >= 0 && GoodStart(s, start))
            return {s, start};
        std::vector<QPoint> starts;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (GoodStart(s, QPoint(x, y)))
                    starts.push_back(QPoint(x, y));
        if (!starts.empty())
            return {s, starts[std::size_t(r.Below(int(starts.size())))]};
    }
}

} // namespace lunaqir
