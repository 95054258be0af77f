#pragma once
// Pictures in: read with Qt's image readers, refused in plain words when
// missing, damaged or too large, and binarized so that the tracer's
// exact-black rule applies to them.
#include "platform/canvas.h"
#include "platform/result.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <functional>

class QMimeData;

namespace lunaqir {

// Checked against the size a picture's header gives, before decoding, and
// against the drawing's memory it would make: 4 bytes a pixel, so 100
// megapixels is already 400 MB.
inline constexpr std::int64_t kMaxPicturePixels = kMaxDrawingPixels;
// A file, or pasted bytes, this large is refused before it is read.
inline constexpr std::int64_t kMaxPictureBytes = std::int64_t(1) << 30;

// Where a picture goes on the surface: where the text goes.
inline constexpr QPoint kPictureOrigin(10, 10);

// At least half opaque and darker than middle grey.
constexpr bool IsBlackPixel(QRgb rgb)
{
    return qAlpha(rgb) >= 128 && qGray(rgb) < 128;
}

// A picture read: Format_RGB32, every pixel 0xFF000000 or 0xFFFFFFFF; or,
// refused, a whole sentence naming the picture and the reason.
using Picture = Result<QImage>;

// How far reading one picture may go. Pictures from files, drops and pastes
// are decoded in a child process that is stopped past the memory or the time
// given, whatever the format; only the black-and-white bitmap comes back.
struct ReadBounds {
    std::int64_t maxPixels = kMaxPicturePixels;
    std::int64_t memoryBytes = std::int64_t(1536) << 20;
    int timeoutMs = 10'000;
    std::int64_t maxBytes = kMaxPictureBytes; // of a file, or of bytes pasted
    // Called now and then while the child reads, to keep a window painted.
    std::function<void()> whileWaiting;
};
// Called while any picture is read, unless the bounds name their own.
void SetWhileReading(std::function<void()> hook);

// `path` as the file system has it, in whatever bytes.
Picture ReadPictureFile(const QByteArray& path, const ReadBounds& bounds = {});
// The same picture as the reading child hands it back: rows of
// (width + 7) / 8 bytes, the high bit first, 1 for black; an eighth of the
// memory of a byte a pixel, for a reader that needs no image.
struct PackedPicture {
    QByteArray bits;
    int width = 0, height = 0;
};
Result<PackedPicture> ReadPackedPictureFile(const QByteArray& path, const ReadBounds& bounds = {});
Picture ReadPicture(const QString& path, std::int64_t maxPixels = kMaxPicturePixels);
// Encoded bytes, decoded in the bounded child as a file is. `name` is how a
// message speaks of them: "the picture on the clipboard"; `suffix` a file
// name's, where one is known.
Picture DecodeInChild(const QByteArray& bytes, const QString& name, const QByteArray& suffix,
                      const ReadBounds& bounds = {});
Picture DecodeInChild(const QByteArray& bytes, const QString& name, std::int64_t maxPixels = kMaxPicturePixels);
// An image already in memory, made in this process: nothing left to decode.
Picture PictureFromImage(const QImage& image, const QString& name, std::int64_t maxPixels = kMaxPicturePixels);

enum class PictureSource { Clipboard, Drop };
// Encoded image bytes first, then a file on this computer; an image object
// only when it was made in this process and no bytes are offered.
Picture PictureFromMime(const QMimeData* mime, PictureSource source, std::int64_t maxPixels = kMaxPicturePixels);
// Worth accepting a drag for.
bool MayHoldPicture(const QMimeData* mime);

// Pure black and white in Format_RGB32; in place when `image` is not shared.
QImage Binarize(QImage image);

// As "Show Text" does with text: the whole drawing cleared, and the picture
// at (10, 10), one pixel for one, beneath it, where searches read it. The
// drawing's memory must hold the window and the picture both: when that is
// more than `maxPixels`, nothing changes and it is refused; out of memory,
// std::bad_alloc, also with nothing changed.
Result<> DrawPicture(Canvas& canvas, const QImage& binarized, std::int64_t maxPixels = kMaxPicturePixels);

// "PNG, BMP, …": what the readers on this machine take, for messages and help.
QString ReadableFormats();

} // namespace lunaqir
