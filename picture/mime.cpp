// Pictures that come by drag and drop or the clipboard: the bytes go to the
// child that reads pictures, a file on this computer is read as a file.
#include "picture/picture.h"
#include "picture/picture_words.h"
#include "platform/words.h"

#include <QImageReader>
#include <QMimeData>
#include <QUrl>

#include <algorithm>

namespace lunaqir {

bool MayHoldPicture(const QMimeData* mime)
{
    if (!mime)
        return false;
    if (mime->hasImage() || mime->hasUrls())
        return true;
    const QStringList formats = mime->formats();
    return std::any_of(formats.begin(), formats.end(), [](const QString& f) { return f.startsWith(u"image/"); });
}

Picture PictureFromMime(const QMimeData* mime, PictureSource source, std::int64_t maxPixels)
{
    const bool clipboard = source == PictureSource::Clipboard;
    const QString name = clipboard ? Words::tr("the picture on the clipboard") : Words::tr("the dropped picture");
    if (!mime || mime->formats().isEmpty())
        return Picture::Refused(clipboard ? Words::tr("The clipboard is empty.") : Words::tr("Nothing was dropped."));
    ReadBounds bounds;
    bounds.maxPixels = maxPixels;

    // Encoded bytes, PNG first as it loses nothing, go to the reading child
    // like a file's. Never Qt's own image from them: that would decode the
    // bytes here, in the window's process.
    QStringList formats = mime->formats();
    std::stable_partition(formats.begin(), formats.end(), [](const QString& f) { return f == u"image/png"; });
    const QList<QByteArray> readable = QImageReader::supportedMimeTypes();
    QString offered;
    for (const QString& f : formats) {
        if (!f.startsWith(u"image/") || !readable.contains(f.toLatin1()))
            continue;
        if (const QByteArray bytes = mime->data(f); !bytes.isEmpty()) {
            QByteArray suffix = f.mid(6).toLatin1();
            if (suffix.startsWith("x-"))
                suffix = suffix.mid(2);
            return DecodeInChild(bytes, name, suffix, bounds);
        }
        if (offered.isEmpty())
            offered = f;
    }
    if (mime->hasUrls()) {
        const QList<QUrl> urls = mime->urls();
        for (const QUrl& url : urls)
            if (url.isLocalFile()) // the path's own bytes, whatever their encoding
                return ReadPictureFile(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()),
                                       bounds);
        if (!urls.isEmpty())
            return Failure(Quoted(urls.first().toDisplayString()),
                           Words::tr("Lunaqir opens only pictures stored on this computer"));
    }
    if (!offered.isEmpty())
        return Failure(name, Words::tr("it was offered as %1 but no bytes came: a transfer that large fails, and "
                                       "Lunaqir takes pictures of up to %2 MB and %3 megapixels")
                                 .arg(offered)
                                 .arg(kMaxPictureBytes >> 20)
                                 .arg(maxPixels / 1'000'000));
    // An image made in this very process (a drag from one of its own
    // widgets): already in memory, nothing to decode.
    if (mime->hasImage())
        if (const QImage image = qvariant_cast<QImage>(mime->imageData()); !image.isNull())
            return PictureFromImage(image, name, maxPixels);
    return Picture::Refused(clipboard ? Words::tr("The clipboard holds no picture: copy an image or a picture file, "
                                                  "then paste again.")
                                      : Words::tr("What was dropped is no picture: drop an image or a picture file."));
}

} // namespace lunaqir
