#include "picture/decode.h"

#include "platform/image_memory.h"
#include "picture/picture_words.h"
#include "platform/words.h"

#include <QBuffer>
#include <QImageReader>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <zlib.h>

#include <algorithm>
#include <new>

namespace lunaqir {

namespace {

// What the image readers say while decoding is for us, not for the terminal;
// some of it tells of damage the readers otherwise pass over.
class DecoderMessages {
public:
    DecoderMessages() : previous_(qInstallMessageHandler(&Collect)) { current_ = this; }
    ~DecoderMessages()
    {
        qInstallMessageHandler(previous_);
        current_ = nullptr;
    }
    DecoderMessages(const DecoderMessages&) = delete;
    DecoderMessages& operator=(const DecoderMessages&) = delete;

    // Words of missing pixel data, as the readers put it; "extraneous bytes"
    // and a wrong colour profile leave the picture whole.
    bool HeardDamage() const
    {
        static const QRegularExpression damage(
            QStringLiteral("premature end|truncat|bad image data|incomplete|unexpected end|too short|not enough "
                           "(image )?data|corrupt jpeg data: premature"),
            QRegularExpression::CaseInsensitiveOption);
        return heard_.contains(damage);
    }

private:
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

// Bytes of `device` from `at`, up to `length`; the device is left at its start.
QByteArray Peek(QIODevice& device, qint64 at, qint64 length)
{
    QByteArray bytes;
    if (device.seek(at)) // never more than there is: read() sets aside all it may be asked for
        bytes = device.read(std::max<qint64>(0, std::min(length, device.size() - at)));
    device.seek(0);
    return bytes;
}

quint32 Le32(const QByteArray& b, int at)
{
    if (b.size() < at + 4)
        return 0;
    const auto* u = reinterpret_cast<const uchar*>(b.constData()) + at;
    return quint32(u[0]) | quint32(u[1]) << 8 | quint32(u[2]) << 16 | quint32(u[3]) << 24;
}

// Qt's BMP reader fills what a cut-short file lacks and says nothing; an
// uncompressed bitmap's header tells how long it must be. A run-length
// encoded one must end with its end-of-bitmap mark.
bool BmpDamaged(QIODevice& device)
{
    const QByteArray b = Peek(device, 0, 54);
    if (b.size() < 34 || !b.startsWith("BM") || Le32(b, 14) < 40)
        return false;
    const quint32 compression = Le32(b, 30);
    const qint64 width = qint32(Le32(b, 18)), height = qint32(Le32(b, 22));
    const qint64 bits = std::min<qint64>(Le32(b, 28) & 0xFFFF, 64);
    const qint64 offset = Le32(b, 10);
    if (compression == 0 || compression == 3 || compression == 6) {
        const qint64 rowBytes = (std::abs(width) * bits + 31) / 32 * 4;
        return offset + rowBytes * std::abs(height) > device.size();
    }
    if (compression != 1 && compression != 2)
        return false;
    // RLE8 or RLE4: pairs (count, value); count 0 marks end of line (0), end
    // of bitmap (1), a move (2, dx, dy) or that many literal pixels, padded
    // to an even number of bytes.
    const QByteArray data = Peek(device, offset, device.size() - offset);
    const int perByte = compression == 1 ? 1 : 2;
    qsizetype at = 0;
    qint64 rows = 0;
    while (at + 1 < data.size()) {
        const auto count = uchar(data[at]), value = uchar(data[at + 1]);
        at += 2;
        if (count != 0)
            continue;
        if (value == 1)
            return false;
        if (value == 0) {
            if (++rows > std::abs(height))
                return true;
        } else if (value == 2) {
            at += 2;
        } else {
            const qsizetype literal = (value + perByte - 1) / perByte;
            at += literal + (literal & 1);
        }
    }
    return true; // no end-of-bitmap mark: the data stops short
}

// A TGA 2.0 file ends with its signature. Qt's content check has none for
// TGA, and the icon reader takes a TGA header for its own.
bool TgaByFooter(QIODevice& device)
{
    static const QByteArray signature("TRUEVISION-XFILE.\0", 18);
    return device.size() >= signature.size()
           && Peek(device, device.size() - signature.size(), signature.size()) == signature;
}

// Qt's TGA reader gives no size for a header that claims more pixels than
// the file holds; the size claimed still decides whether it is too large.
QSize TgaClaimedSize(QIODevice& device)
{
    const QByteArray header = Peek(device, 0, 18);
    if (header.size() < 18)
        return QSize();
    const auto* u = reinterpret_cast<const uchar*>(header.constData());
    return QSize(u[12] | u[13] << 8, u[14] | u[15] << 8);
}

// Nor does its GIF reader: a whole file ends with the trailer ';'.
bool GifCutShort(QIODevice& device)
{
    const qint64 size = device.size();
    const QByteArray tail = Peek(device, std::max<qint64>(0, size - 4096), 4096);
    qsizetype end = tail.size();
    while (end > 0 && tail[end - 1] == '\0')
        --end;
    return end == 0 || tail[end - 1] != ';';
}

// Nor its XBM reader: the header's size wants ((width + 7) / 8) × height bytes.
bool XbmCutShort(QIODevice& device)
{
    const QByteArray text = Peek(device, 0, qint64(64) << 20);
    static const QRegularExpression width(QStringLiteral("#define\\s+\\S*_width\\s+(\\d+)"));
    static const QRegularExpression height(QStringLiteral("#define\\s+\\S*_height\\s+(\\d+)"));
    const QString s = QString::fromLatin1(text);
    const auto w = width.match(s), h = height.match(s);
    if (!w.hasMatch() || !h.hasMatch())
        return false;
    const qint64 want = (w.captured(1).toLongLong() + 7) / 8 * h.captured(1).toLongLong();
    const qsizetype body = s.indexOf(u'{');
    return body < 0 || s.mid(body).count(QStringLiteral("0x"), Qt::CaseInsensitive) < want;
}

// Qt's SVG renderer loads the files an <image> names itself: a picture from
// anywhere could show a file of this computer, or wait on a pipe for ever.
// Only pictures carried inside the SVG, as data: addresses, are let through.
constexpr qint64 kMaxSvgText = qint64(128) << 20;

Result<QByteArray> SvgText(QIODevice& device)
{
    const QByteArray raw = Peek(device, 0, kMaxSvgText + 1);
    if (raw.size() > kMaxSvgText)
        return Result<QByteArray>::Refused(Words::tr("the SVG is larger than %1 MB").arg(kMaxSvgText >> 20));
    if (!raw.startsWith("\x1f\x8b"))
        return raw;
    // .svgz: unpacked here, within the same bound, to be read through. The
    // trailer tells the size unpacked; it may lie, so the unpacking counts too.
    const auto* tail = reinterpret_cast<const uchar*>(raw.constData()) + raw.size() - 4;
    const qint64 told = raw.size() >= 18 ? qint64(tail[0] | tail[1] << 8 | tail[2] << 16 | quint32(tail[3]) << 24) : 0;
    if (told > kMaxSvgText)
        return Result<QByteArray>::Refused(
            Words::tr("the SVG is larger than %1 MB once unpacked").arg(kMaxSvgText >> 20));
    z_stream z{};
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK)
        return Result<QByteArray>::Refused(Words::tr("the SVGZ data cannot be unpacked"));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.constData()));
    z.avail_in = uInt(raw.size());
    QByteArray out;
    out.reserve(qsizetype(told) + (qsizetype(1) << 20));
    int status = Z_OK;
    while (status == Z_OK) {
        const qsizetype had = out.size();
        if (had > kMaxSvgText) {
            inflateEnd(&z);
            return Result<QByteArray>::Refused(
                Words::tr("the SVG is larger than %1 MB once unpacked").arg(kMaxSvgText >> 20));
        }
        out.resize(had + (qsizetype(1) << 20));
        z.next_out = reinterpret_cast<Bytef*>(out.data() + had);
        z.avail_out = uInt(1) << 20;
        status = inflate(&z, Z_NO_FLUSH);
        out.resize(out.size() - z.avail_out);
    }
    inflateEnd(&z);
    if (status != Z_STREAM_END)
        return Result<QByteArray>::Refused(Words::tr("the SVGZ data is damaged or cut short"));
    return out;
}

