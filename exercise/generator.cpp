#include "exercise/generator.h"

#include "exercise/random.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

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

// Four-connected, one pixel thick: a step along x, then along y, as the line goes.
void FourLine(Shape& s, QPoint a, QPoint b)
{
    const int steps = std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
    QPoint last = a;
    s.Set(a, true);
    for (int i = 1; i <= steps; ++i) {
        const QPoint p(a.x() + (b.x() - a.x()) * i / steps, a.y() + (b.y() - a.y()) * i / steps);
        s.Set(QPoint(p.x(), last.y()), true);
        s.Set(p, true);
        last = p;
    }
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

// `line` draws each segment: eight-connected, or four-connected for four neighbours.
Shape ThinLines(ExerciseRandom& r, int n, void (*line)(Shape&, QPoint, QPoint) = Line)
{
    Shape s(n, n);
    QPoint a = Inner(r, n);
    const int segments = r.Between(1, 3);
    for (int i = 0; i < segments; ++i) {
        QPoint b = Inner(r, n);
        while (b == a)
            b = Inner(r, n);
        line(s, a, b);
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

// ---- the second version: the same forms but the triangle, four-connected
// lines for four neighbours, and rectangles joined; every draw is part of
// what a version-2 id means.

// Two to four rectangles, each overlapping the last: steps, ells and crosses.
Shape Rectangles(ExerciseRandom& r, int n)
{
    Shape s(n, n);
    const int m = n - 2, count = r.Between(2, 4);
    QPoint at = Inner(r, n);
    for (int i = 0; i < count; ++i) {
        const int w = r.Between(1, std::max(1, m / 2)), h = r.Between(1, std::max(1, m / 2));
        const int left = std::clamp(at.x() - r.Below(w), 1, n - 1 - w),
                  top = std::clamp(at.y() - r.Below(h), 1, n - 1 - h);
        Rect(s, left, top, w, h, true);
        at = QPoint(left + r.Below(w), top + r.Below(h));
    }
    return s;
}

bool Adjacent(QPoint d, Connectivity c)
{
    return c == Connectivity::Four ? std::abs(d.x()) + std::abs(d.y()) == 1
                                   : std::max(std::abs(d.x()), std::abs(d.y())) == 1;
}

// Every pixel reached from `from` through pixels of the same colour, in
// `c`'s sense; beyond the grid counts as background.
Bitmap Reached(const Shape& s, QPoint from, Connectivity c)
{
    Bitmap seen(s.width + 2, s.height + 2);
    auto colour = [&](QPoint p) { return s.Inside(p) && s.Black(p); };
    const bool black = colour(from);
    std::vector<QPoint> todo{from};
    seen.Set(from + QPoint(1, 1), true);
    while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint q = p + QPoint(dx, dy);
                if (!Adjacent(QPoint(dx, dy), c) || q.x() < -1 || q.y() < -1 || q.x() > s.width || q.y() > s.height
                    || seen.Black(q + QPoint(1, 1)) || colour(q) != black)
                    continue;
                seen.Set(q + QPoint(1, 1), true);
                todo.push_back(q);
            }
    }
    return seen;
}

Connectivity Other(Connectivity c)
{
    return c == Connectivity::Four ? Connectivity::Eight : Connectivity::Four;
}

// The outer outline's pixels: black ones beside the background outside
// every hole, where black counts in `c`'s sense and background in the other.
std::vector<QPoint> OuterBorder(const Shape& s, Connectivity c)
{
    const Bitmap outside = Reached(s, QPoint(-1, -1), Other(c));
    std::vector<QPoint> border;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            if (!s.Black(QPoint(x, y)))
                continue;
            bool beside = false;
            for (int dy = -1; dy <= 1 && !beside; ++dy)
                for (int dx = -1; dx <= 1 && !beside; ++dx)
                    beside = Adjacent(QPoint(dx, dy), Other(c)) && outside.Black(QPoint(x + dx + 1, y + dy + 1));
            if (beside)
                border.push_back(QPoint(x, y));
        }
    return border;
}

// Whether `code` from `start` visits every pixel of `border`.
bool Covers(QSize size, QPoint start, const std::vector<std::uint8_t>& code, Connectivity c,
            const std::vector<QPoint>& border)
{
    Bitmap visited(size.width(), size.height());
    for (const QPoint p : ChainCode{start, code, TraceEnd::Start, c}.Points())
        visited.Set(p, true);
    return std::all_of(border.begin(), border.end(), [&](QPoint p) { return visited.Black(p); });
}

// Whether the trace from `start` by `how` closes having visited every pixel of `border`.
bool WalksWhole(const Shape& s, QPoint start, Tracing how, const std::vector<QPoint>& border)
{
    const std::optional<std::vector<std::uint8_t>> code = OutlineCode(s, start, how, Travel::Tracer);
    if (!code || int(code->size()) < kMinWholeOutline)
        return false;
    return Covers(QSize(s.width, s.height), start, *code, how.connectivity, border);
}

