#include "trace/every_outline.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>

namespace lunaqir {

namespace {

// The picture with a frame of background round it, each pixel 0, 1 (black,
// no border met yet), or a border's number: negative where the border
// passed with background to its east, as the paper marks it. Two bytes a
// pixel: the numbers are reused (see EveryOutlineIn).
template <class Label>
class Labels {
public:
    // Each pixel written once, not cleared first: on a large picture the
    // clearing alone took longer than every trace. `row(y, out)` gives row
    // y's pixels, 1 for black and 0 for background.
    template <class Row>
    Labels(int width, int height, const Row& row)
        : width_(width + 2), height_(height + 2),
          pixels_(std::make_unique_for_overwrite<Label[]>(std::size_t(width_) * std::size_t(height_)))
    {
        std::fill_n(pixels_.get(), width_, Label(0));
        std::fill_n(pixels_.get() + At(0, height_ - 1), width_, Label(0));
        for (int y = 0; y < height; ++y) {
            Label* out = pixels_.get() + At(0, y + 1);
            out[0] = 0;
            row(y, out + 1);
            out[width_ - 1] = 0;
        }
    }
    int Width() const { return width_; }
    int Height() const { return height_; }
    std::size_t At(int x, int y) const { return std::size_t(y) * std::size_t(width_) + std::size_t(x); }
    Label& operator[](std::size_t i) { return pixels_[i]; }

private:
    int width_, height_;
    std::unique_ptr<Label[]> pixels_;
};

// The step of direction d in `n` directions (8, or the 4 along the axes),
// as an offset in the labels.
struct Steps {
    Steps(int width, int n) : n(n)
    {
        for (int d = 0; d < n; ++d) {
            const int e = n == 4 ? EightCode(d) : d;
            offset[d] = std::ptrdiff_t(DirDY[std::size_t(e)]) * width + DirDX[std::size_t(e)];
        }
    }
    int n;
    std::ptrdiff_t offset[8] = {};
};

// Follows the border from `start` (in the labels, framed), where the scan
// met it with background in direction `from`: the paper's steps 3.1 to 3.5.
// Gives the codes walked, marks the border `number` as it goes, and the
// lowest row it reaches in `bottom`.
template <class Label>
std::vector<std::uint8_t> Follow(Labels<Label>& labels, const Steps& steps, std::size_t start, int from, Label number,
                                 std::size_t& lowest)
{
    const int n = steps.n;
    auto at = [&](std::size_t i, int d) { return std::size_t(std::ptrdiff_t(i) + steps.offset[d]); };
    // 3.1: clockwise from the background for the border's pixel before the start.
    int s = from;
    do
        s = (s + n - 1) % n;
    while (labels[at(start, s)] == 0 && s != from);
    std::vector<std::uint8_t> codes;
    lowest = start;
    if (labels[at(start, s)] == 0) { // a lone pixel
        labels[start] = Label(-number);
        return codes;
    }
    const std::size_t last = at(start, s);
    std::size_t here = start;
    for (;;) {
        // 3.3: counter-clockwise from the step after the one back, for the next pixel.
        const int back = s;
        int d = back;
        std::size_t next = here;
        bool passedEast = false;
        for (int k = 1; k <= n; ++k) {
            d = (back + k) % n;
            next = at(here, d);
            if (labels[next] != 0)
                break;
            if (d == 0)
                passedEast = true;
        }
        // 3.4: background to the east marks the border's right side.
        if (passedEast)
            labels[here] = Label(-number);
        else if (labels[here] == 1)
            labels[here] = number;
        lowest = std::max(lowest, here);
        codes.push_back(std::uint8_t(d));
        // 3.5: round, when the pixel before the start steps to it.
        if (next == start && here == last)
            break;
        here = next;
        s = (d + n / 2) % n;
    }
    return codes;
}

// The scan with labels of type `Label`. A border's number is needed only
// while the scan can still meet one of its pixels, so a number is given
// back once the scan has passed the border's lowest row, and two bytes a
// pixel do for any picture with fewer than 32,766 borders across one row;
// false, with nothing made, for one with more.
template <class Label, class Row>
bool EveryOutlineIn(int width, int height, const Row& row, Connectivity connectivity,
                    std::vector<NestedOutline>& outlines)
{
    Labels<Label> labels(width, height, row);
    const Steps steps(labels.Width(), connectivity == Connectivity::Four ? 4 : 8);
    const int west = steps.n / 2, east = 0;
    constexpr auto kMostNumber = std::int64_t(std::numeric_limits<Label>::max());
    // Numbers from 2 (0 and 1 are pixels'); each number's outline.
    std::vector<int> outlineOf{-1, -1};
    std::vector<Label> free;
    std::int64_t fresh = 2;
    std::vector<std::vector<Label>> freedAfterRow(std::size_t(labels.Height()));
    for (int y = 1; y + 1 < labels.Height(); ++y) {
        for (const Label number : freedAfterRow[std::size_t(y - 1)])
            free.push_back(number);
        freedAfterRow[std::size_t(y - 1)].clear();
        int lastMet = -1; // the outline last crossed on this row; -1 the frame, a hole with no parent
        for (int x = 1; x + 1 < labels.Width(); ++x) {
            const std::size_t i = labels.At(x, y);
            const Label v = labels[i];
            if (v == 0)
                continue;
            bool hole = false;
            int from = 0;
            if (v == 1 && labels[i - 1] == 0) {
                from = west;
            } else if (v >= 1 && labels[i + 1] == 0) {
                hole = true;
                from = east;
                if (v > 1)
                    lastMet = outlineOf[std::size_t(v)];
            } else {
                if (v != 1)
                    lastMet = outlineOf[std::size_t(std::abs(v))];
                continue;
            }
            Label number = 0;
            if (!free.empty()) {
                number = free.back();
                free.pop_back();
            } else if (fresh <= kMostNumber) {
                number = Label(fresh++);
                outlineOf.push_back(-1);
            } else {
                outlines.clear();
                return false;
            }
            // The paper's table: a border's parent from the last one met.
            const bool lastIsHole = lastMet < 0 || outlines[std::size_t(lastMet)].hole;
            int parent = lastMet;
            if (hole == lastIsHole)
                parent = lastMet < 0 ? -1 : outlines[std::size_t(lastMet)].parent;
            NestedOutline o;
            o.hole = hole;
            o.parent = parent;
            o.depth = parent < 0 ? 0 : outlines[std::size_t(parent)].depth + 1;
            o.chain.start = QPoint(x - 1, y - 1);
            o.chain.connectivity = connectivity;
            std::size_t lowest = i;
            o.chain.codes = Follow(labels, steps, i, from, number, lowest);
            outlineOf[std::size_t(number)] = int(outlines.size());
            outlines.push_back(std::move(o));
            freedAfterRow[lowest / std::size_t(labels.Width())].push_back(number);
            const Label after = labels[i];
            if (after != 1)
                lastMet = outlineOf[std::size_t(std::abs(after))];
        }
    }
    return true;
}

template <class Row>
std::vector<NestedOutline> EveryOutlineOf(int width, int height, const Row& row, Connectivity connectivity)
{
    std::vector<NestedOutline> outlines;
    if (width <= 0 || height <= 0)
        return outlines;
    if (!EveryOutlineIn<std::int16_t>(width, height, row, connectivity, outlines))
        EveryOutlineIn<std::int32_t>(width, height, row, connectivity, outlines);
    return outlines;
}

} // namespace

std::vector<NestedOutline> EveryOutline(const Bitmap& picture, Connectivity connectivity)
{
    return EveryOutlineOf(
        picture.width, picture.height,
        [&](int y, auto* out) {
            const std::uint8_t* in = picture.pixels.data() + std::size_t(y) * std::size_t(picture.width);
            for (int x = 0; x < picture.width; ++x)
                out[x] = in[x] != 0 ? 1 : 0;
        },
        connectivity);
}

std::vector<NestedOutline> EveryOutlineOfPacked(const std::uint8_t* bits, int width, int height,
                                                Connectivity connectivity)
{
    const std::size_t rowBytes = (std::size_t(std::max(width, 0)) + 7) / 8;
    return EveryOutlineOf(
        width, height,
        [&](int y, auto* out) {
            const std::uint8_t* in = bits + std::size_t(y) * rowBytes;
            for (int x = 0; x < width; ++x)
                out[x] = (in[x >> 3] >> (7 - (x & 7))) & 1;
        },
        connectivity);
}

Bitmap SurfaceBitmap(const Canvas& canvas)
{
    Bitmap picture(std::max(0, canvas.ClientWidth()), std::max(0, canvas.ClientHeight()));
    std::uint8_t* out = picture.pixels.data();
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            *out++ = canvas.Black(x, y) ? 1 : 0;
    return picture;
}

TraceSteps StepsAlong(const ChainCode& chain, const Bitmap& picture)
{
    TraceSteps s;
    s.given = true;
    s.rule = TraceRule::Moore;
    s.connectivity = chain.connectivity;
    s.scanFrom = s.scanTo = chain.start;
    s.scanFound = true;
    s.ended = TraceEnd::Start;
    const int n = chain.connectivity == Connectivity::Four ? 4 : 8;
    auto sweep = [&](QPoint at, int cameFrom, int took) {
        TraceStep step;
        step.at = at;
        step.took = took;
        for (int k = 1; k <= n; ++k) {
            const int d = (cameFrom + k) % n;
            const QPoint there = Neighbour(at, d, chain.connectivity);
            step.probes[std::size_t(step.probeCount++)] = Probe{std::uint8_t(d), there, picture.Black(there)};
            if (d == took)
                break;
        }
        return step;
    };
    if (chain.codes.empty()) { // a lone pixel: the sweep finds no black neighbour
        TraceStep lone;
        lone.at = chain.start;
        for (int d = 0; d < n; ++d) {
            const QPoint there = Neighbour(chain.start, d, chain.connectivity);
            lone.probes[std::size_t(lone.probeCount++)] = Probe{std::uint8_t(d), there, picture.Black(there)};
        }
        s.closing = lone;
        return s;
    }
    if (chain.connectivity == Connectivity::Four)
        s.dir = chain.codes.back(); // the move that came into the start
    QPoint at = chain.start;
    int previous = chain.codes.back();
    for (std::size_t i = 0; i < chain.codes.size(); ++i) {
        const int code = chain.codes[i];
        TraceStep step = sweep(at, (previous + n / 2) % n, code);
        step.heading = i == 0 ? -1 : previous;
        s.steps.push_back(step);
        at = Neighbour(at, code, chain.connectivity);
        previous = code;
    }
    TraceStep closing = sweep(at, (previous + n / 2) % n, chain.codes.front());
    closing.heading = previous;
    s.closing = closing;
    return s;
}

} // namespace lunaqir
