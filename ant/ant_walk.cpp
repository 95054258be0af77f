/*
 * Plays back a traced chain code as a small two-part figure walking over a magnified copy of the
 * outline. AntWalk first measures the character cell, then asks AntSourceSquare which unmagnified
 * square to copy and AntCopyPlace where the copy goes. It turns the trace's start into a position
 * inside that copy and moves one code at a time from there. AntState is shared with whatever runs
 * inside the message pump: AntStop and stepMs are read during the walk, so a command handled there
 * can stop it or change its pace.
 */
#include "ant/ant_walk.h"

#include "trace/chain_code.h"
#include "trace/direction.h"
#include "trace/magnified.h"
#include "glyph/rotated_text.h"

#include <algorithm>

namespace lunaqir {

namespace {

const QString kCellMeasure = QStringLiteral("攤");
const QString kHead = QStringLiteral("螞\u3000");
const QString kTail = QStringLiteral("\u3000蟻");

// QRect built from two points includes both corners, hence the -1 on each: a square magnified to
// 450 pixels from left 0 ends at 449, and width() gives 450 again.
QRect Square(std::int32_t left, std::int32_t top, std::int32_t cell)
{
    return QRect(QPoint(left, top), QPoint(Magnify(left, cell) - 1, Magnify(top, cell) - 1));
}

} // namespace

QRect AntSourceSquare(const Canvas& canvas, const TraceState& trace, const AntState& ant, AntSquare square)
{
    const QRect character(0, 0, ant.AntCell, ant.AntCell);
    // Without a trace there is no outline to measure, so Outline and Fitting also fall back to the
    // character cell.
    if (square == AntSquare::FirstCharacter || trace.ChainLength <= 0)
        return character;
    const QRect outline = ChainOf(trace).Bounds();
    if (square == AntSquare::Fitting && character.contains(outline))
        return character;
    // An ant's words turn about their top-left corner, so they reach no
    // farther from it than their width and height together.
    Font antFont = canvas.CurrentFont();
    antFont.SetSize(8);
    Canvas measure;
    measure.SetFont(antFont);
    const int reach = measure.TextWidth(kHead) + measure.TextHeight(kHead);
    // Rounds up, since the margin is in unmagnified pixels while the words are drawn at full size:
    // a reach of 40 gives 14, where plain division would give 13 and leave the words a pixel's
    // worth short.
    const int margin = (reach + 2) / 3;
    const QRect bounds = outline.adjusted(-margin, -margin, margin, margin);
    // The longest side wins and the cell is the least: bounds of 60 by 200 with a cell of 150 give
    // a side of 200. The corner can be negative, as for an outline starting at 5 with a margin of
    // 14, which gives -9.
    return QRect(bounds.topLeft(), QSize(1, 1) * std::max({ant.AntCell, bounds.width(), bounds.height()}));
}

QRect AntCopyPlace(const Canvas& canvas, const TraceState& trace, const AntState& ant, int side)
{
    const QRect described(ant.AntOriginX, ant.AntOriginY, side, side);
    if (trace.ChainLength <= 0)
        return described;
    const QRect traced = ChainOf(trace).Bounds();
    const QRect enlarged(Magnified(traced.left(), traced.top()), Magnified(traced.right(), traced.bottom()));
    if (!described.intersects(enlarged))
        return described;
    constexpr int kGap = 12;
    const QRect client(0, 0, canvas.ClientWidth(), canvas.ClientHeight());
    // right() is the last column inside the rectangle, so the +1 leaves the full gap free: with
    // right() at 299 the copy starts at 312 and columns 300 to 311 stay clear.
    const QRect beside(enlarged.right() + 1 + kGap, enlarged.top(), side, side);
    if (client.contains(beside))
        return beside;
    return {enlarged.left(), enlarged.bottom() + 1 + kGap, side, side}; // below, in view or not
}

QPoint AntWalk(Canvas& canvas, const TraceState& trace, AntState& ant, MessagePump& pump,
               const std::function<bool()>& keepTraces, AntSquare square,
               const std::function<void(const QRect&)>& placed)
{
    // Measured before the font shrinks to 8, because the cell follows the size of the text on the
    // canvas. AntSourceSquare reads AntCell, so it must be set before that call.
    ant.AntCell = canvas.TextWidth(kCellMeasure) + 10;
    ant.AntStop = false;
    const int size = canvas.CurrentFont().Size();
    canvas.CurrentFont().SetSize(8);
    canvas.CurrentFont().Color = clRed;

    const QRect copied = AntSourceSquare(canvas, trace, ant, square);
    const QPoint corner = copied.topLeft();
    const int cell = copied.width();
    const QRect source = Square(Magnify(MagnifiedOriginX, corner.x()), Magnify(MagnifiedOriginY, corner.y()), cell);
    const QRect dest = AntCopyPlace(canvas, trace, ant, source.width());
    ant.copy = dest;
    // The start's offset within the copied square, magnified from the copy's corner. A corner at
    // -9 and a start at 20 put the ant 29 unmagnified pixels in.
    int px = Magnify(dest.left(), trace.StartX - corner.x());
    int py = Magnify(dest.top(), trace.StartY - corner.y());
    canvas.CopyRect(dest, source);
    if (placed)
        placed(dest);
    // The outline's square may overlap the copy, which would then wipe its
    // own source: every step puts back what the first copy made.
    const QImage first = copied != QRect(0, 0, ant.AntCell, ant.AntCell)
                             ? canvas.Shown(dest & QRect(QPoint(0, 0), canvas.MemorySize()), false)
                             : QImage();
    auto copy = [&] {
        if (first.isNull())
            canvas.CopyRect(dest, source);
        else
            canvas.DrawImage(dest.topLeft(), first);
    };

    for (int i = 0; i < trace.ChainLength; ++i) {
        // Asked again at each step, so the choice can change during a walk. Wiping comes before
        // drawing, which leaves the last ant standing when the walk ends.
        if (!keepTraces())
            copy();
        const int prevX = px, prevY = py;
        const int m = trace.ChainCodes[i];
        px = Magnify(px, DirDX[m]);
        py = Magnify(py, DirDY[m]);
        RotatedTextOut(canvas, px, py, kHead, 8, DirAngle[m] - 180, 0, 0);
        // The first step has no step before it: turn the tail as for code 0.
        const int before = i > 0 ? trace.ChainCodes[i - 1] : 0;
        // The tail stands on the pixel just left and keeps the turn of the code that led there:
        // for codes 0 then 2, the second step draws the head turned by 2 and the tail by 0.
        RotatedTextOut(canvas, prevX, prevY, kTail, 8, DirAngle[before] - 180, 0, 0);
        pump.ProcessMessages();
        // Read afresh at each step and held within the limits: 5 waits 20 ms, 900 waits 500 ms.
        pump.Sleep(std::clamp(ant.stepMs, kAntStepMsLeast, kAntStepMsMost));
        if (ant.AntStop)
            break;
    }
    // A stopped walk leaves the loop by break and so passes here too, giving the text its size
    // back.
    canvas.CurrentFont().SetSize(size);
    return QPoint(px, py);
}

} // namespace lunaqir
