/*
 * Converts between surface pixels and view pixels, picks zoom levels and paints the exposed part
 * of the view. Painting first finds the surface pixels under the exposed rectangle. With the grid
 * on and a whole device pixel ratio it builds blocks and grid as one image; otherwise the canvas
 * paints the blocks and the grid is filled in over them. Markers come last in both cases.
 */
#include "view/view.h"

#include "platform/canvas.h"
#include "view/markers.h"

#include <QPainter>
#include <QPaintDevice>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace lunaqir {

namespace {

// Rounds down, where plain division rounds toward zero and would put view points left of or above
// the surface in pixel 0. With b = 8, -1 and -8 give -1, and -9 gives -2. Needs b above 0.
int FloorDiv(int a, int b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

} // namespace

QRect ViewGeometry::ToView(const QRect& surface) const
{
    return QRect(surface.x() * zoom - scroll.x(), surface.y() * zoom - scroll.y(), surface.width() * zoom,
                 surface.height() * zoom);
}

QPoint ViewGeometry::SurfacePixel(QPointF view) const
{
    return QPoint(int(std::floor((view.x() + scroll.x()) / zoom)), int(std::floor((view.y() + scroll.y()) / zoom)));
}

QRect ViewGeometry::SurfaceRect(const QRect& view) const
{
    // QRect's right and bottom are the last pixels inside it, and the two-point constructor takes
    // inclusive corners too. At zoom 8 without scroll, view columns 0 to 15 give surface columns 0
    // and 1.
    const QPoint from(FloorDiv(view.left() + scroll.x(), zoom), FloorDiv(view.top() + scroll.y(), zoom));
    const QPoint to(FloorDiv(view.right() + scroll.x(), zoom), FloorDiv(view.bottom() + scroll.y(), zoom));
    return QRect(from, to);
}

int StepZoom(int zoom, int steps)
{
    const auto at = std::lower_bound(kZoomLevels.begin(), kZoomLevels.end(), zoom);
    int index = int(at - kZoomLevels.begin());
    // From zoom 5 the search lands on 6, so one step in gives 6 and one step out gives 4. The end
    // test must come first, as there is no level to read there.
    if (steps > 0 && (at == kZoomLevels.end() || *at != zoom))
        --steps; // between two levels, the higher one is the first step in
    index = std::clamp(index + steps, 0, int(kZoomLevels.size()) - 1);
    return kZoomLevels[std::size_t(index)];
}

ViewGeometry ZoomedAbout(const ViewGeometry& view, int zoom, QPointF viewPoint)
{
    const QPointF surface = (viewPoint + QPointF(view.scroll)) / view.zoom;
    // Zooming from 2 to 4 about view x 30 with scroll 10: the surface point is 20, so the new
    // scroll is 50. Rounding to whole pixels can move the point by up to half a view pixel, and
    // nothing here limits the scroll to the surface.
    const QPointF scroll = surface * zoom - viewPoint;
    return {zoom, QPoint(int(std::lround(scroll.x())), int(std::lround(scroll.y())))};
}

namespace {

// The view's pixels for `exposed`, built row by row: each surface pixel a
// block of `block` device pixels whose first column and row are the grid's.
// Much cheaper than a scaled draw plus a line for every column.
QImage BlocksWithGrid(const QImage& pixels, QPoint origin, const ViewGeometry& view, const QRect& exposed, int ratio)
{
    const int block = view.zoom * ratio;
    const QPoint from = (exposed.topLeft() + view.scroll) * ratio; // device pixels from the surface's corner
    QImage out(exposed.size() * ratio, QImage::Format_RGB32);
    out.setDevicePixelRatio(ratio);
    const int width = out.width();
    std::vector<QRgb> grid(std::size_t(width), kGridRgb);
    std::vector<QRgb> row(static_cast<std::size_t>(width));
    int built = std::numeric_limits<int>::min();
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const int dy = from.y() + y;
        const int sy = FloorDiv(dy, block);
        if (dy - sy * block == 0) {
            std::copy(grid.begin(), grid.end(), line);
            continue;
        }
        // The finished row serves every other device row of the same block, so the source is read
        // once per surface row. `pixels` starts at `origin`, hence the subtraction before
        // indexing.
        if (sy != built) {
            const QRgb* in = reinterpret_cast<const QRgb*>(pixels.constScanLine(sy - origin.y()));
            for (int x = 0; x < width;) {
                const int dx = from.x() + x;
                const int sx = FloorDiv(dx, block);
                // The first and last blocks may be cut off by the exposed edge. With block 8 and
                // from.x() 5, the first run fills columns 0 to 2; the next starts with a grid
                // pixel at 3 and ends before 11.
                const int end = std::min(width, (sx + 1) * block - from.x());
                int at = x;
                if (dx - sx * block == 0)
                    row[std::size_t(at++)] = kGridRgb;
                std::fill(row.begin() + at, row.begin() + end, in[sx - origin.x()] | 0xFF000000u);
                x = end;
            }
            built = sy;
        }
        std::copy(row.begin(), row.end(), line);
    }
    return out;
}

} // namespace

void PaintView(QPainter& painter, const Canvas& canvas, const ViewGeometry& view, const QRect& exposed,
               bool withPicture, const Markers* markers)
{
    const QRect pixels = view.SurfaceRect(exposed);
    const qreal ratio = painter.device()->devicePixelRatioF();
    // The block image needs a whole number of device pixels per view pixel, so a ratio such as
    // 1.25 takes the other branch.
    if (view.zoom >= kGridZoom && ratio == std::floor(ratio) && !exposed.isEmpty()) {
        painter.drawImage(exposed.topLeft(), BlocksWithGrid(canvas.Shown(pixels, withPicture), pixels.topLeft(), view,
                                                            exposed, int(ratio)));
    } else {
        const QRect memory(QPoint(0, 0), canvas.MemorySize());
        const QRect shown = pixels & memory;
        if (shown != pixels)
            painter.fillRect(exposed, Qt::white); // beyond the memory nothing was ever drawn
        if (!shown.isEmpty())
            canvas.Paint(painter, view.ToView(shown), shown, withPicture);
        if (view.zoom >= kGridZoom) {
            // One device pixel wide, along the left and top edge of every block.
            const double line = 1.0 / ratio;
            const QColor grey = QColor::fromRgba(kGridRgb);
            for (int x = pixels.left(); x <= pixels.right() + 1; ++x)
                painter.fillRect(QRectF(x * view.zoom - view.scroll.x(), exposed.top(), line, exposed.height()), grey);
            for (int y = pixels.top(); y <= pixels.bottom() + 1; ++y)
                painter.fillRect(QRectF(exposed.left(), y * view.zoom - view.scroll.y(), exposed.width(), line), grey);
        }
    }

    if (markers)
        PaintMarkers(painter, *markers, view);
}

} // namespace lunaqir
