/*
 * Turns a file, encoded bytes, an image in memory or a drop or paste into a black-and-white
 * bitmap, or into a sentence that says why not. Encoded data from ReadPicture and PictureFromMime
 * goes through DecodePicture; that and PictureFromImage both end in Finish, which checks the size
 * and calls Binarize. A refusal is a Picture with a null image and a message, and running out of
 * memory while decoding or binarizing becomes one too. DrawPicture then puts a finished bitmap on
 * a canvas, if the drawing this needs stays within the pixel bound.
 */
#include "picture.h"

#include "canvas.h"
#include "image_memory.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QUrl>

#include <algorithm>
#include <new>

namespace lunaqir {

namespace {

constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kWhite = 0xFFFFFFFFu;
// A file this large is refused before it is read into memory.
constexpr qint64 kMaxFileBytes = qint64(1) << 30;

// IsBlackPixel without branches or multiplications, which SSE2 lacks for
// 32-bit lanes: alpha >= 128 is the top bit, and qGray < 128 is
// 11 r + 16 g + 5 b < 128 * 32.
inline QRgb BlackOrWhite(QRgb p)
{
    const unsigned r = (p >> 16) & 0xFFu, g = (p >> 8) & 0xFFu, b = p & 0xFFu;
    // The shifts add up to 11 r + 16 g + 5 b, weights that total 32. A grey of 127 gives 4064 and
    // counts as dark; one of 128 gives exactly 4096 and does not.
    const unsigned weighted = (r << 3) + (r << 1) + r + (g << 4) + (b << 2) + b;
    const unsigned black = (p >> 31) & unsigned(weighted < 4096);
    // 0u - black is all ones for 1 and zero for 0, so the exclusive or clears the three colour
    // bytes of white or leaves them, and alpha stays 0xFF either way.
    return kWhite ^ (0x00FFFFFFu & (0u - black));
}

// What the image readers say while decoding is for us, not for the terminal;
// some of it tells of damage the readers otherwise pass over.
class DecoderMessages {
public:
    // The handler is global to the process and Collect finds its object through current_, so only
    // one of these may be alive at a time.
    DecoderMessages() : previous_(qInstallMessageHandler(&Collect)) { current_ = this; }
    ~DecoderMessages()
    {
        qInstallMessageHandler(previous_);
        current_ = nullptr;
    }
    DecoderMessages(const DecoderMessages&) = delete;
    DecoderMessages& operator=(const DecoderMessages&) = delete;

    bool Heard(QLatin1StringView words) const { return heard_.contains(words, Qt::CaseInsensitive); }

private:
    // Debug, info and warning texts are kept, one to a line, and go no further; critical and fatal
    // ones still reach the handler that was installed before.
    static void Collect(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (current_ && (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg)) {
            current_->heard_ += text + u'\n';
            return;
        }
        if (current_ && current_->previous_)
            current_->previous_(type, context, text);
    }

