#pragma once
// The followers as they were before they became one, for the benchmark.
#include "trace/boundary_tracer.h"

namespace lunaqir::separate {

std::optional<QString> TraceBoundary(Canvas& canvas, TraceState& state, TraceSteps* steps = nullptr);
Outline FollowOutline(const Canvas& canvas, QPoint searchPoint, std::int64_t limit,
                      TraceRule rule = TraceRule::FirstReturn, TraceSteps* steps = nullptr);
Outline FollowOutline(const Canvas& canvas, QPoint searchPoint, std::int64_t limit, Connectivity connectivity,
                      TraceSteps* steps = nullptr);

} // namespace lunaqir::separate
