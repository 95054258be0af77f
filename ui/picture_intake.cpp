#include "ui/picture_intake.h"

#include "desktop/application.h"
#include "picture/picture.h"
#include "platform/words.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>

#include <algorithm>
#include <memory>
#include <new>

namespace lunaqir {

namespace {

// Plain text of its own; QMimeData::hasText() also counts a file's address.
bool HoldsText(const QMimeData* mime)
{
    const QStringList formats = mime->formats();
    return std::any_of(formats.begin(), formats.end(), [](const QString& f) { return f.startsWith(u"text/plain"); });
}

// What a drop carries, kept beyond it: the bytes of the first image format
// that has any (the other image formats by name only), the addresses, and
// an image object made in this very process.
std::shared_ptr<QMimeData> Snapshot(const QMimeData* mime)
{
    auto copy = std::make_shared<QMimeData>();
    bool bytes = false;
    bool image = false;
    QStringList formats = mime->formats();
    std::stable_partition(formats.begin(), formats.end(), [](const QString& f) { return f == u"image/png"; });
    for (const QString& f : formats) {
        if (f.startsWith(u"image/")) {
            image = true;
            const QByteArray data = bytes ? QByteArray() : mime->data(f);
            copy->setData(f, data);
            bytes = bytes || !data.isEmpty();
        } else if (f == u"text/uri-list") {
            copy->setData(f, mime->data(f));
        }
    }
    if (!image && mime->hasImage())
        copy->setImageData(mime->imageData());
    return copy;
}

} // namespace

PictureIntake::PictureIntake(QWidget* window, QLineEdit* textBox, std::function<Result<>(const QImage&)> show)
    : QObject(window), window_(window), textBox_(textBox), show_(std::move(show))
{
    window_->setAcceptDrops(true);
    window_->installEventFilter(this);
    // The edit box takes drops and Ctrl+V for itself; it gives up those that carry pictures.
    textBox_->installEventFilter(this);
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
    QString problem = picture.why();
    if (picture.ok()) {
        try {
            const Result<> shown = show_(picture.value());
            if (shown.ok())
                return;
            problem = shown.why();
        } catch (const std::bad_alloc&) {
            problem = Words::tr("There is not enough memory to show a picture of %1 × %2 pixels.")
                          .arg(picture.value().width())
                          .arg(picture.value().height());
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
        // The data lasts only as long as the drop, and the dragging program
        // waits for the drop to end: its bytes are taken now, and read (in a
        // child, which may take seconds) and shown once the drop is over.
        std::shared_ptr<QMimeData> taken = Snapshot(drop->mimeData());
        QMetaObject::invokeMethod(
            this, [this, taken] { Deliver(PictureFromMime(taken.get(), PictureSource::Drop)); }, Qt::QueuedConnection);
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