    static inline DecoderMessages* current_ = nullptr;
    QtMessageHandler previous_;
    QString heard_;
};

// Put together byte by byte, so the offset needs no alignment and the host's byte order does not
// matter. The caller must have checked that four bytes exist at that offset.
quint32 Le32(const QByteArray& b, int at)
{
    const auto* u = reinterpret_cast<const uchar*>(b.constData()) + at;
    return quint32(u[0]) | quint32(u[1]) << 8 | quint32(u[2]) << 16 | quint32(u[3]) << 24;
}

// Qt's BMP reader fills what a cut-short file lacks and says nothing; an
// uncompressed bitmap's header tells how long it must be.
bool BmpCutShort(const QByteArray& b)
{
    // The fields read below end at byte 34. Shorter data, or a header of less than 40 bytes, is
    // not judged here and counts as whole.
    if (b.size() < 34 || !b.startsWith("BM") || Le32(b, 14) < 40)
        return false;
    const quint32 compression = Le32(b, 30);
    if (compression != 0 && compression != 3 && compression != 6)
        return false;
    const qint64 width = qint32(Le32(b, 18)), height = qint32(Le32(b, 22));
    const qint64 bits = std::min<qint64>(Le32(b, 28) & 0xFFFF, 64);
    // Rows are padded to whole 4-byte words: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
    // words, so 12 bytes. A negative height marks rows stored top down, hence the absolute value
    // below.
    const qint64 rowBytes = (std::abs(width) * bits + 31) / 32 * 4;
    return qint64(Le32(b, 10)) + rowBytes * std::abs(height) > b.size();
}

// Nor does its GIF reader: a whole file ends with the trailer ';'.
bool GifCutShort(const QByteArray& b)
{
    // Zero bytes after the trailer are passed over as padding; data that is empty or nothing but
    // zeros counts as cut short.
    qsizetype end = b.size();
    while (end > 0 && b[end - 1] == '\0')
        --end;
    return end == 0 || b[end - 1] != ';';
}

QString Quoted(const QString& text)
{
    return u'"' + text + u'"';
}

Picture Failure(const QString& name, const QString& reason)
{
    // Both values go in with one arg() call, so a %1 or %2 inside a file's name is left as it is.
    return {QImage(), QStringLiteral("Cannot open %1: %2.").arg(name, reason)};
}

QString TooLarge(QSize size, std::int64_t maxPixels)
{
    return QStringLiteral("it is %1 × %2 pixels; Lunaqir opens pictures of up to %3 megapixels")
        .arg(size.width())
        .arg(size.height())
        .arg(QString::number(double(maxPixels) / 1e6, 'g', 6));
}

QString NotAPicture()
{
    return QStringLiteral("it is not a picture in a format Lunaqir reads (%1)").arg(ReadableFormats());
}

// Multiplied in 64 bits: 65536 × 65536 is 2^32 and would not fit an int. A picture exactly at the
// bound passes.
bool Exceeds(QSize size, std::int64_t maxPixels)
{
    return std::int64_t(size.width()) * size.height() > maxPixels;
}

// Enough for 16-bit colour with alpha at the bound.
int AllocationLimitMB(std::int64_t maxPixels)
{
    // Eight bytes a pixel, rounded up to whole megabytes: 100 million pixels are 800,000,000 bytes
    // and give 763. The cap keeps the result within an int.
    return int(std::min<std::int64_t>((maxPixels * 8 + (1 << 20) - 1) >> 20, 1 << 30));
}

// Written for the vectorizer: a 4000 x 3000 picture is 12 million pixels.
void BinarizeLine(QRgb* line, int width)
{
    for (int x = 0; x < width; ++x)
        line[x] = BlackOrWhite(line[x]);
}

// The two buffers must not overlap, which __restrict promises the compiler; work in place goes
// through the overload above.
void BinarizeLine(const QRgb* __restrict in, QRgb* __restrict out, int width)
{
    for (int x = 0; x < width; ++x)
        out[x] = BlackOrWhite(in[x]);
}

// Premultiplied colours are scaled by their alpha and look darker than they are: a light grey of
// 200 at alpha 128 is stored as about 100 and would pass for black. The scaling is undone before
// the pixel is judged.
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
    for (const QByteArray& f : formats) {
        // Second names of one format.
        if ((f == "jpg" && formats.contains("jpeg")) || (f == "tif" && formats.contains("tiff"))
            || (f == "svgz" && formats.contains("svg")))
            continue;
        names += QString::fromLatin1(f).toUpper();
    }
    return names.join(QStringLiteral(", "));
}

// The format chooses the way: 32-bit images are rewritten where they lie, 8-bit grey and indexed
// ones are mapped straight into a new image, and the rest is converted in bands. A null image
// comes back null; std::bad_alloc is thrown when the new image or a band cannot be made.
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
        // Every pixel now has alpha 0xFF, so the same 32 bits are valid RGB32 and nothing needs
        // converting.
        image.reinterpretAsFormat(QImage::Format_RGB32);
        return image;
    default:
        break;
    }

    QImage out = NewImage(image.size(), QImage::Format_RGB32);
    if (out.isNull())
        throw std::bad_alloc();
    const int width = image.width(), height = image.height();
    // With red, green and blue equal, qGray is that same value, so the byte can be compared with
    // 128 directly.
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
        // Each colour is judged once rather than once a pixel. All 256 entries are filled, so an
        // index beyond the picture's own colour table finds white instead of reading past its end.
        QRgb table[256];
        const QList<QRgb> colours = image.colorTable();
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

