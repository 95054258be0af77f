// Pictures made black and white, so that the tracer's exact-black rule
// applies to them, and drawn where the text goes.
#include "picture/picture.h"

#include "platform/canvas.h"
#include "platform/image_memory.h"
#include "picture/picture_words.h"
#include "platform/words.h"

#include <QImageReader>

#include <algorithm>
#include <new>

namespace lunaqir {

namespace {

// Both constants are opaque: an RGB32 pixel is expected to carry 0xFF in its top byte.
constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kWhite = 0xFFFFFFFFu;

// IsBlackPixel without branches or multiplications, which SSE2 lacks for
// 32-bit lanes: alpha >= 128 is the top bit, and qGray < 128 is
// 11 r + 16 g + 5 b < 128 * 32.
inline QRgb BlackOrWhite(QRgb p)
{
    const unsigned r = (p >> 16) & 0xFFu, g = (p >> 8) & 0xFFu, b = p & 0xFFu;
    // The shifts spell 8 + 2 + 1 = 11, 16 and 4 + 1 = 5, which add up to 32. Grey 127 weighs 4064
    // and counts as dark; grey 128 weighs 4096 and does not.
    const unsigned weighted = (r << 3) + (r << 1) + r + (g << 4) + (b << 2) + b;
    // Both tests give 0 or 1, so a fully transparent black pixel comes out white.
    const unsigned black = (p >> 31) & unsigned(weighted < 4096);
    // 0 - 1 wraps to all ones, which clears the colour bits of white and leaves 0xFF000000; 0 - 0
    // leaves white as it is.
    return kWhite ^ (0x00FFFFFFu & (0u - black));
}

// Written for the vectorizer: a 4000 x 3000 picture is 12 million pixels.
void BinarizeLine(QRgb* line, int width)
{
    for (int x = 0; x < width; ++x)
        line[x] = BlackOrWhite(line[x]);
}

// __restrict promises that the two lines do not overlap; for one line in place use the overload
// above.
void BinarizeLine(const QRgb* __restrict in, QRgb* __restrict out, int width)
{
    for (int x = 0; x < width; ++x)
        out[x] = BlackOrWhite(in[x]);
}

// Premultiplied colours are stored darker than they are. Grey 200 at alpha 128 is held as about
// 100 and would count as black, so the alpha is divided out first.
void BinarizeLinePremultiplied(QRgb* line, int width)
{
    for (int x = 0; x < width; ++x)
        line[x] = BlackOrWhite(qUnpremultiply(line[x]));
}

} // namespace

QString ReadableFormats()
{
    QStringList names;
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    // A short name is dropped only when its long form is listed too, so a format listed only as
    // jpg still appears.
    for (const QByteArray& f : formats) {
        // Second names of one format.
        if ((f == "jpg" && formats.contains("jpeg")) || (f == "tif" && formats.contains("tiff"))
            || (f == "svgz" && formats.contains("svg")))
            continue;
        names += QString::fromLatin1(f).toUpper();
    }
    return names.join(QStringLiteral(", "));
}

QImage Binarize(QImage image)
{
    switch (image.format()) {
    case QImage::Format_Invalid:
        return image;
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        // bits() copies only a shared image, and then the copy is ours to change.
        image.bits();
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            if (image.format() == QImage::Format_ARGB32_Premultiplied)
                BinarizeLinePremultiplied(line, image.width());
            else
                BinarizeLine(line, image.width());
        }
        // Only the format's label changes, as both formats have 32 bits a pixel. It has to follow
        // the loop, which still asks whether the lines are premultiplied.
        image.reinterpretAsFormat(QImage::Format_RGB32);
        return image;
    default:
        break;
    }

    // A failed allocation is thrown, not returned as a null image; PictureFromImage turns the
    // exception into a Failure.
    QImage out = NewImage(image.size(), QImage::Format_RGB32);
    if (out.isNull())
        throw std::bad_alloc();
    const int width = image.width(), height = image.height();
    // Grey needs no weighting: with r = g = b the weighted limit comes down to 128.
    if (image.format() == QImage::Format_Grayscale8) {
        for (int y = 0; y < height; ++y) {
            const uchar* in = image.constScanLine(y);
            auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0; x < width; ++x)
                line[x] = in[x] < 128 ? kBlack : kWhite;
        }
        return out;
    }
    if (image.format() == QImage::Format_Indexed8) {
        QRgb table[256];
        const QList<QRgb> colours = image.colorTable();
        // All 256 entries are filled, so every byte a line can hold has an answer; an index past
        // the end of the colour table counts as white.
        for (int i = 0; i < 256; ++i)
            table[i] = i < colours.size() ? BlackOrWhite(colours[i]) : kWhite;
        for (int y = 0; y < height; ++y) {
            const uchar* in = image.constScanLine(y);
            auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0; x < width; ++x)
                line[x] = table[in[x]];
        }
        return out;
    }
    // Everything else through Qt's conversion, a band at a time so that a
    // 16-bit picture never needs a whole second copy.
    constexpr int kBand = 64;
    for (int top = 0; top < height; top += kBand) {
        // The last band may be shorter: 150 rows go as 64, 64 and 22.
        const int rows = std::min(kBand, height - top);
        const QImage band = image.copy(0, top, width, rows).convertToFormat(QImage::Format_ARGB32);
        if (band.isNull())
            throw std::bad_alloc();
        for (int y = 0; y < rows; ++y)
            BinarizeLine(reinterpret_cast<const QRgb*>(band.constScanLine(y)),
                         reinterpret_cast<QRgb*>(out.scanLine(top + y)), width);
    }
    return out;
}

Picture Finish(QImage&& image, const QString& name, std::int64_t maxPixels, bool binarize)
{
    if (image.isNull())
        return Failure(name, Words::tr("it holds no picture data"));
    // The size is checked before Binarize, so a picture over the limit costs no second buffer.
    if (Exceeds(image.size(), maxPixels))
        return Failure(name, TooLarge(image.size(), maxPixels));
    if (!binarize)
        return std::move(image);
    return Binarize(std::move(image));
}

Picture PictureFromImage(const QImage& image, const QString& name, std::int64_t maxPixels)
{
    try {
        // This copy shares its pixels with the caller's image. Binarize detaches before it writes
        // in place, so the caller's image keeps its colours.
        return Finish(QImage(image), name, maxPixels);
    } catch (const std::bad_alloc&) {
        return Failure(name, Words::tr("there is not enough memory to hold it"));
    }
}

Result<> DrawPicture(Canvas& canvas, const QImage& binarized, std::int64_t maxPixels)
{
    const QRect area(kPictureOrigin, binarized.size());
    // QRect's right and bottom are the last pixels inside, hence the + 1. expandedTo takes the
    // larger of each side: were the origin (100, 50), a 1000 × 400 picture on an 800 × 600 canvas
    // would need 1100 × 600.
    const QSize memory = canvas.MemorySize().expandedTo(QSize(area.right() + 1, area.bottom() + 1));
    // Multiplied in 64 bits, since two int sides could overflow. A refusal returns before the
    // canvas is given the picture.
    if (std::int64_t(memory.width()) * memory.height() > maxPixels)
        return Result<>::Refused(Words::tr("A picture of %1 × %2 pixels beside this window would need a drawing of "
                                           "%3 × %4 pixels; Lunaqir holds drawings of up to %5 megapixels.")
                                     .arg(binarized.width())
                                     .arg(binarized.height())
                                     .arg(memory.width())
                                     .arg(memory.height())
                                     .arg(maxPixels / 1'000'000));
    canvas.SetPicture(kPictureOrigin, binarized);
    return {};
}

} // namespace lunaqir
