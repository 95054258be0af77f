#include "picture_intake.h"

#include "application.h"
#include "picture.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QShortcut>

#include <algorithm>
#include <new>

namespace lunaqir {

namespace {

// Plain text of its own; QMimeData::hasText() also counts a file's address.
bool HoldsText(const QMimeData* mime)
{
    const QStringList formats = mime->formats();
    return std::any_of(formats.begin(), formats.end(), [](const QString& f) { return f.startsWith(u"text/plain"); });
}

} // namespace

PictureIntake::PictureIntake(QWidget* window, QLineEdit* textBox, std::function<QString(const QImage&)> show)
    : QObject(window), window_(window), textBox_(textBox), show_(std::move(show))
{
    window_->setAcceptDrops(true);
    window_->installEventFilter(this);
    // The edit box takes drops and Ctrl+V for itself; it gives up those that carry pictures.
    textBox_->installEventFilter(this);
    auto* paste = new QShortcut(QKeySequence::Paste, window_);
    connect(paste, &QShortcut::activated, this, &PictureIntake::Paste);
}

void PictureIntake::Paste()
{
    Take(QGuiApplication::clipboard()->mimeData(), PictureSource::Clipboard);
}

void PictureIntake::Take(const QMimeData* mime, PictureSource source)
{
    Deliver(PictureFromMime(mime, source));
}

void PictureIntake::Deliver(const Picture& picture)
{
    QString problem = picture.error;
    if (picture.ok()) {
        try {
            problem = show_(picture.image);
            if (problem.isEmpty())
                return;
        } catch (const std::bad_alloc&) {
            problem = QStringLiteral("There is not enough memory to show a picture of %1 × %2 pixels.")
                          .arg(picture.image.width())
                          .arg(picture.image.height());
        }
    }
    QMessageBox box(QMessageBox::Warning, ApplicationTitle(), problem, QMessageBox::Ok, window_);
    box.exec();
}

bool PictureIntake::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!MayHoldPicture(drag->mimeData()))
            return false; // text goes on to the edit box as before
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!MayHoldPicture(drop->mimeData()))
            return false;
        drop->acceptProposedAction();
        // The data lasts only as long as the drop; what it gives is shown
        // once the drop has ended, as the dragging program waits for that
        // and a box would hold it up.
        const Picture picture = PictureFromMime(drop->mimeData(), PictureSource::Drop);
        QMetaObject::invokeMethod(this, [this, picture] { Deliver(picture); }, Qt::QueuedConnection);
        return true;
    }
    case QEvent::KeyPress:
        if (watched == textBox_ && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
            const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
            if (mime && !HoldsText(mime) && MayHoldPicture(mime)) {
                Paste();
                return true;
            }
        }
        return false;
    default:
        return false;
    }
}

} // namespace lunaqir
