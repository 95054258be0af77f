#pragma once
// The window's zoom and scroll: the keys and the wheel that change them, the
// scroll bars over the drawing's right and bottom edges, and the mapping of
// the surface's changes and the user's clicks through the view. The bars
// lie over the drawing only while it scrolls or while the pointer is at
// their edge, as overlay scroll bars do: otherwise the whole window shows
// the drawing.
#include "view/view.h"

#include <QObject>
#include <QRect>
#include <QTimer>

#include <optional>

class QScrollBar;
class QWheelEvent;
class QWidget;

namespace lunaqir {

class Canvas;

class ViewControl : public QObject {
    Q_OBJECT
public:
    // Lives as `window`'s child; `window` shows `canvas` through this view.
    ViewControl(QWidget* window, const Canvas& canvas);

    const ViewGeometry& Geometry() const { return view_; }
    int Zoom() const { return view_.zoom; }
    // Zooms about a point of the window (its centre when none is given).
    void SetZoom(int zoom, QPointF about);
    void SetZoom(int zoom);
    void ZoomIn() { SetZoom(StepZoom(view_.zoom, 1)); }
    void ZoomOut() { SetZoom(StepZoom(view_.zoom, -1)); }
    void ResetView(); // zoom 1, no scroll: the window as it always was
    // A view as it was, kept in range.
    void SetView(const ViewGeometry& view);
    void ScrollTo(QPoint scroll);
    // This surface pixel stays in view whatever zooms or scrolls (step
    // mode's current pixel); none: the view goes anywhere.
    void Pin(std::optional<QPoint> pixel);
    // Brings this surface pixel, and `margin` pixels round it, into view
    // when they are not; or puts it in the middle of what is seen.
    void Reveal(QPoint pixel, int margin = 0);
    void Centre(QPoint pixel);

    // What lies over the drawing's right edge (the report panel), so that
    // scrolling reaches what it covers.
    void SetCoveredRight(int width);
    // The surface's memory or drawing changed: what scrolling may reach.
    void ContentChanged();
    // The window's part showing these surface pixels, to repaint.
    QRect ViewOf(const QRect& surface) const;
    // Wheel: scroll; with Shift across; with Ctrl zoom about the pointer.
    bool Wheel(QWheelEvent* event);
    // Where the pointer is over the window (outside: none), to show the
    // bars while it is at their edge.
    void PointerAt(std::optional<QPoint> pointer);
    bool BarsShown() const;

signals:
    void viewChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSize ContentSize() const; // in view pixels
    QRect Seen() const; // the part of the window not covered
    void Place();
    // The bars in view for a while, as the view scrolls.
    void RevealBars();
    void HideBarsUnlessWanted();

    QWidget* window_;
    const Canvas& canvas_;
    ViewGeometry view_;
    QScrollBar* horizontal_;
    QScrollBar* vertical_;
    int coveredRight_ = 0;
    QRect content_; // the drawing's extent as last seen
    QSize windowSize_;
    bool placing_ = false;
    std::optional<QPoint> pinned_;
    bool pointerAtEdge_ = false;
    bool pointerOnBar_ = false;
    bool barsRevealed_ = false;
    QTimer hideBars_;
};

} // namespace lunaqir
