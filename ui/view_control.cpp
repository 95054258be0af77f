/*
 * Keeps the window's zoom and scroll and lays two scroll bars over the drawing. Wheel turns, bar
 * moves and size changes lead to Place, which limits the scroll to the content, or to the pinned
 * pixel's surroundings, and sets the bars to match. A changed view reaches the window through
 * update and viewChanged; one call may emit the signal twice, once from Place and once from its
 * caller. A single-shot timer hides the bars, and starts again while the pointer or a drag still
 * needs them.
 */
#include "ui/view_control.h"

#include "platform/canvas.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>

namespace lunaqir {

namespace {

// How long the bars stay once the view stops scrolling or the pointer leaves them.
constexpr int kBarsLingerMs = 900;

} // namespace

ViewControl::ViewControl(QWidget* window, const Canvas& canvas)
    : QObject(window), window_(window), canvas_(canvas), horizontal_(new QScrollBar(Qt::Horizontal, window)),
      vertical_(new QScrollBar(Qt::Vertical, window))
{
    horizontal_->hide();
    vertical_->hide();
    // Place moves the bars itself with placing_ on. Without this test its setRange and setValue
    // would come back through ScrollTo into Place.
    connect(horizontal_, &QScrollBar::valueChanged, this, [this](int x) {
        if (!placing_)
            ScrollTo(QPoint(x, view_.scroll.y()));
    });
    connect(vertical_, &QScrollBar::valueChanged, this, [this](int y) {
        if (!placing_)
            ScrollTo(QPoint(view_.scroll.x(), y));
    });
    // Enter and Leave go to the bar under the pointer, not to the window, so the filter is how the
    // timer learns that a bar is in use.
    for (QScrollBar* bar : {horizontal_, vertical_})
        bar->installEventFilter(this);
    hideBars_.setSingleShot(true);
    hideBars_.setInterval(kBarsLingerMs);
    connect(&hideBars_, &QTimer::timeout, this, &ViewControl::HideBarsUnlessWanted);
}

QSize ViewControl::ContentSize() const
{
    // The client area, and all that was drawn since the last "Show Text" or picture.
    const QRect surface = QRect(0, 0, canvas_.ClientWidth(), canvas_.ClientHeight()) | canvas_.Drawn();
    // QRect's right() is the last pixel inside, hence the 1: a surface reaching x = 999 is 4000
    // view pixels wide at zoom 4.
    return QSize(surface.right() + 1, surface.bottom() + 1) * view_.zoom;
}

void ViewControl::Place()
{
    // The bars lie over the drawing, like the Functions panel, and only for
    // a while: they never shrink what the window shows.
    const QSize content = ContentSize();
    const int thick = window_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vertical_);
    const QRect seen = Seen();
    const bool across = content.width() > seen.width(), down = content.height() > seen.height();
    QPoint scroll(std::clamp(view_.scroll.x(), 0, std::max(content.width() - seen.width(), 0)),
                  std::clamp(view_.scroll.y(), 0, std::max(content.height() - seen.height(), 0)));
    if (pinned_) {
        // The pinned pixel's block, and a block round it, stay on the screen.
        const int z = view_.zoom;
        // At zoom 8, pixel 10 has its block from 72 to 95; with 400 pixels seen, the scroll may
        // run from -304 to 72. The min and max below swap the bounds when the block is wider than
        // the view, as std::clamp needs the lower one first.
        const QRect block(pinned_->x() * z - z, pinned_->y() * z - z, 3 * z, 3 * z);
        scroll.setX(std::clamp(scroll.x(), std::min(block.right() + 1 - seen.width(), block.left()),
                               std::max(block.left(), block.right() + 1 - seen.width())));
        scroll.setY(std::clamp(scroll.y(), std::min(block.bottom() + 1 - seen.height(), block.top()),
                               std::max(block.top(), block.bottom() + 1 - seen.height())));
        // Pixel 0 has its block start at -zoom, which would pull the scroll below 0.
        scroll = QPoint(std::max(scroll.x(), 0), std::max(scroll.y(), 0));
    }

