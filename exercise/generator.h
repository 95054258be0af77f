#pragma once
// The seeded shapes behind the ids. Private to exercise/.
#include "exercise/exercise.h"

#include <QPoint>

#include <utility>

namespace lunaqir {

// Whether the outline from `start` comes back to it under `rule`, with codes.
bool OutlineCloses(const Shape& shape, QPoint start, TraceRule rule);
// The shape of (size, seed) and its start pixel, which serves both rules.
std::pair<Shape, QPoint> GeneratedShape(int size, int seed);

} // namespace lunaqir
