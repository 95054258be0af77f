/*
 * Draws the search point as a cross with an open middle, and the start as a ring with an arrow for
 * the first code. Positions go through the view, while sizes are in window pixels with a part
 * added that grows with the zoom. The painter's state is saved and put back, so the caller's pen
 * and hints survive.
 */
#include "view/markers.h"

#include "trace/direction.h"
#include "trace/magnified.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <span>
#include <tuple>

namespace lunaqir {

namespace {

// From the ring round the pixel outward, so the pixel itself stays in view.
void Arrow(QPainter& p, QPointF centre, int code, double from, double to)
{
    const QPointF unit(DirDX[code], DirDY[code]);
    // A diagonal step is longer than a straight one; dividing by its length makes the arrows
    // equal.
    const QPointF dir = unit / std::hypot(unit.x(), unit.y());
    const QPointF tip = centre + dir * to;
    p.drawLine(centre + dir * from, tip);
    const QPointF side(-dir.y(), dir.x());
    // At least 6, but no more than half the shaft: from 4 to 14 the head is 5.
    const double head = std::min(std::max(6.0, (to - from) / 4), (to - from) / 2);
    p.drawLine(tip, tip - dir * head + side * head * 0.6);
    p.drawLine(tip, tip - dir * head - side * head * 0.6);
}

} // namespace

void PaintMarkers(QPainter& p, const Markers& m, const ViewGeometry& view)
{
    p.save();
    const int zoom = view.zoom;
    p.setRenderHint(QPainter::Antialiasing, zoom > 1);
    p.setPen(QPen(QColor::fromRgba(kMarkerRgb), zoom > 1 ? 3 : 2, Qt::SolidLine, Qt::SquareCap));
    p.setBrush(Qt::NoBrush);
    // Around the pixel's block, whatever its size, and no larger than needs be.
    const double grow = zoom > 1 ? 0.75 * zoom : 0;
    // Pixel centres, so that a marker sits on the pixel it names.
    auto centre = [&](QPoint pixel) { return view.ToView(QPointF(pixel) + QPointF(0.5, 0.5)); };
    if (m.searchPoint) {
        const QPointF c = centre(*m.searchPoint);
        // At zoom 8 grow is 6, so the arms run from 8 to 12, clear of the block, which reaches 4
        // from its centre.
        const double in = 2 + grow, out = 6 + grow;
        p.drawLine(c - QPointF(out, 0), c - QPointF(in, 0));
        p.drawLine(c + QPointF(in, 0), c + QPointF(out, 0));
        p.drawLine(c - QPointF(0, out), c - QPointF(0, in));
        p.drawLine(c + QPointF(0, in), c + QPointF(0, out));
    }
    if (m.start) {
        const QPoint zoomed = Magnified(m.start->x(), m.start->y());
        const std::tuple<QPointF, double, double> marks[] = {{centre(*m.start), 4.0, 14.0},
                                                             {centre(zoomed), 6.0, 24.0}};
        for (const auto& [at, ring, arrow] : std::span(marks, m.magnified ? 2 : 1)) {
            p.drawEllipse(at, ring + grow, ring + grow);
            // A negative code means no arrow, and must not reach Arrow, which uses it as an index.
            if (m.firstCode >= 0)
                Arrow(p, at, m.firstCode, ring + grow, arrow + grow + (zoom > 1 ? 1.5 * zoom : 0));
        }
    }
    p.restore();
}

} // namespace lunaqir
