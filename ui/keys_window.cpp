#include "ui/keys_window.h"

#include "desktop/application.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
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
    text_->setLineWrapMode(QPlainTextEdit::NoWrap); // the help's columns as written
    text_->viewport()->installEventFilter(this);
    layout->addWidget(text_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
    SetTextPixels(textPixels_);
    resize(760, 640);
}

QString KeysWindow::Text() const
{
    return text_->toPlainText();
}

void KeysWindow::SetTextPixels(int pixels)
{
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
            SetTextPixels(textPixels_ + (delta > 0 ? 2 : delta < 0 ? -2 : 0));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace lunaqir
