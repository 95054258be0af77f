#include "ant_walk.h"

#include "direction.h"
#include "rotated_text.h"

namespace lunaqir {

namespace {

const QString kCellMeasure = QStringLiteral("攤");
const QString kHead = QStringLiteral("螞\u3000");
const QString kTail = QStringLiteral("\u3000蟻");

QRect Square(std::int32_t left, std::int32_t top, std::int32_t cell)
{
    return QRect(QPoint(left, top), QPoint(Magnify(left, cell) - 1, Magnify(top, cell) - 1));
}

} // namespace

QPoint AntWalk(Canvas& canvas, const TraceState& trace, AntState& ant, MessagePump& pump,
             const std::function<bool()>& keepTraces)
{
    ant.AntCell = canvas.TextWidth(kCellMeasure) + 10;
    ant.AntStop = false;
    const int size = canvas.CurrentFont().Size();
    canvas.CurrentFont().SetSize(8);
    canvas.CurrentFont().Color = clRed;

    int px = Magnify(ant.AntOriginX, trace.StartX);
    int py = Magnify(ant.AntOriginY, trace.StartY);
    const QRect source = Square(ZoomOriginX, ZoomOriginY, ant.AntCell);
    const QRect dest = Square(ant.AntOriginX, ant.AntOriginY, ant.AntCell);
    canvas.CopyRect(dest, source);

    for (int i = 0; i < trace.ChainLength; ++i) {
        if (!keepTraces())
            canvas.CopyRect(dest, source);
        const int prevX = px, prevY = py;
        const int m = trace.ChainCodes[i];
        px = Magnify(px, DirDX[m]);
        py = Magnify(py, DirDY[m]);
        RotatedTextOut(canvas, px, py, kHead, 8, DirAngle[m] - 180, 0, 0);
        // The first step has no step before it: turn the tail as for code 0.
        const int before = i > 0 ? trace.ChainCodes[i - 1] : 0;
        RotatedTextOut(canvas, prevX, prevY, kTail, 8, DirAngle[before] - 180, 0, 0);
        pump.ProcessMessages();
        pump.Sleep(kAntStepMs);
        if (ant.AntStop)
            break;
    }
    canvas.CurrentFont().SetSize(size);
    return QPoint(px, py);
}

} // namespace lunaqir
