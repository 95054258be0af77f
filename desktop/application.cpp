#include "desktop/application.h"

#include "platform/image_memory.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QLayout>
#include <QMessageBox>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

namespace lunaqir {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    // A click or a key is where the user's commands begin: once the
    // outermost has been handled, the command and any box or walk it ran
    // are over.
    const bool command = event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyPress;
    ++dispatching_;
    bool result = false;
    // Exceptions must not cross Qt's event dispatch.
    try {
        result = QApplication::notify(receiver, event);
    } catch (...) {
        ShowCurrentException();
    }
    --dispatching_;
    if (command && dispatching_ == 0 && !givingBack_) {
        givingBack_ = true;
        QTimer::singleShot(0, this, [this] {
            givingBack_ = false;
            GiveBackUnusedMemory();
        });
    }
    return result;
}

QString TitleFromPath(const QString& path)
{
    const QString name = QFileInfo(path).baseName(); // up to the first "."
    return name.left(1) + name.mid(1).toLower();
}

QString ApplicationTitle()
{
    return TitleFromPath(QCoreApplication::applicationFilePath());
}

QString ExceptionText(const QString& message)
{
    if (message.isEmpty() || message.back() <= u'.')
        return message;
    // A sentence in Chinese ends with its own full stop, and one may be there.
    if (message.back().unicode() >= 0x2e80)
        return message.back().isPunct() ? message : message + u'。';
    return message + u'.';
}

void ShowCurrentException()
{
    try {
        throw;
    } catch (const Abort&) {
    } catch (const std::exception& e) {
        ShowException(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowException(QString());
    }
}

void ShowException(const QString& message)
{
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), ExceptionText(message), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

namespace {

// QMessageBox fixes its size whenever its layout changes; with details to
// read, the user may want it larger.
class ResizableBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    bool event(QEvent* event) override
    {
        const bool result = QMessageBox::event(event);
        // Showing the details fixes the size again, and resizes the box.
        if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show || event->type() == QEvent::Resize)
            Loosen();
        return result;
    }
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        Loosen();
    }

private:
    void Loosen()
    {
        if (detailedText().isEmpty())
            return;
        setMinimumSize(layout() ? layout()->totalMinimumSize() : QSize());
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        if (auto* details = findChild<QTextEdit*>()) {
            details->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            details->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            if (QWidget* holder = details->parentWidget(); holder && holder != this)
                holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        }
        setSizeGripEnabled(true);
    }
};

} // namespace

void ShowMessage(QWidget* parent, const QString& text, const QString& detail)
{
    ResizableBox box(QMessageBox::NoIcon, ApplicationTitle(), text, QMessageBox::Ok, parent);
    box.setDetailedText(detail);
    // Codes in groups of ten line up in columns only in a fixed-width face,
    // and a long report wants more than the box's few lines.
    if (auto* details = box.findChild<QTextEdit*>()) {
        details->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        details->setMinimumSize(details->fontMetrics().horizontalAdvance(QString(66, u'0')), 260);
        details->setLineWrapMode(QTextEdit::NoWrap);
    }
    box.exec();
}

int RunProgram(Application& app, const std::function<std::unique_ptr<QWidget>()>& makeWindow)
{
    try {
        const std::unique_ptr<QWidget> window = makeWindow();
        window->showMaximized();
        return app.exec();
    } catch (...) {
        ShowCurrentException();
        return 1;
    }
}

} // namespace lunaqir
