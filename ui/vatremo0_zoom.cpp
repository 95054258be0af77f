// The window's zoom as a lesson needs it: the keys zoom about what is being
// taught, and the level shows for a moment in the drawing's corner and
// stays in the report panel.
#include "ui/vatremo0.h"

#include "ui/report_panel.h"
#include "ui/step_mode.h"
#include "ui/view_control.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

namespace lunaqir {

namespace {

constexpr int kZoomBadgeMs = 1500;

} // namespace

void TForm1::ZoomByKey(int steps)
{
    const ViewGeometry& view = view_->Geometry();
    const QPoint pointer = mapFromGlobal(QCursor::pos());
    const bool overDrawing = rect().contains(pointer) && !childAt(pointer);
    QPoint lesson;
    if (steps_->Active())
        lesson = steps_->Standing();
    else if (markers_.start)
        lesson = *markers_.start;
    else
        lesson = canvas_.HasPicture() ? canvas_.PictureRect().topLeft() : QPoint(10, 10);
    const bool aboutPointer = overDrawing && !steps_->Active();
    view_->SetZoom(StepZoom(view.zoom, steps),
                   aboutPointer ? QPointF(pointer) : view.ToView(QPointF(lesson) + QPointF(0.5, 0.5)));
    if (!aboutPointer)
        view_->Reveal(lesson, 2);
}

void TForm1::ViewChanged()
{
    const int zoom = view_->Zoom();
    if (zoom == zoomShown_)
        return;
    zoomShown_ = zoom;
    report_->SetZoom(zoom);
    if (!zoomBadge_) {
        zoomBadge_ = new QTimer(this);
        zoomBadge_->setSingleShot(true);
        connect(zoomBadge_, &QTimer::timeout, this, [this] { update(ZoomBadgeRect()); });
    }
    zoomBadge_->start(kZoomBadgeMs);
    update(ZoomBadgeRect());
}

QRect TForm1::ZoomBadgeRect() const
{
    // The drawing's bottom-left corner: clear of the Functions panel where
    // it starts, and of the report on the right.
    return QRect(12, height() - 12 - 56, 150, 56);
}

void TForm1::PaintZoomBadge(QPainter& painter) const
{
    if (!zoomBadge_ || !zoomBadge_->isActive())
        return;
    const QRect box = ZoomBadgeRect();
    QFont font = painter.font();
    font.setPixelSize(40);
    font.setBold(true);
    const QString text = tr("× %1").arg(zoomShown_);
    const int width = QFontMetrics(font).horizontalAdvance(text) + 24;
    const QRect badge(box.topLeft(), QSize(std::min(width, box.width()), box.height()));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 170));
    painter.drawRoundedRect(badge, 10, 10);
    painter.setPen(Qt::white);
    painter.setFont(font);
    painter.drawText(badge, Qt::AlignCenter, text);
    painter.restore();
}

void TForm1::mouseMoveEvent(QMouseEvent* event)
{
    if (painting_)
        EditAt(event->position(), false);
    view_->PointerAt(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

void TForm1::leaveEvent(QEvent* event)
{
    view_->PointerAt(std::nullopt);
    QWidget::leaveEvent(event);
}

} // namespace lunaqir
