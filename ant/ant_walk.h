#pragma once
// The ant: replays the last chain code over a copy of the magnified outline,
// 螞 ahead and 蟻 behind, one step every 130 ms.
#include "platform/canvas.h"
#include "platform/message_pump.h"
#include "trace/trace_state.h"

#include <QPoint>
#include <QRect>

#include <cstdint>
#include <functional>

namespace lunaqir {

// The pause after each step, unless a teacher chooses another.
inline constexpr int kAntStepMs = 130;
inline constexpr int kAntStepMsLeast = 20;
inline constexpr int kAntStepMsMost = 500;

struct AntState {
    std::int32_t AntOriginX = 400; // top-left of the copy
    std::int32_t AntOriginY = 300;
    std::int32_t AntCell = 150; // unmagnified side of the copied square
    bool AntStop = true;
    int stepMs = kAntStepMs; // the pause after each step; a teacher may choose it
    QRect copy; // where the last walk's copy lies
};

// Which square of the magnified drawing the walk copies: the one that holds
// the first character cell of the text; the one that holds the whole traced
// outline (a picture has no character cell); or the first character's when
// the traced outline lies within it, else the outline's own, so that the ant
// walks on the outline that was traced whichever character that was.
enum class AntSquare { FirstCharacter, Outline, Fitting };

// The unmagnified square the walk copies: its top-left pixel and side. The
// outline's own square holds the outline with room round it for the ant
// itself, so an ant at the outline's edge is wiped with the rest. Reads the
// canvas's font for the ant's size.
QRect AntSourceSquare(const Canvas& canvas, const TraceState& trace, const AntState& ant, AntSquare square);

// Where a copy `side` pixels square goes: at (AntOriginX, AntOriginY), as
// always, unless it would cover the enlarged outline of the trace; then
// beside that outline, else below it, within the client area; and when
// neither fits, below it all the same, beyond what the window shows.
QRect AntCopyPlace(const Canvas& canvas, const TraceState& trace, const AntState& ant, int side);

// Runs the whole walk. Each step hands control to `pump`, where any other
// command may run: the codes and their number are read afresh every step,
// and only codes below the current length are ever read. `placed` hears
// where the copy went, once it is made.
// Returns where the ant's head ended.
QPoint AntWalk(Canvas& canvas, const TraceState& trace, AntState& ant, MessagePump& pump,
               const std::function<bool()>& keepTraces, AntSquare square = AntSquare::FirstCharacter,
               const std::function<void(const QRect&)>& placed = {});

} // namespace lunaqir
