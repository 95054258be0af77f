// The followers as they were before they became one: a follower for the
// window's rule, one for the textbook's and one for four neighbours, each
// with its own sweep. Kept word for word so that the benchmark can hold the
// one follower against them.
#include "bench/separate_followers.h"

#include "trace/boundary_tracer.h"

#include "trace/direction.h"
#include "trace/magnified.h"
#include "platform/words.h"

#include <limits>

namespace lunaqir::separate {

namespace {

bool IsBlack(const Canvas& canvas, int x, int y, int direction)
{
    return canvas.Black(x + DirDX[direction], y + DirDY[direction]);
}

// What a trace records of itself: nothing at all, for the search as it
// always ran (every call compiles away) ...
struct Quiet {
    void Scan(QPoint, QPoint, bool) {}
    void Heading(int, int, int, bool, bool) {}
    void Stand(int, int, int) {}
    void Probe(int, int, int, bool) {}
    void Took(int) {}
    void Closing(int) {}
    void StartDir(int) {}
};

// ... or every decision, for a lesson.
class Recorder {
public:
    explicit Recorder(TraceSteps& steps) : steps_(steps) {}
    void Scan(QPoint from, QPoint to, bool found)
    {
        steps_.scanFrom = from;
        steps_.scanTo = to;
        steps_.scanFound = found;
    }
    void Heading(int code, int x, int y, bool black, bool rightBlack)
    {
        const int right = RightOf(code);
        steps_.headingTests.push_back(
            {std::uint8_t(code), Neighbour(QPoint(x, y), code), black, Neighbour(QPoint(x, y), right), rightBlack});
    }
    void Stand(int x, int y, int heading)
    {
        step_ = TraceStep{};
        step_.at = QPoint(x, y);
        step_.heading = heading;
    }
    void Probe(int code, int x, int y, bool black)
    {
        step_.probes[step_.probeCount++] = {std::uint8_t(code), QPoint(x, y), black};
    }
    void Took(int code)
    {
        step_.took = code;
        steps_.steps.push_back(step_);
    }
    void Closing(int code)
    {
        step_.took = code;
        steps_.closing = step_;
    }
    void StartDir(int dir) { steps_.dir = dir; }

private:
    TraceSteps& steps_;
    TraceStep step_;
};

// The axis codes in turn: black ahead and background on the right-hand side.
template <class Rec>
int StartingHeading(const Canvas& canvas, int x, int y, Rec& rec)
{
    for (int i : {0, 2, 4, 6}) {
        const bool ahead = IsBlack(canvas, x, y, i);
        const bool right = IsBlack(canvas, x, y, RightOf(i));
        rec.Heading(i, x, y, ahead, right);
        if (ahead && !right)
            return i;
    }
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

// `count` neighbours of (x, y) counter-clockwise from `first`; the first
// black one, or -1. Away from the edges and the panel they are read unchecked.
template <class Rec>
[[gnu::always_inline]] inline int Sweep(const Canvas& canvas, int x, int y, int first, int count, Rec& rec)
{
    const bool inside = canvas.NeighboursVisible(x, y);
    for (int k = 0, m = first; k < count; ++k, m = (m + 1) & 7) {
        const int nx = x + DirDX[m], ny = y + DirDY[m];
        const bool black = inside ? canvas.BlackUnchecked(nx, ny) : canvas.Black(nx, ny);
        rec.Probe(m, nx, ny, black);
        if (black)
            return m;
    }
    return -1;
}

// The four side neighbours of (x, y) counter-clockwise from four-neighbour
// code `first`: the first black one, or -1.
template <class Rec>
[[gnu::always_inline]] inline int SideSweep(const Canvas& canvas, int x, int y, int first, Rec& rec)
{
    const bool inside = canvas.NeighboursVisible(x, y);
    for (int k = 0, m = first; k < 4; ++k, m = (m + 1) & 3) {
        const int nx = x + DirDX[EightCode(m)], ny = y + DirDY[EightCode(m)];
        const bool black = inside ? canvas.BlackUnchecked(nx, ny) : canvas.Black(nx, ny);
        rec.Probe(m, nx, ny, black);
        if (black)
            return m;
    }
    return -1;
}

bool Lone(const Canvas& canvas, int x, int y)
{
    for (int m = 0; m < 8; ++m)
        if (IsBlack(canvas, x, y, m))
            return false;
    return true;
}

bool Outside(const Canvas& canvas, int x, int y)
{
    return x > canvas.ClientWidth() || x < 0 || y > canvas.ClientHeight() || y < 0;
}

// The move every rule makes once a sweep found its neighbour: onto it,
// stored and drawn; false, with nothing stored, when it leaves the surface.
// `move` is `found` as an eight-neighbour code.
template <class Rec, class Step>
[[gnu::always_inline]] inline bool Advance(const Canvas& canvas, int& x, int& y, int found, std::int64_t& length,
                                           Rec& rec, Step& step, int move)
{
    x += DirDX[move];
    y += DirDY[move];
    if (Outside(canvas, x, y)) {
        rec.Closing(found);
        return false;
    }
    ++length;
    rec.Took(found);
    step(found, x, y);
    return true;
}

// Follows the boundary from (x, y), calling step(code, x, y) after each
// stored step, until back at the start or `limit` codes are stored.
template <class Rec, class Step>
TraceEnd Follow(const Canvas& canvas, int& x, int& y, int heading, std::int64_t limit, Rec& rec, Step&& step)
{
    const int startX = x, startY = y;
    for (std::int64_t length = 0; length < limit;) {
        // The sweep runs from 135 degrees clockwise of the heading round
        // counter-clockwise: WrapIndex(heading, 8, k) for k = -3 .. 4.
        rec.Stand(x, y, heading);
        const int found = Sweep(canvas, x, y, WrapIndex(heading, 8, -3), 8, rec);
        if (found < 0) {
            rec.Closing(found);
            return TraceEnd::Lost;
        }
        heading = found;
        if (!Advance(canvas, x, y, found, length, rec, step, found))
            return TraceEnd::Left;
        if (x == startX && y == startY)
            return TraceEnd::Start;
    }
    return TraceEnd::Limit;
}

// Moore-neighbour tracing: the first sweep tests the seven neighbours after
// `back`, the background pixel the trace came from; every later one is the
// sweep above. It ends standing on the start pixel when the move found there
// is the first move again (Jacob's stopping criterion), without storing it.
template <class Rec, class Step>
TraceEnd FollowMoore(const Canvas& canvas, int& x, int& y, int back, std::int64_t limit, Rec& rec, Step&& step)
{
    const int startX = x, startY = y;
    int first = -1, heading = -1;
    for (std::int64_t length = 0; length < limit;) {
        rec.Stand(x, y, heading);
        const int found = heading < 0 ? Sweep(canvas, x, y, (back + 1) & 7, 7, rec)
                                      : Sweep(canvas, x, y, WrapIndex(heading, 8, -3), 8, rec);
        if (found < 0 || (length > 0 && x == startX && y == startY && found == first)) {
            rec.Closing(found);
            return found < 0 ? TraceEnd::Lost : TraceEnd::Start;
        }
        heading = found;
        if (first < 0)
            first = found;
        if (!Advance(canvas, x, y, found, length, rec, step, found))
            return TraceEnd::Left;
    }
    return TraceEnd::Limit;
}

// Inner boundary tracing on four neighbours (Sonka, Hlavac and Boyle): each
// sweep begins at (dir + 3) mod 4 and dir becomes the move taken. It ends on
// the start pixel when the move found there leads to the second pixel
// again; an outline may pass its start more than once before that.
template <class Rec, class Step>
TraceEnd FollowFour(const Canvas& canvas, int& x, int& y, int dir, std::int64_t limit, Rec& rec, Step&& step)
{
    const int startX = x, startY = y;
    int first = -1, heading = -1;
    for (std::int64_t length = 0; length < limit;) {
        rec.Stand(x, y, heading);
        const int found = SideSweep(canvas, x, y, (dir + 3) & 3, rec);
        if (found < 0 || (length > 0 && x == startX && y == startY && found == first)) {
            rec.Closing(found);
            // Only a lone pixel has no side neighbour to go to: the pixel
            // just left is always one.
            return found < 0 && length > 0 ? TraceEnd::Lost : TraceEnd::Start;
        }
        dir = heading = found;
        if (first < 0)
            first = found;
        if (!Advance(canvas, x, y, found, length, rec, step, EightCode(found)))
            return TraceEnd::Left;
    }
    return TraceEnd::Limit;
}

template <class Rec>
std::optional<QString> Trace(Canvas& canvas, TraceState& s, Rec& rec)
{
    canvas.SetPenColor(clBlack);
    s.ChainLength = 0;
    const QPoint from(s.ClickX, s.ClickY);
    const bool found = ScanDown(canvas, s.ClickX, s.ClickY);
    rec.Scan(from, QPoint(s.ClickX, s.ClickY), found);
    if (!found)
        return std::nullopt;

    s.StartX = s.ClickX;
    s.StartY = s.ClickY;
    // The current position is ClickX, ClickY; kept in locals while tracing
    // and written back at the end, as nothing can look in between.
    int x = s.ClickX, y = s.ClickY, length = 0;
    const int heading = StartingHeading(canvas, x, y, rec);
    if (heading < 0)
        return std::nullopt;

    QPoint last = Magnified(x, y);
    s.Ended = Follow(canvas, x, y, heading, kChainCapacity, rec, [&](int code, int nx, int ny) {
        s.ChainCodes[length++] = std::uint8_t(code);
        canvas.MoveTo(last.x(), last.y());
        last = Magnified(nx, ny);
        canvas.LineTo(last.x(), last.y());
    });
    s.ClickX = x;
    s.ClickY = y;
    s.ChainLength = length;
    return lunaqir::ChainLengthMessage(length);
}

// Past eight steps per position some (pixel, heading) has come twice, and
// from there the path only repeats itself.
std::int64_t Bound(const Canvas& canvas, std::int64_t limit)
{
    const std::int64_t states = 8 * (std::int64_t(canvas.ClientWidth()) + 1) * (canvas.ClientHeight() + 1);
    return limit > 0 && limit <= states ? limit : states;
}

template <class Rec>
Outline FollowWith(const Canvas& canvas, QPoint searchPoint, std::int64_t limit, TraceRule rule, Rec& rec)
{
    Outline outline;
    outline.rule = rule;
    int x = searchPoint.x(), y = searchPoint.y();
    const bool found = ScanDown(canvas, x, y);
    rec.Scan(searchPoint, QPoint(x, y), found);
    if (!found)
        return outline;
    outline.start = QPoint(x, y);
    const std::int64_t bound = Bound(canvas, limit);
    auto store = [&](int code, int, int) { outline.codes.push_back(std::uint8_t(code)); };

    if (rule == TraceRule::Moore) {
        // Entered from the background pixel above, when the scan came down;
        // on a click on black, from the heading rule's background neighbour.
        int back = 2;
        if (y == searchPoint.y()) {
            const int heading = StartingHeading(canvas, x, y, rec);
            if (heading < 0) {
                // A lone pixel is an outline of its own, with no codes.
                outline.found = Lone(canvas, x, y) ? Outline::Found::Traced : Outline::Found::NoHeading;
                return outline;
            }
            back = RightOf(heading);
        }
        outline.found = Outline::Found::Traced;
        outline.ended = FollowMoore(canvas, x, y, back, bound, rec, store);
        // No neighbour to go to from the start: a lone pixel, closed as it is.
        if (outline.codes.empty() && outline.ended == TraceEnd::Lost)
            outline.ended = TraceEnd::Start;
        return outline;
    }
    const int heading = StartingHeading(canvas, x, y, rec);
    if (heading < 0) {
        outline.found = Outline::Found::NoHeading;
        return outline;
    }
    outline.found = Outline::Found::Traced;
    outline.ended = Follow(canvas, x, y, heading, bound, rec, store);
    return outline;
}

template <class Rec>
Outline FollowFourWith(const Canvas& canvas, QPoint searchPoint, std::int64_t limit, Rec& rec)
{
    Outline outline;
    outline.connectivity = Connectivity::Four;
    int x = searchPoint.x(), y = searchPoint.y();
    const bool found = ScanDown(canvas, x, y);
    rec.Scan(searchPoint, QPoint(x, y), found);
    if (!found)
        return outline;
    outline.start = QPoint(x, y);
    // Begin just after the first background side neighbour, taken up, left,
    // down, right: after a scan down, the one above.
    int dir = -1;
    for (const int code : {1, 2, 3, 0}) {
        if (!IsBlack(canvas, x, y, EightCode(code))) {
            dir = (code + 2) & 3;
            break;
        }
    }
    rec.StartDir(dir);
    if (dir < 0) {
        outline.found = Outline::Found::Inside;
        return outline;
    }
    outline.found = Outline::Found::Traced;
    outline.ended = FollowFour(canvas, x, y, dir, Bound(canvas, limit), rec,
                               [&](int code, int, int) { outline.codes.push_back(std::uint8_t(code)); });
    return outline;
}

} // namespace

std::optional<QString> TraceBoundary(Canvas& canvas, TraceState& s, TraceSteps* steps)
{
    if (!steps) {
        Quiet quiet;
        return Trace(canvas, s, quiet);
    }
    *steps = TraceSteps{};
    Recorder recorder(*steps);
    auto message = Trace(canvas, s, recorder);
    steps->heading =
        steps->headingTests.empty() || !steps->headingTests.back().black || steps->headingTests.back().rightBlack
            ? -1
            : steps->headingTests.back().code;
    steps->ended = s.Ended;
    return message;
}

Outline FollowOutline(const Canvas& canvas, QPoint searchPoint, std::int64_t limit, TraceRule rule, TraceSteps* steps)
{
    if (!steps) {
        Quiet quiet;
        return FollowWith(canvas, searchPoint, limit, rule, quiet);
    }
    *steps = TraceSteps{};
    steps->rule = rule;
    Recorder recorder(*steps);
    Outline outline = FollowWith(canvas, searchPoint, limit, rule, recorder);
    steps->heading =
        steps->headingTests.empty() || !steps->headingTests.back().black || steps->headingTests.back().rightBlack
            ? -1
            : steps->headingTests.back().code;
    steps->ended = outline.ended;
    return outline;
}

Outline FollowOutline(const Canvas& canvas, QPoint searchPoint, std::int64_t limit, Connectivity connectivity,
                      TraceSteps* steps)
{
    if (connectivity == Connectivity::Eight)
        return FollowOutline(canvas, searchPoint, limit, TraceRule::FirstReturn, steps);
    if (!steps) {
        Quiet quiet;
        return FollowFourWith(canvas, searchPoint, limit, quiet);
    }
    *steps = TraceSteps{};
    steps->connectivity = connectivity;
    Recorder recorder(*steps);
    Outline outline = FollowFourWith(canvas, searchPoint, limit, recorder);
    steps->ended = outline.ended;
    return outline;
}

} // namespace lunaqir::separate
