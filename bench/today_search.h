#pragma once
// The window's search as it was before it could record its steps.
#include "canvas.h"
#include "trace_state.h"

#include <QString>

#include <optional>

namespace lunaqir::today {

std::optional<QString> TraceBoundary(Canvas& canvas, TraceState& state);

} // namespace lunaqir::today
