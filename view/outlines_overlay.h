#pragma once
// Every outline of the drawing at once, painted over the view and never
// into it: each outline a line through its pixels' centres in its depth's
// colour (objects and holes alternate with depth), the chosen one thicker
// and on top.
#include "trace/every_outline.h"
#include "view/view.h"

#include <QColor>
#include <QPainterPath>

#include <array>
#include <vector>

class QPainter;

namespace lunaqir {

// Depth 0 an object, 1 its hole, 2 an object in the hole, 3 a hole in that;
// deeper ones take the colours of 2 and 3 again.
inline constexpr int kOutlineColours = 4;
QColor OutlineColour(int depth);
// The chosen outline's colour, apart from every depth's.
QColor ChosenOutlineColour();

class OutlinesDrawing {
public:
    OutlinesDrawing() = default;
    explicit OutlinesDrawing(const std::vector<NestedOutline>& outlines);

    // `chosen` (-1: none) drawn thicker and on top.
    void Paint(QPainter& painter, const ViewGeometry& view, int chosen) const;
    bool Empty() const { return outlines_.empty(); }

private:
    std::vector<NestedOutline> outlines_;
    std::array<QPainterPath, kOutlineColours> byColour_; // in surface pixels, through the centres
};

} // namespace lunaqir
