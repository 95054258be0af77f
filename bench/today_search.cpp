// The window's search as it was before it could record its steps, kept
// word for word so that the benchmark can hold today's search against it.
#include "bench/today_search.h"

#include "trace/boundary_tracer.h"
#include "trace/direction.h"
#include "trace/magnified.h"

#include <limits>

namespace lunaqir::today {

namespace {

bool IsBlack(const Canvas& canvas, int x, int y, int direction)
{
    return canvas.Black(x + DirDX[direction], y + DirDY[direction]);
}

int StartingHeading(const Canvas& canvas, int x, int y)
{
    for (int i : {0, 2, 4, 6})
        if (IsBlack(canvas, x, y, i) && !IsBlack(canvas, x, y, RightOf(i)))
            return i;
    return -1;
}

// Moves (x, y) down to the first black pixel at or below it; false when
// there is none above the client area's bottom edge. y ends one below that
// edge then.
bool ScanDown(const Canvas& canvas, int x, int& y)
{
    // Rows above the surface hold no black; skipping them changes no result
    // and keeps a far-off search point from looping for long.
    if (y < -1)
        y = -1;
    if (y > canvas.ClientHeight()) {
        // Nothing down there; the point still moves a row on, as the scan
        // below does, short of overflowing.
        y += y < std::numeric_limits<int>::max();
        return false;
    }
    while (!canvas.Black(x, y)) {
        ++y;
        if (y > canvas.ClientHeight())
            return false;
    }
    return true;
}

// Follows the boundary from (x, y), calling step(code, x, y) after each
// stored step, until back at the start or `limit` codes are stored.
template <class Step>
TraceEnd Follow(const Canvas& canvas, int& x, int& y, int heading, std::int64_t limit, Step&& step)
{
    const int startX = x, startY = y;
    const int width = canvas.ClientWidth(), height = canvas.ClientHeight();
    for (std::int64_t length = 0; length < limit;) {
        // The sweep runs from 135 degrees clockwise of the heading round
        // counter-clockwise: WrapIndex(heading, 8, k) for k = -3 .. 4. Away
        // from the edges and the panel the neighbours are read unchecked.
        const bool inside = canvas.NeighboursVisible(x, y);
        int found = -1;
        for (int k = 0, m = WrapIndex(heading, 8, -3); k < 8; ++k, m = (m + 1) & 7) {
            const int nx = x + DirDX[m], ny = y + DirDY[m];
            if (inside ? canvas.BlackUnchecked(nx, ny) : canvas.Black(nx, ny)) {
                found = m;
                break;
            }
        }
        if (found < 0)
            return TraceEnd::Lost;
        x += DirDX[found];
        y += DirDY[found];
        heading = found;
        if (x > width || x < 0 || y > height || y < 0)
            return TraceEnd::Left;
        ++length;
        step(found, x, y);
        if (x == startX && y == startY)
            return TraceEnd::Start;
    }
    return TraceEnd::Limit;
}

} // namespace

std::optional<QString> TraceBoundary(Canvas& canvas, TraceState& s)
{
    canvas.SetPenColor(clBlack);
    s.ChainLength = 0;
    if (!ScanDown(canvas, s.ClickX, s.ClickY))
        return std::nullopt;

    s.StartX = s.ClickX;
    s.StartY = s.ClickY;
    // The current position is ClickX, ClickY; kept in locals while tracing
    // and written back at the end, as nothing can look in between.
    int x = s.ClickX, y = s.ClickY, length = 0;
    const int heading = StartingHeading(canvas, x, y);
    if (heading < 0)
        return std::nullopt;

    QPoint last = Magnified(x, y);
    s.Ended = Follow(canvas, x, y, heading, kChainCapacity, [&](int code, int nx, int ny) {
        s.ChainCodes[length++] = std::uint8_t(code);
        canvas.MoveTo(last.x(), last.y());
        last = Magnified(nx, ny);
        canvas.LineTo(last.x(), last.y());
    });
    s.ClickX = x;
    s.ClickY = y;
    s.ChainLength = length;
    return ChainLengthMessage(length);
}

} // namespace lunaqir::today
