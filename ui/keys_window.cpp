/*
 * Shows a given text read-only in a resizable dialog whose letters can be made larger or smaller.
 * Wheel events over the text pass through eventFilter first; those with Ctrl change the size
 * through SetTextPixels, and the rest scroll as usual.
 */
#include "ui/keys_window.h"

#include "desktop/application.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextOption>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace lunaqir {

KeysWindow::KeysWindow(QWidget* parent, const QString& text) : QDialog(parent), text_(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("KeysWindow"));
    setWindowTitle(ApplicationTitle());
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    text_->setReadOnly(true);
    text_->setPlainText(text);
    // Wrapped at the window's width: no line runs off a projector's 1024 pixels.
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // The viewport receives the wheel events of a scroll area, so the filter sits there and not on
    // the text box itself.
    text_->viewport()->installEventFilter(this);
    layout->addWidget(text_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
    SetTextPixels(textPixels_);
    const QRect room = parent && parent->screen() ? parent->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    // Kept inside the screen with some room to spare: 1024 by 768 gives the full 760 by 640, while
    // a height of 600 gives 540.
    resize(std::min(760, room.width() - 40), std::min(640, room.height() - 60));
}

QString KeysWindow::Text() const
{
    return text_->toPlainText();
}

void KeysWindow::SetTextPixels(int pixels)
{
    // The clamped value is what is stored, so turning the wheel on past a limit builds up nothing
    // to undo.
    textPixels_ = std::clamp(pixels, 8, 96);
    // Fixed width, so the help's indented lines stay in their columns.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPixelSize(textPixels_);
    text_->setFont(fixed);
}

bool KeysWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == text_->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            const int delta = wheel->angleDelta().y();
            // One event changes the size by 2 pixels whatever its delta; a purely sideways one has
            // y 0 and leaves it. Returning true then keeps the text from scrolling as well.
            SetTextPixels(textPixels_ + (delta > 0 ? 2 : delta < 0 ? -2 : 0));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace lunaqir
