#include "boundary_tracer.h"

#include "direction.h"

namespace lunaqir {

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

} // namespace

std::optional<QString> TraceBoundary(Canvas& canvas, TraceState& s)
{
    canvas.SetPenColor(clBlack);
    s.ChainLength = 0;

    // Rows above the surface hold no black; skipping them changes no result
    // and keeps a far-off search point from looping for long.
    if (s.ClickY < -1)
        s.ClickY = -1;
    while (!canvas.Black(s.ClickX, s.ClickY)) {
        ++s.ClickY;
        if (s.ClickY > canvas.ClientHeight())
            return std::nullopt;
    }

    s.StartX = s.ClickX;
    s.StartY = s.ClickY;
    // The current position is ClickX, ClickY; kept in locals while tracing
    // and written back at the end, as nothing can look in between.
    const int startX = s.ClickX, startY = s.ClickY;
    int x = startX, y = startY, length = 0;

    int heading = StartingHeading(canvas, x, y);
    if (heading < 0)
        return std::nullopt;

    const int width = canvas.ClientWidth(), height = canvas.ClientHeight();
    QPoint last = Zoom(x, y);
    while (length < kChainCapacity) {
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
            break;
        x += DirDX[found];
        y += DirDY[found];
        heading = found;
        if (x > width || x < 0 || y > height || y < 0)
            break;

        s.ChainCodes[length++] = std::uint8_t(found);
        canvas.MoveTo(last.x(), last.y());
        last = Zoom(x, y);
        canvas.LineTo(last.x(), last.y());

        if (x == startX && y == startY)
            break;
    }
    s.ClickX = x;
    s.ClickY = y;
    s.ChainLength = length;
    return ChainLengthMessage(length);
}

QString ChainLengthMessage(int length)
{
    return QStringLiteral("The length of chain codes : ") + QString::number(length);
}

QString ChainCodeText(const TraceState& s)
{
    QString text;
    text.reserve(s.ChainLength);
    for (int i = 0; i < s.ChainLength; ++i)
        text += QChar(u'0' + s.ChainCodes[i]);
    return text;
}

} // namespace lunaqir