Result<> OnlyItsOwnPictures(QIODevice& device)
{
    const Result<QByteArray> text = SvgText(device);
    if (!text.ok())
        return Result<>::Refused(text.why());
    QXmlStreamReader xml(text.value());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("image"))
            continue;
        for (const QXmlStreamAttribute& a : xml.attributes()) {
            if (a.name() != QLatin1String("href"))
                continue;
            const QString href = a.value().trimmed().toString();
            if (!href.startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
                return Result<>::Refused(
                    Words::tr("its <image> refers to \"%1\"; Lunaqir shows only what an SVG holds itself")
                        .arg(href.left(200)));
        }
    }
    return {};
}

// Enough for 16-bit colour with alpha at the bound.
int AllocationLimitMB(std::int64_t maxPixels)
{
    return int(std::min<std::int64_t>((maxPixels * 8 + (1 << 20) - 1) >> 20, 1 << 30));
}

// An image the reader may fill in place, zero where it writes nothing: the
// picture never shows memory the decoder left alone. No room for the size
// and format the reader announced is a lack of memory, not damage: the
// reader would only fail to make the same image itself.
QImage Prefilled(QSize size, QImage::Format format)
{
    if (!size.isValid() || size.isEmpty() || format == QImage::Format_Invalid)
        return QImage();
    QImage image = NewZeroedImage(size, format);
    if (image.isNull())
        throw std::bad_alloc();
    return image;
}

