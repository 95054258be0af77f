#pragma once
// What the window marks over the drawing for a lesson: the search point, and
// after a search its start pixel and first step, on the shape and on its
// magnified outline. Painted by the window, never into the drawing, so no
// search or walk can see them.
#include "view/view.h"

#include <QPoint>

#include <optional>

class QPainter;

namespace lunaqir {

struct Markers {
    std::optional<QPoint> searchPoint;
    std::optional<QPoint> start;
    int firstCode = -1; // the first step's direction, when the search stepped at all
    bool magnified = true; // the start marked on the magnified outline too, where a search drew one
};

// Not black, and thick enough to read on a projector.
inline constexpr unsigned kMarkerRgb = 0xFFE0009Au;

// Where the view shows the pixels they name, just around each pixel's block.
void PaintMarkers(QPainter& painter, const Markers& markers, const ViewGeometry& view = {});

} // namespace lunaqir
