#pragma once
// How the window shows its surface: each pixel a square block `zoom` times
// as wide, the whole shifted by the scroll offset, a grid between the blocks
// from kGridZoom on, the markers over it all. A view of the surface, never a
// change of it: reads and searches know nothing of it.
#include <QPoint>
#include <QPointF>
#include <QRect>

#include <array>

class QPainter;

namespace lunaqir {

class Canvas;
struct Markers;

inline constexpr std::array<int, 10> kZoomLevels = {1, 2, 3, 4, 6, 8, 12, 16, 24, 32};
inline constexpr int kGridZoom = 8;
// Reads on black and on white alike.
inline constexpr unsigned kGridRgb = 0xFF808080u;

struct ViewGeometry {
    int zoom = 1;
    QPoint scroll; // the view's top-left corner, in view pixels from the surface's

    QPointF ToView(QPointF surface) const { return surface * zoom - QPointF(scroll); }
    // The blocks of these surface pixels.
    QRect ToView(const QRect& surface) const;
    // The surface pixel whose block holds this view point.
    QPoint SurfacePixel(QPointF view) const;
    // The surface pixels whose blocks meet this view rectangle.
    QRect SurfaceRect(const QRect& view) const;
    bool operator==(const ViewGeometry&) const = default;
};

// The level `steps` places in (or out, when negative) from `zoom`, within the levels.
int StepZoom(int zoom, int steps);
// The view at `zoom` that keeps the surface point under `viewPoint` where it is.
ViewGeometry ZoomedAbout(const ViewGeometry& view, int zoom, QPointF viewPoint);

// Paints the part `exposed` of the view (in view pixels): the surface as
// blocks, white beyond its memory, the grid, then the markers when given.
void PaintView(QPainter& painter, const Canvas& canvas, const ViewGeometry& view, const QRect& exposed,
               bool withPicture, const Markers* markers);

} // namespace lunaqir
