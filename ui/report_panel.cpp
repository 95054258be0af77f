#include "report_panel.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace lunaqir {

namespace {

constexpr int kGripWidth = 6;
constexpr int kMinWidth = 180;

} // namespace

ReportPanel::ReportPanel(QWidget* window)
    : QFrame(window), text_(new QPlainTextEdit(this)), status_(new QLabel(this)), grip_(new QWidget(this))
{
    setObjectName(QStringLiteral("ReportPanel"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kGripWidth + 4, 6, 6, 6);
    auto* title = new QLabel(tr("Report (F4)"), this);
    QFont bold; // bold, and otherwise the panel's own font
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    status_->setWordWrap(true);
    status_->hide();
    layout->addWidget(status_);
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setPlaceholderText(tr("Click on a shape and press \"Vatremo\": the chain code appears here."));
    text_->viewport()->installEventFilter(this);
    layout->addWidget(text_, 1);
    SetTextPixels(textPixels_);

    grip_->setCursor(Qt::SizeHorCursor);
    grip_->setToolTip(tr("Drag to make the report wider or narrower"));
    grip_->installEventFilter(this);
    window->installEventFilter(this);
    hide();
}

void ReportPanel::SetReport(const QString& text)
{
    text_->setPlainText(text);
}

QString ReportPanel::Report() const
{
    return text_->toPlainText();
}

void ReportPanel::SetStatus(const QString& text)
{
    status_->setText(text);
    status_->setVisible(!text.isEmpty());
}

QString ReportPanel::Status() const
{
    return status_->text();
}

void ReportPanel::SetTextPixels(int pixels)
{
    textPixels_ = std::clamp(pixels, 8, 96);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPixelSize(textPixels_);
    text_->setFont(fixed);
    if (!widthChosen_) // wide enough for a line of five groups of ten codes
        width_ = QFontMetrics(fixed).horizontalAdvance(QString(62, u'0')) + 2 * kGripWidth + 40;
    if (isVisible())
        Place();
}

void ReportPanel::Place()
{
    QWidget* window = parentWidget();
    // Never wider than most of the window unless the user made it so.
    const int widest = widthChosen_ ? window->width() : window->width() / 2;
    const int width = std::clamp(width_, std::min(kMinWidth, window->width()), std::max(widest, 1));
    setGeometry(window->width() - width, 0, width, window->height());
    grip_->setGeometry(0, 0, kGripWidth, height());
    emit placed();
}

void ReportPanel::wheelEvent(QWheelEvent* event)
{
    // Over the panel the wheel is the panel's: it never scrolls or zooms the drawing.
    if (event->modifiers() & Qt::ControlModifier) {
        const int delta = event->angleDelta().y();
        SetTextPixels(textPixels_ + (delta > 0 ? 2 : delta < 0 ? -2 : 0));
    }
    event->accept();
}

void ReportPanel::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    Place();
}

void ReportPanel::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    emit placed();
}

bool ReportPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        Place();
    if (watched == text_->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            const int delta = wheel->angleDelta().y();
            SetTextPixels(textPixels_ + (delta > 0 ? 2 : delta < 0 ? -2 : 0));
            return true;
        }
    }
    if (watched == grip_) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            gripFrom_ = int(static_cast<QMouseEvent*>(event)->globalPosition().x());
            width_ = width(); // from the width as shown
            return true;
        case QEvent::MouseMove:
            if (gripFrom_ >= 0) {
                const int x = int(static_cast<QMouseEvent*>(event)->globalPosition().x());
                width_ = std::clamp(width_ - (x - gripFrom_), kMinWidth, std::max(parentWidget()->width(), kMinWidth));
                widthChosen_ = true;
                gripFrom_ = x;
                Place();
            }
            return true;
        case QEvent::MouseButtonRelease:
            gripFrom_ = -1;
            return true;
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace lunaqir
