#pragma once
// Where a panel's contents go so that nothing of them lies under another
// panel dragged over it: a search cannot read under the Functions panel, so
// that panel may go anywhere, and the others make way.
#include <QRect>

namespace lunaqir {

// The part of `area` clear of `covered` (both in one widget's coordinates),
// `gap` pixels off it: all of `area` when they do not meet, else the band
// above, below, left or right of `covered` that holds contents best (wide
// and tall enough first, then the largest).
QRect ClearOf(const QRect& area, const QRect& covered, int gap = 6);

} // namespace lunaqir