namespace {

// The null check comes first, as a null image measures 0 × 0 and would pass the size check. The
// image is moved on, not copied, so that Binarize can work in place when nobody else shares it.
Picture Finish(QImage&& image, const QString& name, std::int64_t maxPixels)
{
    if (image.isNull())
        return Failure(name, QStringLiteral("it holds no picture data"));
    if (Exceeds(image.size(), maxPixels))
        return Failure(name, TooLarge(image.size(), maxPixels));
    try {
        return {Binarize(std::move(image)), {}};
    } catch (const std::bad_alloc&) {
        return Failure(name, QStringLiteral("there is not enough memory to hold it"));
    }
}

} // namespace

Picture PictureFromImage(const QImage& image, const QString& name, std::int64_t maxPixels)
{
    // The copy shares its pixels with the caller's image; Binarize detaches it before writing, so
    // the caller's image stays as it was.
    return Finish(QImage(image), name, maxPixels);
}

Picture DecodePicture(const QByteArray& bytes, const QString& name, std::int64_t maxPixels)
{
    if (bytes.isEmpty())
        return Failure(name, QStringLiteral("it is empty"));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // Installed before the reader is made, so that it hears what is said from the first look at
    // the data until the function returns.
    DecoderMessages messages;
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(AllocationLimitMB(maxPixels));

    const QByteArray format = reader.format();
    if (format.isEmpty())
        return Failure(name, NotAPicture());
    const QString kind = QString::fromLatin1(format).toUpper();
    // Some formats give no size before decoding, so an invalid one is no reason to refuse; Finish
    // measures the decoded image again.
    const QSize announced = reader.size();
    if (announced.isValid() && Exceeds(announced, maxPixels))
        return Failure(name, TooLarge(announced, maxPixels));

    // Left null for the other formats, and the reader then allocates an image of its own.
    QImage image;
    try {
        // The PNG and JPEG readers fill an image of the right size and format
        // in place, every pixel of it; this one is cheap to fault in. (The
        // GIF reader, for one, would take it for the frame before.)
        if ((format == "png" || format == "jpeg") && announced.isValid() && !announced.isEmpty()
            && reader.imageFormat() != QImage::Format_Invalid)
            image = NewImage(announced, reader.imageFormat());
        if (!reader.read(&image)) {
            // Asked again after the failure: a picture over the bound should be called too large,
            // not damaged.
            if (reader.size().isValid() && Exceeds(reader.size(), maxPixels))
                return Failure(name, TooLarge(reader.size(), maxPixels));
            if (reader.error() == QImageReader::UnsupportedFormatError)
                return Failure(name, NotAPicture());
            return Failure(name, QStringLiteral("the %1 data is damaged or cut short").arg(kind));
        }
    } catch (const std::bad_alloc&) {
        return Failure(name, QStringLiteral("there is not enough memory to hold it"));
    }
    if (image.isNull())
        return Failure(name, QStringLiteral("the %1 data is damaged or cut short").arg(kind));
    // libjpeg fills a cut-short JPEG with grey and only warns.
    if ((format == "jpeg" && messages.Heard(QLatin1StringView("premature end")))
        || (format == "bmp" && BmpCutShort(bytes)) || (format == "gif" && GifCutShort(bytes)))
        return Failure(name, QStringLiteral("the %1 data is cut short").arg(kind));
    return Finish(std::move(image), name, maxPixels);
}

Picture ReadPicture(const QString& path, std::int64_t maxPixels)
{
    const QString name = Quoted(QDir::toNativeSeparators(path));
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return Failure(name, QStringLiteral("there is no such file"));
    if (info.isDir())
        return Failure(name, QStringLiteral("it is a folder, not a picture"));
    if (!info.isFile())
        return Failure(name, QStringLiteral("it is not an ordinary file"));
    if (info.size() > kMaxFileBytes)
        return Failure(name, QStringLiteral("the file is larger than %1 MB").arg(kMaxFileBytes >> 20));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure(name, QStringLiteral("the file cannot be read (%1)").arg(file.errorString()));
    if (file.size() == 0)
        return Failure(name, QStringLiteral("the file is empty"));
    // Read whole into memory that is cheap to fault in, and decoded from there.
    const auto memory = NewMemory(std::size_t(file.size()));
    if (!memory)
        return Failure(name, QStringLiteral("there is not enough memory to read it"));
    // Fewer bytes may come than were asked for, if the file shrank meanwhile; only the bytes that
    // came are decoded.
    const qint64 got = file.read(reinterpret_cast<char*>(memory.get()), file.size());
    if (got < 0 || file.error() != QFileDevice::NoError)
        return Failure(name, QStringLiteral("the file cannot be read (%1)").arg(file.errorString()));
    if (got == 0)
        return Failure(name, QStringLiteral("the file is empty"));
    // fromRawData copies nothing, so `memory` has to stay alive until DecodePicture returns.
    return DecodePicture(QByteArray::fromRawData(reinterpret_cast<const char*>(memory.get()), qsizetype(got)), name,
                         maxPixels);
}