// tooLarge: refused for its size alone, which holds whatever the format
Picture DecodeAs(QIODevice& device, const QByteArray& format, const QString& name, std::int64_t maxPixels,
                 bool& tooLarge, bool binarize)
{
    const QString kind = QString::fromLatin1(format).toUpper();
    if (format == "svg" || format == "svgz")
        if (const Result<> own = OnlyItsOwnPictures(device); !own.ok())
            return Failure(name, own.why());
    device.seek(0);
    DecoderMessages messages;
    QImageReader reader(&device, format);
    reader.setAutoDetectImageFormat(false); // this format or none: the checks below are its own
    reader.setAutoTransform(true);
    reader.setAllocationLimit(AllocationLimitMB(maxPixels));
    const QSize announced = reader.size();
    const QSize claimed = announced.isValid() || format != "tga" ? announced : TgaClaimedSize(device);
    tooLarge = claimed.isValid() && Exceeds(claimed, maxPixels);
    if (tooLarge)
        return Failure(name, TooLarge(claimed, maxPixels));
    const QString says =
        announced.isValid() && !announced.isEmpty()
            ? Words::tr(" (it says it is %1 × %2 pixels)").arg(announced.width()).arg(announced.height())
            : QString();
    // Readers that fill an image of the right size and format take this one
    // (the PNG, JPEG, BMP and TIFF readers do); the others make their own.
    QImage image = Prefilled(announced, reader.imageFormat());
    if (!reader.read(&image)) {
        tooLarge = reader.size().isValid() && Exceeds(reader.size(), maxPixels);
        if (tooLarge)
            return Failure(name, TooLarge(reader.size(), maxPixels));
        if (reader.error() == QImageReader::UnsupportedFormatError)
            return Failure(name, NotAPicture());
        return Failure(name, Words::tr("the %1 data is damaged or cut short%2").arg(kind, says));
    }
    if (image.isNull())
        return Failure(name, Words::tr("the %1 data is damaged or cut short%2").arg(kind, says));
    if (messages.HeardDamage() || (format == "bmp" && BmpDamaged(device)) || (format == "gif" && GifCutShort(device))
        || (format == "xbm" && XbmCutShort(device)))
        return Failure(name, Words::tr("the %1 data is cut short or damaged: pixels are missing%2").arg(kind, says));
    return Finish(std::move(image), name, maxPixels, binarize);
}

} // namespace

Picture DecodeHere(QIODevice& device, const QString& name, const QByteArray& suffix, std::int64_t maxPixels,
                   bool binarize)
{
    if (device.size() == 0 && device.atEnd())
        return Failure(name, Words::tr("it is empty"));
    // The content says what it is; the name only where the content is no
    // known format, or what it seems to be fails and the name says otherwise
    // (a TGA 1.0 file, with no footer, looks like an icon to the icon reader).
    const QList<QByteArray> readable = QImageReader::supportedImageFormats();
    const QByteArray byContent =
        readable.contains("tga") && TgaByFooter(device) ? QByteArray("tga") : QImageReader::imageFormat(&device);
    device.seek(0);
    const QByteArray byName = suffix.toLower();
    QList<QByteArray> formats;
    if (!byContent.isEmpty())
        formats += byContent;
    if (readable.contains(byName) && byName != byContent && !(byName == "jpg" && byContent == "jpeg")
        && !(byName == "tif" && byContent == "tiff"))
        formats += byName;
    if (formats.isEmpty())
        return Failure(name, NotAPicture());
    Picture first = Picture::Refused({});
    bool firstTooLarge = false;
    for (const QByteArray& format : formats) {
        bool tooLarge = false;
        Picture picture = DecodeAs(device, format, name, maxPixels, tooLarge, binarize);
        if (picture.ok())
            return picture;
        // A reader that refused the size it read in the header knew the
        // format better than one that found the data damaged.
        if (first.why().isEmpty() || (tooLarge && !firstTooLarge)) {
            first = std::move(picture);
            firstTooLarge = tooLarge;
        }
    }
    // Content no reader knows, and not what its name says either.
    if (byContent.isEmpty() && !firstTooLarge)
        return Failure(name, NotAPicture());
    return first;
}

Picture DecodeHere(const QByteArray& bytes, const QString& name, const QByteArray& suffix, std::int64_t maxPixels,
                   bool binarize)
{
    if (bytes.isEmpty())
        return Failure(name, Words::tr("it is empty"));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return DecodeHere(buffer, name, suffix, maxPixels, binarize);
}

} // namespace lunaqir
