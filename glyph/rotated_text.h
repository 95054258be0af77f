#pragma once
// Text placed by one point of its box and turned about that point.
#include "platform/canvas.h"

#include <QPoint>
#include <QString>

#include <cstdint>

namespace lunaqir {

// 1..9: the box's top-left, top centre, top-right, middle-left, centre,
// middle-right, bottom-left, bottom centre, bottom-right sits on the anchor.
// 0 (and anything outside 0..10): (dx, dy) is the box's top-left corner.
// 10: the anchor lies (dx, dy) inside the box from its top-left corner.
using TextAnchor = std::int8_t;

inline constexpr float DegToRad = 0.017453292f;

// Where the turned box's top-left corner lands, for a w x h box anchored at
// (x, y) and turned `angle` degrees counter-clockwise on screen about it.
QPoint RotatedTextOrigin(int x, int y, int w, int h, TextAnchor anchor, int angle, int dx, int dy);

// Measures in the canvas's current font, then leaves the turned copy of that
// font as the canvas's font. The box's background is never painted.
void RotatedTextOut(Canvas& canvas, int x, int y, const QString& text, TextAnchor anchor, int angle, int dx, int dy);

} // namespace lunaqir