// What a start on a generated shape must give; the shape is one piece in
// `c`'s sense, the start has the outside above it.
enum class Wanted : std::uint8_t { Whole, CutShort };

std::pair<Shape, QPoint> ShapeWhere(int size, int seed, Connectivity c, std::uint64_t salt, Wanted wanted,
                                    const std::function<bool(const Shape&, QPoint)>& accept, std::size_t shortest = 0)
{
    const bool four = c == Connectivity::Four;
    ExerciseRandom r(((std::uint64_t(std::uint32_t(seed)) << 8) | std::uint64_t(size)) ^ salt);
    for (;;) {
        int form = r.Below(10); // blob 3, hole 2, lines 2, bridge 1, rectangles 2
        // Bridges are where the first-return rule stops short most often.
        if (wanted == Wanted::CutShort && form >= 8)
            form = 7;
        QPoint bridgeStart(-1, -1);
        const Shape s = form < 3   ? Blob(r, size)
                        : form < 5 ? WithHole(r, size)
                        : form < 7 ? ThinLines(r, size, four ? FourLine : Line)
                        : form < 8 ? Bridge(r, size, bridgeStart)
                                   : Rectangles(r, size);
        // One piece: an outline round part of the shape is not its outline.
        std::vector<QPoint> black;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (s.Black(QPoint(x, y)))
                    black.push_back(QPoint(x, y));
        if (black.empty())
            continue;
        const Bitmap piece = Reached(s, black.front(), c);
        if (!std::all_of(black.begin(), black.end(), [&](QPoint p) { return piece.Black(p + QPoint(1, 1)); }))
            continue;
        const std::vector<QPoint> border = OuterBorder(s, c);
        const Bitmap outside = Reached(s, QPoint(-1, -1), Other(c));
        // Starts with the outside above them, tried in an order drawn from the seed.
        std::vector<QPoint> starts;
        for (const QPoint p : border)
            if (outside.Black(p + QPoint(1, 0)))
                starts.push_back(p);
        if (bridgeStart.x() >= 0 && std::find(starts.begin(), starts.end(), bridgeStart) != starts.end())
            std::swap(starts.front(), *std::find(starts.begin(), starts.end(), bridgeStart));
        for (std::size_t i = 0; i < starts.size(); ++i) {
            if (i > 0 || bridgeStart.x() < 0)
                std::swap(starts[i], starts[i + std::size_t(r.Below(int(starts.size() - i)))]);
            const QPoint p = starts[i];
            bool good = false;
            if (four)
                good = WalksWhole(s, p, Tracing(Connectivity::Four), border);
            else if (wanted == Wanted::Whole)
                good = WalksWhole(s, p, TraceRule::FirstReturn, border) && WalksWhole(s, p, TraceRule::Moore, border);
            else if (const auto cut = OutlineCode(s, p, TraceRule::FirstReturn, Travel::Tracer))
                good = cut->size() >= shortest && !Covers(QSize(size, size), p, *cut, c, border)
                       && WalksWhole(s, p, TraceRule::Moore, border);
            if (good && accept(s, p))
                return {s, p};
        }
    }
}

} // namespace

std::pair<Shape, QPoint> WholeOutlineShape(int size, int seed, Connectivity c)
{
    return ShapeWhere(size, seed, c, c == Connectivity::Four ? 0x4200000000ull : 0x2200000000ull, Wanted::Whole,
                      [](const Shape&, QPoint) { return true; });
}

std::pair<Shape, QPoint> CutShortShape(int size, int seed)
{
    // A loop of three codes teaches little: at least half a side's worth.
    return ShapeWhere(
        size, seed, Connectivity::Eight, 0x5700000000ull, Wanted::CutShort, [](const Shape&, QPoint) { return true; },
        std::size_t(std::max(4, size / 2)));
}

std::pair<Shape, QPoint> ResampleShape(int size, int seed, int spacing)
{
    return ShapeWhere(
        size, seed, Connectivity::Eight, 0x6600000000ull + (std::uint64_t(spacing) << 40), Wanted::Whole,
        [spacing](const Shape& s, QPoint p) {
            const auto code = OutlineCode(s, p, TraceRule::FirstReturn, Travel::Tracer);
            const auto nodes = ResampledNodes(ChainCode{p, *code, TraceEnd::Start, Connectivity::Eight}, spacing);
            return nodes && nodes->size() >= 3;
        });
}

int GivenCount(int size, int seed, int length)
{
    ExerciseRandom r(((std::uint64_t(std::uint32_t(seed)) << 8) | std::uint64_t(size)) ^ 0x7800000000ull);
    // At least two given, and at least one left after the one asked.
    return length <= 3 ? 1 : r.Between(2, length - 2);
}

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
