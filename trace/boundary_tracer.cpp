#include "trace/boundary_tracer.h"

#include "trace/direction.h"
#include "trace/magnified.h"
#include "platform/words.h"

#include <algorithm>
#include <array>
#include <limits>

namespace lunaqir {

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

// A neighbourhood as a table: its codes' steps, counter-clockwise from
// east, and where a sweep begins: behind the heading on the right-hand
// side, 135 degrees clockwise of it on eight neighbours, 90 on four. The
// sweep and the move read the same table, so the compiler finds the move's
// pixel already read.
template <int N>
struct Hood;
template <>
struct Hood<8> {
    static constexpr int kBehind = 3;
    static int DX(int code) { return DirDX[std::size_t(code)]; }
    static int DY(int code) { return DirDY[std::size_t(code)]; }
};
template <>
struct Hood<4> {
    static constexpr int kBehind = 1;
    static constexpr std::array<int, 4> kDX = {1, 0, -1, 0}, kDY = {0, -1, 0, 1};
    static int DX(int code) { return kDX[std::size_t(code)]; }
    static int DY(int code) { return kDY[std::size_t(code)]; }
};

// `count` neighbours of (x, y) counter-clockwise from `first`; the first
// black one, or -1. Away from the edges and the panel they are read unchecked.
template <int N, class Rec>
[[gnu::always_inline]] inline int Sweep(const Canvas& canvas, int x, int y, int first, int count, Rec& rec)
{
    const bool inside = canvas.NeighboursVisible(x, y);
    for (int k = 0, m = first; k < count; ++k, m = (m + 1) & (N - 1)) {
        const int nx = x + Hood<N>::DX(m), ny = y + Hood<N>::DY(m);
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

// How the first sweep goes: from which code, over how many neighbours.
struct FirstSweep {
    int from = 0, count = 0;
};

// The one follower. Every sweep after the first starts behind the heading
// on the right and goes counter-clockwise round all N neighbours, the first
// black one taken; a step that leaves the surface is neither stored nor
// drawn. The window's rule (jacob false) ends on coming back to the start
// pixel, whatever the heading; the textbook's rule and four neighbours'
// (jacob true) end standing on the start pixel when the move found there is
// the first move again (Jacob's stopping criterion), without storing it, so
// an outline may pass its start more than once. step(code, x, y) follows
// each stored step.
template <int N, bool Jacob, class Rec, class Step>
[[gnu::noinline]] TraceEnd Follow(const Canvas& canvas, int& atX, int& atY, int heading, FirstSweep firstSweep,
                                  std::int64_t limit, Rec& rec, Step&& step)
{
    // The position in locals while it runs: through the references, every
    // code stored (a byte, which may alias anything) would reload it.
    int x = atX, y = atY;
    const auto end = [&](TraceEnd how) {
        atX = x;
        atY = y;
        return how;
    };
    const int startX = x, startY = y;
    int first = -1;
    int shown = Jacob ? -1 : heading; // the textbook rule names no heading before its first move
    for (std::int64_t length = 0; length < limit;) {
        rec.Stand(x, y, shown);
        const int found = Jacob && first < 0
                              ? Sweep<N>(canvas, x, y, firstSweep.from, firstSweep.count, rec)
                              : Sweep<N>(canvas, x, y, (heading + N - Hood<N>::kBehind) & (N - 1), N, rec);
        if (found < 0) {
            rec.Closing(found);
            // Only a lone pixel has nowhere to go from its start: it is
            // closed as it is. Otherwise the pixel just left is always black.
            return end(Jacob && length == 0 ? TraceEnd::Start : TraceEnd::Lost);
        }
        if (Jacob && length > 0 && x == startX && y == startY && found == first) {
            rec.Closing(found);
            return end(TraceEnd::Start);
        }
        heading = shown = found;
        if (Jacob && first < 0)
            first = found;
        x += Hood<N>::DX(found);
        y += Hood<N>::DY(found);
        if (Outside(canvas, x, y)) {
            rec.Closing(found);
            return end(TraceEnd::Left);
        }
        ++length;
        rec.Took(found);
        step(found, x, y);
        if (!Jacob && x == startX && y == startY)
            return end(TraceEnd::Start);
    }
    return end(TraceEnd::Limit);
}

// Past eight steps per position some (pixel, heading) has come twice, and
// from there the path only repeats itself.
std::int64_t Bound(const Canvas& canvas, std::int64_t limit)
{
    const std::int64_t states = 8 * (std::int64_t(canvas.ClientWidth()) + 1) * (canvas.ClientHeight() + 1);
    return limit > 0 && limit <= states ? limit : states;
}

// Recording is a template parameter: `run(rec)` once with a recorder over
// `steps` when they are asked for, else with one that compiles away. The
// heading the rule chose is read off its tests.
template <class Run>
auto Recorded(TraceSteps* steps, Tracing how, Run&& run)
{
    if (!steps) {
        Quiet quiet;
        return run(quiet);
    }
    *steps = TraceSteps{};
    steps->rule = how.rule;
    steps->connectivity = how.connectivity;
    Recorder recorder(*steps);
    auto result = run(recorder);
    const std::vector<HeadingTest>& tests = steps->headingTests;
    steps->heading = tests.empty() || !tests.back().black || tests.back().rightBlack ? -1 : tests.back().code;
    return result;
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

    // Each step a line from the magnified pixel before to this one's: the
    // pen ends each where the next begins.
    const QPoint first = Magnified(x, y);
    canvas.MoveTo(first.x(), first.y());
    const FirstSweep sweep{WrapIndex(heading, 8, -3), 8};
    // Stored here first: a byte stored through `s` may alias anything, and
    // the canvas would be read afresh after every code.
    std::array<std::uint8_t, kChainCapacity> codes;
    s.Ended = Follow<8, false>(canvas, x, y, heading, sweep, kChainCapacity, rec, [&](int code, int, int) {
        codes[std::size_t(length++)] = std::uint8_t(code);
        canvas.LineBy(DirDX[std::size_t(code)], DirDY[std::size_t(code)], int(MagnifiedScale));
    });
    std::copy_n(codes.begin(), length, s.ChainCodes.begin());
    s.ClickX = x;
    s.ClickY = y;
    s.ChainLength = length;
    return ChainLengthMessage(length);
}

// Where each rule begins on the pixel the scan found, and the follower run from there.
template <class Rec>
Outline FollowWith(const Canvas& canvas, QPoint searchPoint, std::int64_t limit, Tracing how, Rec& rec)
{
    Outline outline;
    outline.rule = how.rule;
    outline.connectivity = how.connectivity;
    int x = searchPoint.x(), y = searchPoint.y();
    const bool found = ScanDown(canvas, x, y);
    rec.Scan(searchPoint, QPoint(x, y), found);
    if (!found)
        return outline;
    outline.start = QPoint(x, y);
    const std::int64_t bound = Bound(canvas, limit);
    auto store = [&](int code, int, int) { outline.codes.push_back(std::uint8_t(code)); };

    if (how.connectivity == Connectivity::Four) {
        // Just after the first background side neighbour, taken up, left,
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
        const FirstSweep sweep{(dir + 3) & 3, 4};
        outline.ended = how.rule == TraceRule::Moore ? Follow<4, true>(canvas, x, y, dir, sweep, bound, rec, store)
                                                     : Follow<4, false>(canvas, x, y, dir, sweep, bound, rec, store);
        return outline;
    }
    if (how.rule == TraceRule::Moore) {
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
        outline.ended = Follow<8, true>(canvas, x, y, -1, {(back + 1) & 7, 7}, bound, rec, store);
        return outline;
    }
    const int heading = StartingHeading(canvas, x, y, rec);
    if (heading < 0) {
        outline.found = Outline::Found::NoHeading;
        return outline;
    }
    outline.found = Outline::Found::Traced;
    outline.ended = Follow<8, false>(canvas, x, y, heading, {WrapIndex(heading, 8, -3), 8}, bound, rec, store);
    return outline;
}

} // namespace

std::optional<QString> TraceBoundary(Canvas& canvas, TraceState& s, TraceSteps* steps)
{
    return Recorded(steps, Tracing(), [&](auto& rec) {
        auto message = Trace(canvas, s, rec);
        if (steps)
            steps->ended = s.Ended;
        return message;
    });
}

Outline FollowOutline(const Canvas& canvas, QPoint searchPoint, std::int64_t limit, Tracing how, TraceSteps* steps)
{
    return Recorded(steps, how, [&](auto& rec) {
        Outline outline = FollowWith(canvas, searchPoint, limit, how, rec);
        if (steps)
            steps->ended = outline.ended;
        return outline;
    });
}

Outline TracedBack(const ChainCode& chain, QSize size)
{
    return FollowOutline(Canvas(chain.Drawn(size, true).Image()), chain.start - QPoint(0, 1), 0);
}

std::optional<QString> WalkedTheOtherWay(const ChainCode& chain, QSize size)
{
    if (chain.codes.empty() || !chain.Closes() || chain.TwiceSignedArea() >= 0)
        return std::nullopt;
    const Outline back = TracedBack(chain, size);
    const QPoint from = chain.start - QPoint(0, 1);
    if (back.found != Outline::Found::Traced)
        return Words::tr("The code walks its outline clockwise on the screen, the other way from the tracer, which "
                         "finds no outline from (%1, %2), just above the start pixel.")
            .arg(from.x())
            .arg(from.y());
    return Words::tr("The code walks its outline clockwise on the screen, the other way from the tracer: searched "
                     "from (%1, %2), just above the start pixel, the tracer gives %3.")
        .arg(from.x())
        .arg(from.y())
        .arg(Shown(Digits(back.codes)));
}

QString ChainLengthMessage(int length)
{
    return Words::tr("The length of chain codes : ") + QString::number(length);
}

} // namespace lunaqir
