#include "boundary_tracer.h"

#include "direction.h"

namespace lunaqir {

namespace {

bool IsBlack(const Canvas& canvas, int x, int y, int direction)
{
    return canvas.Pixel(x + DirDX[direction], y + DirDY[direction]) == clBlack;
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
    while (canvas.Pixel(s.ClickX, s.ClickY) != clBlack) {
        ++s.ClickY;
        if (s.ClickY > canvas.ClientHeight())
            return std::nullopt;
    }

    s.StartX = s.ClickX;
    s.StartY = s.ClickY;
    const int startX = s.ClickX, startY = s.ClickY;

    int heading = StartingHeading(canvas, s.ClickX, s.ClickY);
    if (heading < 0)
        return std::nullopt;

    QPoint last = Zoom(s.ClickX, s.ClickY);
    while (s.ChainLength < kChainCapacity) {
        int found = -1;
        for (int k = -3; k <= 4; ++k) {
            const int m = WrapIndex(heading, 8, k);
            if (IsBlack(canvas, s.ClickX, s.ClickY, m)) {
                found = m;
                break;
            }
        }
        if (found < 0)
            break;
        s.ClickX += DirDX[found];
        s.ClickY += DirDY[found];
        heading = found;
        if (s.ClickX > canvas.ClientWidth() || s.ClickX < 0 || s.ClickY > canvas.ClientHeight()
            || s.ClickY < 0)
            break;

        s.ChainCodes[s.ChainLength++] = std::uint8_t(found);
        canvas.MoveTo(last.x(), last.y());
        last = Zoom(s.ClickX, s.ClickY);
        canvas.LineTo(last.x(), last.y());

        if (s.ClickX == startX && s.ClickY == startY)
            break;
    }
    return ChainLengthMessage(s.ChainLength);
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
