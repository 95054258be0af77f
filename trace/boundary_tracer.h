#pragma once
// The search behind the "Vatremo" button: scan down from the search point to
// the first black pixel, then follow the boundary keeping black on the left,
// storing one direction code a step and drawing the path magnified.
#include "canvas.h"
#include "trace_state.h"

#include <QString>

#include <optional>

namespace lunaqir {

// The message to show, or nothing when the scan found no black pixel or the
// start pixel offered no heading. Stops after kChainCapacity codes.
std::optional<QString> TraceBoundary(Canvas& canvas, TraceState& state);

QString ChainLengthMessage(int length);
// The stored codes as digits, in walking order.
QString ChainCodeText(const TraceState& state);

} // namespace lunaqir
