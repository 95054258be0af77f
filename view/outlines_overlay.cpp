/*
 * Turns each outline's chain code into a line through pixel centres and merges lines of one colour
 * into one path at construction. Painting strokes those ready paths under the view's scroll and
 * zoom, then rebuilds just the chosen outline's path and draws it last.
 */
#include "view/outlines_overlay.h"

#include <QPainter>

#include <algorithm>

namespace lunaqir {

namespace {

QPainterPath PathOf(const ChainCode& chain)
{
    QPainterPath path;
    QPoint at = chain.start;
    const QPointF centre(0.5, 0.5);
    path.moveTo(QPointF(at) + centre);
    if (chain.codes.empty()) { // a lone pixel: a dot of its own
        path.lineTo(QPointF(at) + centre);
        return path;
    }
    for (const std::uint8_t code : chain.codes) {
        at = Neighbour(at, code, chain.connectivity);
        path.lineTo(QPointF(at) + centre);
    }
    return path;
}

// Depths 0 to 3 keep their own index and a negative depth counts as 0. From 4 on, even depths give
// 2 and odd ones 3, so depth 5 takes colour 3.
int ColourIndex(int depth)
{
    return depth < kOutlineColours ? std::max(depth, 0) : 2 + depth % 2;
}

} // namespace

QColor OutlineColour(int depth)
{
    // Told apart by the colour-blind too: blue and orange, then teal and purple.
    static const QColor colours[kOutlineColours] = {QColor(0x1F, 0x5F, 0xD0), QColor(0xE0, 0x7A, 0x00),
                                                    QColor(0x00, 0x99, 0x88), QColor(0xA0, 0x30, 0xC0)};
    return colours[ColourIndex(depth)];
}

QColor ChosenOutlineColour()
{
    return QColor(0xE0, 0x20, 0x50);
}

OutlinesDrawing::OutlinesDrawing(const std::vector<NestedOutline>& outlines) : outlines_(outlines)
{
    for (const NestedOutline& o : outlines_)
        byColour_[std::size_t(ColourIndex(o.depth))].addPath(PathOf(o.chain));
}

void OutlinesDrawing::Paint(QPainter& painter, const ViewGeometry& view, int chosen) const
{
    if (outlines_.empty())
        return;
    painter.save();
    // Scroll is in view pixels, so the shift comes before the scale: a surface point p lands at p
    // * zoom - scroll, as in ToView.
    painter.translate(-QPointF(view.scroll));
    painter.scale(view.zoom, view.zoom);
    // One screen pixel a pixel: no smoothing, so each outline pixel takes its colour whole.
    painter.setRenderHint(QPainter::Antialiasing, view.zoom > 1);
    painter.setBrush(Qt::NoBrush);
    const double width = std::max(1.0, view.zoom / 6.0);
    for (int c = 0; c < kOutlineColours; ++c) {
        QPen pen(OutlineColour(c), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        // Cosmetic, so the painter's scale leaves the pen's width alone: at zoom 24 it is 4
        // pixels, not 96.
        pen.setCosmetic(true);
        painter.setPen(pen);
        painter.drawPath(byColour_[std::size_t(c)]);
    }
    if (chosen >= 0 && chosen < int(outlines_.size())) {
        QPen pen(ChosenOutlineColour(), std::max(2.0, view.zoom / 3.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        pen.setCosmetic(true);
        painter.setPen(pen);
        painter.drawPath(PathOf(outlines_[std::size_t(chosen)].chain));
    }
    painter.restore();
}

} // namespace lunaqir
