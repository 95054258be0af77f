/*
 * Draws the search point's cross and the start pixel's rings and arrows over the view. The start
 * is marked twice, at its own place and at the place Zoom gives for it, and the painter's state is
 * put back at the end.
 */
#include "markers.h"

#include "direction.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace lunaqir {

namespace {

// From the ring round the pixel outward, so the pixel itself stays in view.
void Arrow(QPainter& p, QPointF centre, int code, double from, double to)
{
    // A diagonal step such as (1, -1) is 1.41 long; dividing by the length makes arrows equally
    // long in all eight directions.
    const QPointF unit(DirDX[code], DirDY[code]);
    const QPointF dir = unit / std::hypot(unit.x(), unit.y());
    const QPointF tip = centre + dir * to;
    p.drawLine(centre + dir * from, tip);
    const QPointF side(-dir.y(), dir.x());
    // At most half the shaft: from 4 to 14 the head is 5 long, from 6 to 24 it is held at 6.
    const double head = std::min(6.0, (to - from) / 2);
    p.drawLine(tip, tip - dir * head + side * head * 0.6);
    p.drawLine(tip, tip - dir * head - side * head * 0.6);
}

} // namespace

void PaintMarkers(QPainter& p, const Markers& m)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor::fromRgba(kMarkerRgb), 2, Qt::SolidLine, Qt::SquareCap));
    p.setBrush(Qt::NoBrush);
    // Pixel centres, so that a marker sits on the pixel it names.
    const QPointF half(0.5, 0.5);
    // The cross's arms stop 2 short of the centre, so the pixel itself is not painted over.
    if (m.searchPoint) {
        const QPointF c = QPointF(*m.searchPoint) + half;
        p.drawLine(c - QPointF(6, 0), c - QPointF(2, 0));
        p.drawLine(c + QPointF(2, 0), c + QPointF(6, 0));
        p.drawLine(c - QPointF(0, 6), c - QPointF(0, 2));
        p.drawLine(c + QPointF(0, 2), c + QPointF(0, 6));
    }
    if (m.start) {
        const QPoint zoomed = Zoom(m.start->x(), m.start->y());
        for (const auto& [centre, ring, arrow] : {std::tuple{QPointF(*m.start) + half, 4.0, 14.0},
                                                  std::tuple{QPointF(zoomed) + half, 6.0, 24.0}}) {
            // A negative firstCode means there was no first step: the ring is drawn alone, and the
            // direction tables are not indexed.
            p.drawEllipse(centre, ring, ring);
            if (m.firstCode >= 0)
                Arrow(p, centre, m.firstCode, ring, arrow);
        }
    }
    p.restore();
}

} // namespace lunaqir
