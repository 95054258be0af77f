#pragma once
// Pictures in: read with Qt's image readers, refused in plain words when
// missing, damaged or too large, and binarized so that the tracer's
// exact-black rule applies to them.
#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QString>

#include <cstdint>

class QMimeData;

namespace lunaqir {

class Canvas;

// Checked against the size a picture's header gives, before decoding, and
// against the drawing's memory it would make: 4 bytes a pixel, so 100
// megapixels is already 400 MB.
inline constexpr std::int64_t kMaxPicturePixels = 100'000'000;

// Where a picture goes on the surface: where the text goes.
inline constexpr QPoint kPictureOrigin(10, 10);

// At least half opaque and darker than middle grey.
constexpr bool IsBlackPixel(QRgb rgb)
{
    return qAlpha(rgb) >= 128 && qGray(rgb) < 128;
}

struct Picture {
    // Format_RGB32, every pixel 0xFF000000 or 0xFFFFFFFF. Null on failure.
    QImage image;
    // On failure, a whole sentence naming the picture and the reason.
    QString error;
    bool ok() const { return !image.isNull(); }
};

Picture ReadPicture(const QString& path, std::int64_t maxPixels = kMaxPicturePixels);
// `name` is how a message speaks of the bytes: "the picture on the clipboard".
Picture DecodePicture(const QByteArray& bytes, const QString& name, std::int64_t maxPixels = kMaxPicturePixels);
Picture PictureFromImage(const QImage& image, const QString& name, std::int64_t maxPixels = kMaxPicturePixels);

enum class PictureSource { Clipboard, Drop };
// Encoded image bytes first, then an image object, then a file on this computer.
Picture PictureFromMime(const QMimeData* mime, PictureSource source, std::int64_t maxPixels = kMaxPicturePixels);
// Worth accepting a drag for.
bool MayHoldPicture(const QMimeData* mime);

// Pure black and white in Format_RGB32; in place when `image` is not shared.
QImage Binarize(QImage image);

// As "Show Text" does with text: the whole drawing cleared, and the picture
// at (10, 10), one pixel for one, beneath it, where searches read it. The drawing's memory must hold the window
// and the picture both: when that is more than `maxPixels`, nothing changes
// and the reason comes back; out of memory, std::bad_alloc, also with
// nothing changed.
QString DrawPicture(Canvas& canvas, const QImage& binarized, std::int64_t maxPixels = kMaxPicturePixels);

// "PNG, BMP, …": what the readers on this machine take, for messages and help.
QString ReadableFormats();

} // namespace lunaqir
