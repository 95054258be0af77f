#pragma once
// The seeded shapes behind the ids. Private to exercise/.
#include "exercise/exercise.h"

#include <QPoint>

#include <utility>

namespace lunaqir {

// Whether the outline from `start` comes back to it under `how`, with codes.
bool OutlineCloses(const Shape& shape, QPoint start, Tracing how);
// The first version's shape of (size, seed) and its start pixel, which
// serves both rules.
std::pair<Shape, QPoint> GeneratedShape(int size, int seed);
// The second version's: one piece of black in `connectivity`'s sense, of
// at least kMinWholeOutline codes, and a start from which every rule on
// that neighbourhood walks its whole outer outline before it stops.
inline constexpr int kMinWholeOutline = 6;
std::pair<Shape, QPoint> WholeOutlineShape(int size, int seed, Connectivity connectivity);
// The stop kind's: one piece on eight neighbours, and a start from which
// the first-return rule comes back before the whole outline, after at
// least half a side's codes, while the textbook rule walks all of it.
std::pair<Shape, QPoint> CutShortShape(int size, int seed);
// The resample kind's: as WholeOutlineShape, of an outline whose nodes at
// `spacing` step as eight-neighbours, at least three of them.
std::pair<Shape, QPoint> ResampleShape(int size, int seed, int spacing);
// The next kind's count of given codes, for an outline of `length` codes.
int GivenCount(int size, int seed, int length);

} // namespace lunaqir