// Judged by what is offered, without fetching any data. A yes is no promise: a link to another
// computer passes here and is refused by PictureFromMime.
bool MayHoldPicture(const QMimeData* mime)
{
    if (!mime)
        return false;
    if (mime->hasImage() || mime->hasUrls())
        return true;
    const QStringList formats = mime->formats();
    return std::any_of(formats.begin(), formats.end(), [](const QString& f) { return f.startsWith(u"image/"); });
}

// Tried in this order: encoded bytes, an image object, the first URL that is a local file. Only
// when none of these applies is the answer that there is no picture.
Picture PictureFromMime(const QMimeData* mime, PictureSource source, std::int64_t maxPixels)
{
    const bool clipboard = source == PictureSource::Clipboard;
    const QString name = clipboard ? QStringLiteral("the picture on the clipboard") : QStringLiteral("the dropped picture");
    if (!mime || mime->formats().isEmpty())
        return {QImage(), clipboard ? QStringLiteral("The clipboard is empty.") : QStringLiteral("Nothing was dropped.")};

    // Encoded bytes go through the same checks as a file; PNG first, as it
    // loses nothing.
    QStringList formats = mime->formats();
    // Stable, so the other formats keep the order in which the source offered them.
    std::stable_partition(formats.begin(), formats.end(), [](const QString& f) { return f == u"image/png"; });
    const QList<QByteArray> readable = QImageReader::supportedMimeTypes();
    // The first readable format that yields bytes decides the result, even if they turn out
    // damaged; one that yields none is passed over for the next.
    for (const QString& f : formats)
        if (f.startsWith(u"image/") && readable.contains(f.toLatin1()))
            if (const QByteArray bytes = mime->data(f); !bytes.isEmpty())
                return DecodePicture(bytes, name, maxPixels);
    if (mime->hasImage())
        if (const QImage image = qvariant_cast<QImage>(mime->imageData()); !image.isNull())
            return PictureFromImage(image, name, maxPixels);
    if (mime->hasUrls()) {
        const QList<QUrl> urls = mime->urls();
        for (const QUrl& url : urls)
            if (url.isLocalFile())
                return ReadPicture(url.toLocalFile(), maxPixels);
        if (!urls.isEmpty())
            return Failure(Quoted(urls.first().toDisplayString()),
                           QStringLiteral("Lunaqir opens only pictures stored on this computer"));
    }
    return {QImage(), clipboard ? QStringLiteral("The clipboard holds no picture: copy an image or a picture file, "
                                                  "then paste again.")
                                : QStringLiteral("What was dropped is no picture: drop an image or a picture file.")};
}

QString DrawPicture(Canvas& canvas, const QImage& binarized, std::int64_t maxPixels)
{
    const QRect area(kPictureOrigin, binarized.size());
    // right() is the last column inside, hence the + 1: a picture of 4000 × 3000 at (10, 10) needs
    // at least 4010 × 3010. Memory that is already larger in a direction keeps its size there.
    const QSize memory = canvas.MemorySize().expandedTo(QSize(area.right() + 1, area.bottom() + 1));
    if (std::int64_t(memory.width()) * memory.height() > maxPixels)
        return QStringLiteral("A picture of %1 × %2 pixels beside this window would need a drawing of %3 × %4 pixels; "
                              "Lunaqir holds drawings of up to %5 megapixels.")
            .arg(binarized.width()).arg(binarized.height()).arg(memory.width()).arg(memory.height())
            .arg(maxPixels / 1'000'000);
    canvas.SetPicture(kPictureOrigin, binarized);
    // An empty string means the picture was drawn; a std::bad_alloc from SetPicture passes through
    // to the caller.
    return {};
}

} // namespace lunaqir
