// Fuzz target for the search: a random small surface, search point and
// panel rectangle. Whatever they are, the search ends, stores at most 1000
// codes and only codes it stored, steps only onto black, and draws nothing
// under the panel.
#include "boundary_tracer.h"
#include "direction.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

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
    const QRect hidden = canvas.Excluded() & QRect(0, 0, width, height);
    for (int py = hidden.top(); py <= hidden.bottom(); ++py)
        for (int px = hidden.left(); px <= hidden.right(); ++px)
            Check(canvas.Image().pixel(px, py) == 0xFFFFFFFFu);
    return 0;
}
