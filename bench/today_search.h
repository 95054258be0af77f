#pragma once
// The window's search as it was before it could record its steps.
#include "platform/canvas.h"
#include "trace/trace_state.h"

#include <QString>

#include <optional>

namespace lunaqir::today {

std::optional<QString> TraceBoundary(Canvas& canvas, TraceState& state);

} // namespace lunaqir::today
