#include "ui/view_control.h"

#include "platform/canvas.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>

namespace lunaqir {

ViewControl::ViewControl(QWidget* window, const Canvas& canvas)
    : QObject(window), window_(window), canvas_(canvas), horizontal_(new QScrollBar(Qt::Horizontal, window)),
      vertical_(new QScrollBar(Qt::Vertical, window))
{
    horizontal_->hide();
    vertical_->hide();
    connect(horizontal_, &QScrollBar::valueChanged, this, [this](int x) {
        if (!placing_)
            ScrollTo(QPoint(x, view_.scroll.y()));
    });
    connect(vertical_, &QScrollBar::valueChanged, this, [this](int y) {
        if (!placing_)
            ScrollTo(QPoint(view_.scroll.x(), y));
    });
}

QSize ViewControl::ContentSize() const
{
    // The client area, and all that was drawn since the last "Show Text" or picture.
    const QRect surface = QRect(0, 0, canvas_.ClientWidth(), canvas_.ClientHeight()) | canvas_.Drawn();
    return QSize(surface.right() + 1, surface.bottom() + 1) * view_.zoom;
}

void ViewControl::Place()
{
    // The bars lie over the drawing, like the Functions panel; they never
    // shrink the client area.
    const QSize content = ContentSize();
    const int thick = window_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vertical_);
    const int width = std::max(window_->width() - coveredRight_, 0), height = window_->height();
    bool across = content.width() > width, down = content.height() > height;
    across = across || (down && content.width() > width - thick);
    down = down || (across && content.height() > height - thick);
    const int seenWidth = width - (down ? thick : 0), seenHeight = height - (across ? thick : 0);
    QPoint scroll(std::clamp(view_.scroll.x(), 0, std::max(content.width() - seenWidth, 0)),
                  std::clamp(view_.scroll.y(), 0, std::max(content.height() - seenHeight, 0)));
    // A view scrolled at zoom 1 with nothing to scroll to is the plain window again.
    if (!across)
        scroll.setX(0);
    if (!down)
        scroll.setY(0);

    placing_ = true;
    horizontal_->setVisible(across);
    vertical_->setVisible(down);
    if (across) {
        horizontal_->setGeometry(0, height - thick, seenWidth, thick);
        horizontal_->setRange(0, content.width() - seenWidth);
        horizontal_->setPageStep(seenWidth);
        horizontal_->setSingleStep(std::max(20, view_.zoom));
        horizontal_->setValue(scroll.x());
    }
    if (down) {
        vertical_->setGeometry(width - thick, 0, thick, seenHeight);
        vertical_->setRange(0, content.height() - seenHeight);
        vertical_->setPageStep(seenHeight);
        vertical_->setSingleStep(std::max(20, view_.zoom));
        vertical_->setValue(scroll.y());
    }
    placing_ = false;
    if (scroll != view_.scroll) {
        view_.scroll = scroll;
        window_->update();
        emit viewChanged();
    }
}

void ViewControl::SetZoom(int zoom, QPointF about)
{
    zoom = std::clamp(zoom, kZoomLevels.front(), kZoomLevels.back());
    if (zoom == view_.zoom)
        return;
    view_ = ZoomedAbout(view_, zoom, about);
    if (view_.zoom == 1 && ContentSize().width() <= window_->width() && ContentSize().height() <= window_->height())
        view_.scroll = QPoint(0, 0);
    Place();
    window_->update();
    emit viewChanged();
}

void ViewControl::SetZoom(int zoom)
{
    SetZoom(zoom, QPointF(std::max(window_->width() - coveredRight_, 0) / 2.0, window_->height() / 2.0));
}

void ViewControl::ResetView()
{
    view_ = ViewGeometry{};
    Place();
    window_->update();
    emit viewChanged();
}

void ViewControl::ScrollTo(QPoint scroll)
{
    if (scroll == view_.scroll)
        return;
    view_.scroll = scroll;
    Place(); // keeps it in range
    window_->update();
    emit viewChanged();
}

QRect ViewControl::Seen() const
{
    return QRect(0, 0,
                 std::max(window_->width() - coveredRight_ - (vertical_->isVisible() ? vertical_->width() : 0), 1),
                 std::max(window_->height() - (horizontal_->isVisible() ? horizontal_->height() : 0), 1));
}

void ViewControl::Reveal(QPoint pixel, int margin)
{
    // The pixel with `margin` blocks round it: a step's neighbours and arrow.
    const QRect around = view_.ToView(QRect(pixel - QPoint(margin, margin), QSize(2 * margin + 1, 2 * margin + 1)));
    const QRect seen = Seen();
    if (seen.contains(around))
        return;
    Centre(pixel);
}

void ViewControl::Centre(QPoint pixel)
{
    ScrollTo(view_.scroll + view_.ToView(QRect(pixel, QSize(1, 1))).center() - Seen().center());
}

void ViewControl::SetCoveredRight(int width)
{
    coveredRight_ = std::max(width, 0);
    Place();
}

void ViewControl::ContentChanged()
{
    const QRect content = QRect(0, 0, canvas_.ClientWidth(), canvas_.ClientHeight()) | canvas_.Drawn();
    if (content == content_ && window_->size() == windowSize_)
        return;
    content_ = content;
    windowSize_ = window_->size();
    Place();
}

QRect ViewControl::ViewOf(const QRect& surface) const
{
    return view_.ToView(surface) & window_->rect();
}

bool ViewControl::Wheel(QWheelEvent* event)
{
    const QPoint angle = event->angleDelta();
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    if (delta == 0)
        return false;
    if (event->modifiers() & Qt::ControlModifier) {
        // One level a notch; a touchpad's small steps add up to one.
        static int pending = 0;
        pending += delta;
        const int notches = pending / 120;
        pending %= 120;
        if (notches != 0)
            SetZoom(StepZoom(view_.zoom, notches), event->position());
        return true;
    }
    const int lines = QApplication::wheelScrollLines();
    const int step = -delta * lines * std::max(20, view_.zoom) / 120; // wheel down: down, or right
    const bool across = (event->modifiers() & Qt::ShiftModifier) || (angle.y() == 0 && angle.x() != 0);
    ScrollTo(view_.scroll + (across ? QPoint(step, 0) : QPoint(0, step)));
    return true;
}

} // namespace lunaqir
