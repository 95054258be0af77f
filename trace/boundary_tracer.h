#pragma once
// The search behind the "Vatremo" button: scan down from the search point to
// the first black pixel, then follow the boundary keeping black on the left,
// storing one direction code a step and drawing the path magnified.
#include "canvas.h"
#include "trace_state.h"

#include <QPoint>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace lunaqir {

// The message to show, or nothing when the scan found no black pixel or the
// start pixel offered no heading. Stops after kChainCapacity codes.
std::optional<QString> TraceBoundary(Canvas& canvas, TraceState& state);

QString ChainLengthMessage(int length);
// The stored codes as digits, in walking order.
QString ChainCodeText(const TraceState& state);

// The same search with nothing drawn, so that the result depends on the
// surface alone, and with room for any number of codes.
struct Outline {
    enum class Found : std::uint8_t { Traced, NoBlack, NoHeading };
    Found found = Found::NoBlack;
    QPoint start;
    std::vector<std::uint8_t> codes;
    TraceEnd ended = TraceEnd::Start;
};
// limit 0: no bound on the codes. The trace still ends: a path that has not
// come back after eight steps per pixel is going round a loop without its
// start, and stops there as at a limit.
Outline FollowOutline(const Canvas& canvas, QPoint searchPoint, std::int64_t limit);

} // namespace lunaqir
