// Fuzz target for the search: a random small surface, search point and
// panel rectangle. Whatever they are, the search ends, stores at most 1000
// codes and only codes it stored, steps only onto black, draws nothing but
// its magnified path, and the search without drawing agrees with it while
// the drawing stays clear of the shapes. The four-neighbour trace, on the
// surface as it was, also ends, stores four-neighbour codes onto black, and
// comes back to its start unless stopped at the limit.
#include "trace/boundary_tracer.h"
#include "trace/direction.h"
#include "trace/magnified.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace lunaqir;

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 9)
        return 0;
    // Up to 160 x 200: large enough for the magnified drawing to land on the shapes.
    const int width = 1 + data[0] % 160, height = 1 + data[1] % 200;
    Canvas canvas(width, height);
    const std::uint8_t* bits = data + 8;
    const std::size_t nbits = (size - 8) * 8;
    for (int y = 0, i = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, ++i)
            if (bits[(i % nbits) / 8] & (1u << (i % 8)))
                canvas.SetPixel(x, y, clBlack);
    const QRect panel(int(data[4] % (width + 8)) - 4, int(data[5] % (height + 8)) - 4, data[6] % 40, data[7] % 40);
    canvas.SetExcluded(panel);

    const QImage before = canvas.Image();
    {
        const QPoint click{std::int8_t(data[2]), std::int8_t(data[3])};
        const Outline four = FollowOutline(canvas, click, kChainCapacity, Connectivity::Four);
        Check(four.codes.size() <= std::size_t(kChainCapacity));
        Check(four.found == Outline::Found::Traced || four.codes.empty());
        QPoint at = four.start;
        for (const std::uint8_t code : four.codes) {
            Check(code < 4);
            at = Neighbour(at, code, Connectivity::Four);
            Check(canvas.Black(at.x(), at.y()));
        }
        if (four.found == Outline::Found::Traced)
            Check(four.ended == TraceEnd::Limit || at == four.start);
        if (four.found == Outline::Found::Inside)
            Check(four.start == click);
    }
    TraceState s;
    s.ClickX = std::int8_t(data[2]);
    s.ClickY = std::int8_t(data[3]);
    s.ChainCodes.fill(0xFF); // a code never stored reads as 0xFF
    const int clickY = s.ClickY;

    const auto message = TraceBoundary(canvas, s);

    Check(s.ChainLength >= 0 && s.ChainLength <= kChainCapacity);
    Check(message.has_value() || s.ChainLength == 0);
    if (message) {
        Check(*message == ChainLengthMessage(s.ChainLength));
        Check(s.StartY >= clickY);
    }
    int x = s.StartX, y = s.StartY;
    for (int i = 0; i < s.ChainLength; ++i) {
        Check(s.ChainCodes[i] < 8);
        x += DirDX[s.ChainCodes[i]];
        y += DirDY[s.ChainCodes[i]];
        Check(canvas.Pixel(x, y) == clBlack);
    }
    Check(!message || (x == s.ClickX && y == s.ClickY));
    if (!message)
        return 0;
    // The memory grows for the magnified drawing; beyond what it was, it was white.
    const QImage& after = canvas.Image();
    std::vector<bool> path(std::size_t(after.width()) * after.height());
    for (int i = 0, px = s.StartX, py = s.StartY; i < s.ChainLength; ++i) {
        const int m = s.ChainCodes[i];
        const QPoint from = Magnified(px, py);
        for (int t = 0; t < 3; ++t) {
            const int zx = from.x() + t * DirDX[m], zy = from.y() + t * DirDY[m];
            if (after.rect().contains(zx, zy))
                path[std::size_t(zy) * after.width() + zx] = true;
        }
        px += DirDX[m];
        py += DirDY[m];
    }
    for (int py = 0; py < after.height(); ++py)
        for (int px = 0; px < after.width(); ++px) {
            const QRgb was = before.rect().contains(px, py) ? before.pixel(px, py) : 0xFFFFFFFFu;
            if (after.pixel(px, py) != was)
                Check(path[std::size_t(py) * after.width() + px] && after.pixel(px, py) == 0xFF000000u);
        }
    if (height < MagnifiedOriginY) {
        Canvas fresh(width, height);
        fresh.DrawImage(QPoint(0, 0), before);
        fresh.SetExcluded(panel);
        const Outline o = FollowOutline(fresh, QPoint(std::int8_t(data[2]), clickY), kChainCapacity);
        Check(o.start == QPoint(s.StartX, s.StartY) && int(o.codes.size()) == s.ChainLength && o.ended == s.Ended);
        for (int i = 0; i < s.ChainLength; ++i)
            Check(o.codes[std::size_t(i)] == s.ChainCodes[i]);
    }
    return 0;
}