    placing_ = true;
    horizontal_->setVisible(across && barsRevealed_);
    vertical_->setVisible(down && barsRevealed_);
    if (across) {
        // Each bar stops short of the corner when both are needed.
        horizontal_->setGeometry(0, seen.height() - thick, seen.width() - (down ? thick : 0), thick);
        horizontal_->setRange(0, content.width() - seen.width());
        horizontal_->setPageStep(seen.width());
        horizontal_->setSingleStep(std::max(20, view_.zoom));
        horizontal_->setValue(scroll.x());
    }
    if (down) {
        vertical_->setGeometry(seen.width() - thick, 0, thick, seen.height() - (across ? thick : 0));
        vertical_->setRange(0, content.height() - seen.height());
        vertical_->setPageStep(seen.height());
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

bool ViewControl::BarsShown() const
{
    return horizontal_->isVisible() || vertical_->isVisible();
}

void ViewControl::RevealBars()
{
    barsRevealed_ = true;
    hideBars_.start();
    Place();
}

void ViewControl::HideBarsUnlessWanted()
{
    if (pointerAtEdge_ || pointerOnBar_ || horizontal_->isSliderDown() || vertical_->isSliderDown()) {
        hideBars_.start();
        return;
    }
    barsRevealed_ = false;
    Place();
}

void ViewControl::PointerAt(std::optional<QPoint> pointer)
{
    const int thick = window_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vertical_);
    const QRect seen = Seen();
    // With 400 pixels seen and bars 16 thick, x from 384 to 399 counts as the edge.
    const bool atEdge = pointer && seen.contains(*pointer)
                        && (pointer->x() >= seen.right() + 1 - thick || pointer->y() >= seen.bottom() + 1 - thick);
    if (atEdge == pointerAtEdge_)
        return;
    pointerAtEdge_ = atEdge;
    if (atEdge)
        RevealBars();
    else
        hideBars_.start();
}

bool ViewControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == horizontal_ || watched == vertical_) {
        if (event->type() == QEvent::Enter)
            pointerOnBar_ = true;
        if (event->type() == QEvent::Leave) {
            pointerOnBar_ = false;
            hideBars_.start();
        }
    }
    // The base returns false, so the bar still gets the event.
    return QObject::eventFilter(watched, event);
}

void ViewControl::SetZoom(int zoom, QPointF about)
{
    zoom = std::clamp(zoom, kZoomLevels.front(), kZoomLevels.back());
    if (zoom == view_.zoom)
        return;
    view_ = ZoomedAbout(view_, zoom, about);
    // Tested against the whole window, covered part included: at zoom 1 a drawing that fits it
    // goes back to the origin.
    if (view_.zoom == 1 && ContentSize().width() <= window_->width() && ContentSize().height() <= window_->height())
        view_.scroll = QPoint(0, 0);
    Place();
    window_->update();
    emit viewChanged();
}

void ViewControl::SetZoom(int zoom)
{
    // The middle of what is not covered: a window 1000 wide with 300 covered zooms about x = 350.
    SetZoom(zoom, QPointF(std::max(window_->width() - coveredRight_, 0) / 2.0, window_->height() / 2.0));
}

void ViewControl::ResetView()
{
    view_ = ViewGeometry{};
    Place();
    window_->update();
    emit viewChanged();
}

void ViewControl::SetView(const ViewGeometry& view)
{
    view_ = view;
    Place(); // keeps it in range
    window_->update();
    emit viewChanged();
}

void ViewControl::ScrollTo(QPoint scroll)
{
    if (scroll == view_.scroll)
        return;
    const QPoint before = view_.scroll;
    view_.scroll = scroll;
    Place(); // keeps it in range
    // A scroll past the end is cut back to where it was, and then the bars are not called up.
    if (view_.scroll != before)
        RevealBars();
    window_->update();
    emit viewChanged();
}

void ViewControl::Pin(std::optional<QPoint> pixel)
{
    pinned_ = pixel;
    // Unpinning moves nothing by itself; the content's own limits apply from the next Place.
    if (pinned_)
        Place();
}

QRect ViewControl::Seen() const
{
    // The bars lie over it when they show.
    return QRect(0, 0, std::max(window_->width() - coveredRight_, 1), std::max(window_->height(), 1));
}

void ViewControl::Reveal(QPoint pixel, int margin)
{
    // The pixel with `margin` blocks round it: a step's neighbours and arrow.
    const QRect around = view_.ToView(QRect(pixel - QPoint(margin, margin), QSize(2 * margin + 1, 2 * margin + 1)));
    const QRect seen = Seen();
    // A block larger than Seen is never contained, so it is centred each time.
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
    // Place depends on the window's size too, so a resize counts even when the drawing's extent is
    // the same.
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
        // Three steps of 40 make one level. Division and remainder both round toward zero, so -150
        // zooms one level out and leaves -30. The sum is static: all views share it, and it
        // carries over between gestures.
        pending += delta;
        const int notches = pending / 120;
        pending %= 120;
        if (notches != 0)
            SetZoom(StepZoom(view_.zoom, notches), event->position());
        return true;
    }
    const int lines = QApplication::wheelScrollLines();
    // Multiplied before dividing, so that small deltas survive: -10 with 3 lines at zoom 1 gives 5
    // pixels, and a full notch of -120 gives 60.
    const int step = -delta * lines * std::max(20, view_.zoom) / 120; // wheel down: down, or right
    const bool across = (event->modifiers() & Qt::ShiftModifier) || (angle.y() == 0 && angle.x() != 0);
    ScrollTo(view_.scroll + (across ? QPoint(step, 0) : QPoint(0, step)));
    return true;
}

} // namespace lunaqir
