#pragma once
// Small pictures for tests, and the files a user might bring: whole ones in
// every format, and cut-short, damaged and boastful ones.
#include "trace/boundary_tracer.h"
#include "platform/canvas.h"
#include "picture/picture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QStringList>

#include <array>

namespace lunaqir::test {

// Drawn from rows of text: '#' black, '.' white, 'o' transparent.
inline QImage PictureFromArt(const QStringList& art)
{
    int width = 0;
    for (const QString& row : art)
        width = std::max<int>(width, int(row.size()));
    QImage image(width, int(art.size()), QImage::Format_ARGB32);
    image.fill(0xFFFFFFFFu);
    for (int y = 0; y < art.size(); ++y)
        for (int x = 0; x < art[y].size(); ++x)
            image.setPixel(x, y, art[y][x] == u'#' ? 0xFF000000u : art[y][x] == u'o' ? 0x00000000u : 0xFFFFFFFFu);
    return image;
}
// Rows written as literals in place.
inline QImage PictureFromArt(std::initializer_list<const char*> art)
{
    QStringList rows;
    for (const char* row : art)
        rows += QString::fromUtf8(row);
    return PictureFromArt(rows);
}

// A square ring 9 wide with a 3 x 3 hole.
inline QImage Ring()
{
    return PictureFromArt({
        "...........",
        ".#########.",
        ".#########.",
        ".#########.",
        ".###...###.",
        ".###...###.",
        ".###...###.",
        ".#########.",
        ".#########.",
        ".#########.",
        "...........",
    });
}

inline QImage Block(int width, int height, int margin = 2)
{
    QImage image(width + 2 * margin, height + 2 * margin, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter(&image).fillRect(margin, margin, width, height, Qt::black);
    return image;
}

// One pixel wide, so its pixels meet only at corners: no heading anywhere.
inline QImage ThinDiagonal(int length = 8)
{
    QImage image(length + 2, length + 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int i = 0; i < length; ++i)
        image.setPixel(1 + i, 1 + i, 0xFF000000u);
    return image;
}

// Two pixels wide: a staircase with an outline to follow.
inline QImage ThickDiagonal(int length = 8)
{
    QImage image(length + 3, length + 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int i = 0; i < length; ++i) {
        image.setPixel(1 + i, 1 + i, 0xFF000000u);
        image.setPixel(2 + i, 1 + i, 0xFF000000u);
    }
    return image;
}

// Eight colours and alphas either side of the line, in a row: black,
// white, black, ... as the rule says. Each cell is 3 x 3 so its middle
// pixel has a whole neighbourhood.
inline QImage ThresholdStrip()
{
    const QRgb cells[] = {
        qRgba(127, 127, 127, 255), qRgba(128, 128, 128, 255), // grey 127 | 128
        qRgba(0, 0, 0, 128),       qRgba(0, 0, 0, 127), // half opaque | just under
        qRgba(0, 255, 0, 255),     qRgba(255, 255, 0, 255), // green (grey 127) | yellow
        qRgba(255, 0, 0, 200),     qRgba(0, 0, 255, 0), // red | invisible blue
    };
    QImage image(3 * 8, 3, QImage::Format_ARGB32);
    for (int i = 0; i < 8; ++i)
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                image.setPixel(3 * i + x, y, cells[i]);
    return image;
}

inline QByteArray Encoded(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

// Qt writes no GIF. This one has two colours and a transparent third; a
// clear code after every two pixels keeps each code 3 bits wide.
inline QByteArray GifBytes(const QImage& image)
{
    QByteArray g("GIF89a");
    auto le16 = [&g](int v) {
        g += char(v & 0xFF);
        g += char(v >> 8);
    };
    le16(image.width());
    le16(image.height());
    g += char(0x81); // global table of 4 colours
    g += '\0';
    g += '\0';
    g += QByteArray::fromHex("000000"
                             "FFFFFF"
                             "808080"
                             "808080");
    g += QByteArray::fromHex("21F904"
                             "01"
                             "0000"
                             "02"
                             "00"); // index 2 is transparent
    g += char(0x2C);
    le16(0);
    le16(0);
    le16(image.width());
    le16(image.height());
    g += '\0';
    g += char(2); // minimum code size

    QByteArray data;
    quint32 acc = 0;
    int bits = 0;
    auto put = [&](int code) {
        acc |= quint32(code) << bits;
        bits += 3;
        while (bits >= 8) {
            data += char(acc & 0xFF);
            acc >>= 8;
            bits -= 8;
        }
    };
    int run = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (run++ % 2 == 0)
                put(4); // clear
            const QRgb p = image.pixel(x, y);
            put(qAlpha(p) < 128 ? 2 : IsBlackPixel(p) ? 0 : 1);
        }
    put(5); // end
    if (bits > 0)
        data += char(acc & 0xFF);
    for (qsizetype i = 0; i < data.size(); i += 255) {
        const QByteArray block = data.mid(i, 255);
        g += char(block.size());
        g += block;
    }
    g += '\0';
    g += ';';
    return g;
}

inline QByteArray SvgBytes(QSize size, const QRect& blackRect)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">"
                          "<rect x=\"%3\" y=\"%4\" width=\"%5\" height=\"%6\" fill=\"black\"/></svg>")
        .arg(size.width())
        .arg(size.height())
        .arg(blackRect.x())
        .arg(blackRect.y())
        .arg(blackRect.width())
        .arg(blackRect.height())
        .toUtf8();
}

inline quint32 Crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline QByteArray Be32(quint32 v)
{
    const char bytes[] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return QByteArray(bytes, 4);
}

inline QByteArray PngChunk(const char* type, const QByteArray& body)
{
    const QByteArray typed = QByteArray(type) + body;
    return Be32(quint32(body.size())) + typed + Be32(Crc32(typed));
}

// A well-formed PNG header that claims `width` x `height`, with no pixels behind it.
inline QByteArray PngClaiming(quint32 width, quint32 height)
{
    return QByteArray::fromHex("89504E470D0A1A0A")
           + PngChunk("IHDR", Be32(width) + Be32(height) + QByteArray::fromHex("0100000000"))
           + PngChunk("IDAT", qCompress(QByteArray(64, '\0')).mid(4)) + PngChunk("IEND", {});
}

inline QString WriteFile(const QDir& dir, const QString& name, const QByteArray& bytes)
{
    QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// What `lunaqir trace` finds: the picture on a surface of its own size.
inline Outline TraceAlone(const QImage& binarized, QPoint from, std::int64_t limit = kChainCapacity)
{
    Canvas canvas(binarized.width(), binarized.height());
    canvas.DrawImage(QPoint(0, 0), binarized);
    return FollowOutline(canvas, from, limit);
}

} // namespace lunaqir::test
