// Pictures in: every format the readers take gives the same black and white
// picture, the rule's edges fall where it says, and whatever cannot be shown
// is refused with the file's name and the reason.
#include "platform/canvas.h"
#include "picture/bitmap.h"
#include "picture/picture.h"
#include "tests/pictures.h"

#include <QMimeData>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <cstring>
#include <random>

using namespace lunaqir;
using namespace lunaqir::test;

namespace {

// An image with no pixels passes, because the loops find nothing to object to, so a caller must
// check the size separately. The comparison takes in the alpha byte too, so a black pixel that is
// half transparent would fail.
bool OnlyBlackAndWhite(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != 0xFF000000u && image.pixel(x, y) != 0xFFFFFFFFu)
                return false;
    return true;
}

// Cells of 3 x 3 in a row, as ThresholdStrip() lays them out: '#' black,
// anything else white.
QImage Cells(const char* cells)
{
    // One character becomes three columns: character i fills columns 3i to 3i + 2, so "#.#.#.#."
    // gives an image of 24 x 3.
    const int n = int(std::strlen(cells));
    QImage image(3 * n, 3, QImage::Format_RGB32);
    for (int i = 0; i < n; ++i)
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                image.setPixel(3 * i + x, y, cells[i] == '#' ? 0xFF000000u : 0xFFFFFFFFu);
    return image;
}

// Pictures that are black and white already, as a reader gives them back.
QImage Rgb32(const QImage& image)
{
    // QImage equality is false when the formats differ, even if the pixels look the same, so an
    // expected picture must be brought to RGB32 before it is compared with a reader's result.
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Qt Test runs a slot ending in _data first, then its partner once for each row that slot added,
// and QFETCH picks the row's values by column name. The tests keep no state in the class, so they
// can run singly or in another order.
class PictureTest : public QObject {
    Q_OBJECT
private slots:
    // The rows sit on both sides of two cuts: a pixel is black when its grey is below 128 and its
    // alpha is at least 128. Moving either cut by one step makes a row fail.
    void ruleEdges_data()
    {
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<bool>("black");
        QTest::newRow("black") << qRgb(0, 0, 0) << true;
        QTest::newRow("grey 127") << qRgb(127, 127, 127) << true;
        QTest::newRow("grey 128") << qRgb(128, 128, 128) << false;
        // With the colour held at black, only alpha decides in this row and the next two: 128
        // still counts as black, while 127 and 0 come out white.
        QTest::newRow("alpha 128") << qRgba(0, 0, 0, 128) << true;
        QTest::newRow("alpha 127") << qRgba(0, 0, 0, 127) << false;
        QTest::newRow("transparent black") << qRgba(0, 0, 0, 0) << false;
        // Green weighs 16 of 32, so 16 x 255 = 4080, and 4080 / 32 is 127 in whole numbers: black
        // by a single step.
        QTest::newRow("pure green, grey 127") << qRgb(0, 255, 0) << true;
        QTest::newRow("pure red") << qRgb(255, 0, 0) << true;
        QTest::newRow("pure blue") << qRgb(0, 0, 255) << true;
        // Red and green together give 27 x 255 / 32 = 215, well on the white side, although each
        // of the two alone is black.
        QTest::newRow("yellow") << qRgb(255, 255, 0) << false;
        // qGray is (11 r + 16 g + 5 b) / 32: 4095 / 32 and 4096 / 32.
        QTest::newRow("weighted grey just under 128") << qRgb(0, 255, 3) << true;
        QTest::newRow("weighted grey 128") << qRgb(1, 255, 1) << false;
        QTest::newRow("white") << qRgb(255, 255, 255) << false;
    }
    void ruleEdges()
    {
        QFETCH(QRgb, colour);
        QFETCH(bool, black);
        QCOMPARE(IsBlackPixel(colour), black);
        // Each storage the readers give, the same answer.
        QImage argb(5, 1, QImage::Format_ARGB32);
        // This overload of fill() takes the raw pixel value, so the alpha of the row's colour is
        // stored as well. The rows with alpha below 255 are pure black, so the premultiplied copy
        // loses no colour that the rule would need.
        argb.fill(colour);
        const QImage formats[] = {argb, argb.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                                  argb.convertToFormat(QImage::Format_RGBA64),
                                  argb.convertToFormat(QImage::Format_RGBA8888)};
        for (const QImage& image : formats) {
            const QImage out = Binarize(image);
            QCOMPARE(out.format(), QImage::Format_RGB32);
            QCOMPARE(out.pixel(2, 0), black ? 0xFF000000u : 0xFFFFFFFFu);
        }
        // Grayscale8 has room for neither colour nor alpha, so only opaque greys can be put to it
        // unchanged.
        if (qAlpha(colour) == 255 && qRed(colour) == qGreen(colour) && qGreen(colour) == qBlue(colour)) {
            QImage grey(5, 1, QImage::Format_Grayscale8);
            // On an 8-bit image fill() uses the lowest 8 bits of the value, here the blue channel.
            // That equals the grey level because the condition above made the three channels
            // equal.
            grey.fill(colour);
            QCOMPARE(Binarize(grey).pixel(2, 0), black ? 0xFF000000u : 0xFFFFFFFFu);
        }
    }

    // Checks both sides of Qt's implicit sharing: a picture with a single holder is rewritten in
    // its own buffer, while one that shares its pixels is copied first, so the other holder sees
    // no change.
    void binarizesInPlaceOnlyWhatIsNotShared()
    {
        QImage picture = Ring().convertToFormat(QImage::Format_RGB32);
        const QImage kept = picture; // NOLINT(performance-unnecessary-copy-initialization): shares the pixels
        QImage alone = picture.copy();
        const uchar* bits = alone.constBits();
        // copy() made a separate buffer and the move leaves no second holder, so the same address
        // coming back proves the work was done in place. The picture is RGB32 already; a change of
        // format could call for a new buffer.
        QCOMPARE(Binarize(std::move(alone)).constBits(), bits);
        QVERIFY(Binarize(picture).constBits() != kept.constBits());
        QCOMPARE(kept, Ring().convertToFormat(QImage::Format_RGB32));
    }

    // Each row pairs encoded bytes with the picture they must decode to. The strip carries colours
    // and alpha and so puts the black and white rule to work; the ring is black and white from the
    // start, so grey and one-bit storage lose nothing of it.
    void everyFormatGivesTheSamePicture_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QImage>("expected");
        const QImage strip = ThresholdStrip();
        const QImage ring = Ring();
        const QImage ringBw = Rgb32(ring);
        const QImage stripBw = Cells("#.#.#.#.");
        QTest::newRow("PNG, colours and alpha") << Encoded(strip, "png") << stripBw;
        QTest::newRow("PNG, 16 bits") << Encoded(strip.convertToFormat(QImage::Format_RGBA64), "png") << stripBw;
        QTest::newRow("PNG, grey") << Encoded(ring.convertToFormat(QImage::Format_Grayscale8), "png") << ringBw;
        QTest::newRow("PNG, one bit") << Encoded(ring.convertToFormat(QImage::Format_Mono), "png") << ringBw;
        // ThresholdDither takes the nearest palette colour for each pixel. A diffusing dither
        // could scatter other colours through a flat cell and change which of its pixels are
        // black.
        QTest::newRow("PNG, palette") << Encoded(strip.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither),
                                                 "png")
                                      << stripBw;
        QTest::newRow("BMP") << Encoded(ring, "bmp") << ringBw;
        // BMP keeps no alpha: the half-transparent black and the invisible
        // blue are opaque there, and dark.
        QTest::newRow("BMP, colours") << Encoded(strip.convertToFormat(QImage::Format_RGB32), "bmp")
                                      << Cells("#.###.##");
        QTest::newRow("PBM") << Encoded(ring, "pbm") << ringBw;
        QTest::newRow("PGM") << Encoded(ring, "pgm") << ringBw;
        QTest::newRow("PPM") << Encoded(ring, "ppm") << ringBw;
        QTest::newRow("XPM") << Encoded(ring, "xpm") << ringBw;
        QTest::newRow("GIF, with transparency") << GifBytes(strip) << stripBw;
        // The sizes are multiples of 8, the side of a JPEG transform block. An edge inside such a
        // block would spread ripples to the pixels around it; the high quality keeps the remaining
        // error far from the cut at 128.
        QTest::newRow("JPEG, a block") << Encoded(Block(24, 16, 8), "jpeg", 95) << Block(24, 16, 8);
        QImage svg(20, 12, QImage::Format_RGB32);
        svg.fill(Qt::white);
        // The painter is a temporary, so it has finished with the image by the end of this
        // statement, before the image is copied into the row.
        QPainter(&svg).fillRect(3, 2, 10, 6, Qt::black);
        QTest::newRow("SVG") << SvgBytes(svg.size(), QRect(3, 2, 10, 6)) << svg;
        // TIFF and WebP come from optional Qt plugins. Without a writer there are no bytes to
        // decode, so the row is left out rather than failing.
        if (QImageWriter::supportedImageFormats().contains("tiff"))
            QTest::newRow("TIFF") << Encoded(strip, "tiff") << stripBw;
        if (QImageWriter::supportedImageFormats().contains("webp"))
            QTest::newRow("WebP, lossless") << Encoded(strip, "webp", 100) << stripBw;
    }
    void everyFormatGivesTheSamePicture()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QImage, expected);
        // An encoder that failed would hand over no bytes; stopping here keeps that from looking
        // like a fault in the reader.
        QVERIFY(!bytes.isEmpty());
        const Picture picture = DecodeInChild(bytes, QStringLiteral("test"));
        QVERIFY2(picture.ok(), qPrintable(picture.why()));
        QVERIFY(picture.why().isEmpty());
        QCOMPARE(picture.value().format(), QImage::Format_RGB32);
        QVERIFY(OnlyBlackAndWhite(picture.value()));
        // Sizes must agree before the loop below, which takes its ranges from the expected
        // picture: pixel() outside an image gives no usable value.
        QCOMPARE(picture.value().size(), expected.size());
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                QVERIFY2(picture.value().pixel(x, y) == expected.pixel(x, y),
                         qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
    }

    void badFilesAreNamedWithTheReason_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const QByteArray png = Encoded(Block(40, 30), "png");
        // A byte combined by exclusive or with a nonzero mask is sure to change, whatever it was.
        // The length stays the same, so this row tests damage apart from truncation; PNG chunks
        // carry checksums that reveal it.
        QByteArray damaged = png;
        damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 0x55);
        // A null array means that no file is written at all, whereas the empty but non-null array
        // in the next row gives a file of zero bytes. Swapping the two would swap the expected
        // reasons.
        QTest::newRow("missing") << "missing.png" << QByteArray() << "there is no such file";
        QTest::newRow("empty") << "empty.png" << QByteArray("") << "the file is empty";
        QTest::newRow("folder") << "folder" << QByteArray() << "it is a folder, not a picture";
        QTest::newRow("not an image") << "notes.png" << QByteArray("Freeman chain codes\n0 east, 2 north\n")
                                      << "it is not a picture in a format Lunaqir reads (";
        // The last 20 bytes are the 12-byte end chunk and 8 bytes of the chunk before it, so the
        // loss reaches past the end marker.
        QTest::newRow("truncated PNG") << "cut.png" << png.left(png.size() - 20)
                                       << "the PNG data is damaged or cut short";
        QTest::newRow("damaged PNG") << "damaged.png" << damaged << "the PNG data is damaged or cut short";
        const QByteArray jpeg = Encoded(Block(200, 100), "jpeg");
        QTest::newRow("truncated JPEG") << "cut.jpg" << jpeg.left(jpeg.size() / 2) << "the JPEG data is cut short";
        const QByteArray bmp = Encoded(Block(40, 30), "bmp");
        QTest::newRow("truncated BMP") << "cut.bmp" << bmp.left(bmp.size() / 2) << "the BMP data is cut short";
        const QByteArray gif = GifBytes(Block(40, 30));
        QTest::newRow("truncated GIF") << "cut.gif" << gif.left(gif.size() / 2) << "the GIF data is cut short";
        QTest::newRow("PNG claiming 50000 x 50000")
            << "huge.png" << PngClaiming(50000, 50000)
            << "it is 50000 × 50000 pixels; Lunaqir opens pictures of up to 100 megapixels";
        // The header claims 400 megapixels but two bytes of pixels follow. Expecting the size as
        // the reason means the bound must be applied before the shortage of data is reported.
        QTest::newRow("PBM claiming 20000 x 20000")
            << "huge.pbm" << QByteArray("P4\n20000 20000\n\xFF\xFF")
            << "it is 20000 × 20000 pixels; Lunaqir opens pictures of up to 100 megapixels";
        // 4000 x 4000 is 16 megapixels, within the bound, so this one passes the size check and
        // must be refused for its missing pixels instead.
        QTest::newRow("PNG claiming 4000 x 4000 with no pixels")
            << "hollow.png" << PngClaiming(4000, 4000) << "the PNG data is damaged or cut short";
    }
    void badFilesAreNamedWithTheReason()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath(file);
        // isNull() rather than isEmpty() keeps the missing file and the empty file apart: only the
        // null array skips the writing.
        if (file == u"folder")
            QVERIFY(QDir(dir.path()).mkdir(file));
        else if (!bytes.isNull())
            WriteFile(QDir(dir.path()), file, bytes);
        // What the readers say on the way is not the user's business.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        const Picture picture = ReadPicture(path);
        QVERIFY(!picture.ok());
        QVERIFY(!picture.ok());
        // The path is expected in the platform's own form, with backslashes on Windows. The row's
        // reason is then searched for as a part, since some messages go on after it, and the whole
        // must end as a sentence.
        QVERIFY2(picture.why().startsWith(QStringLiteral("Cannot open \"%1\": ").arg(QDir::toNativeSeparators(path))),
                 qPrintable(picture.why()));
        QVERIFY2(picture.why().contains(reason), qPrintable(picture.why()));
        QVERIFY(picture.why().endsWith(u'.'));
    }

    // A 24-bit row of 41 pixels is 123 bytes, and one more pads it to four:
    // a file short by less than all its rows' padding still lacks pixels.
    void aBmpShortByLessThanItsPadding_data()
    {
        // Ten rows hold ten padding bytes in all, but the file's end holds just one of them.
        // Dropping 9 bytes therefore takes one byte of padding and 8 of pixels, which a check that
        // allowed for the total padding would let through.
        QTest::addColumn<int>("dropped");
        QTest::newRow("whole") << 0;
        QTest::newRow("1 byte short") << 1;
        QTest::newRow("3 bytes short") << 3;
        QTest::newRow("9 bytes short, of 10 padding") << 9;
    }
    void aBmpShortByLessThanItsPadding()
    {
        QFETCH(int, dropped);
        const QImage picture = Block(37, 6); // 41 x 10
        const QByteArray bmp = Encoded(picture, "bmp");
        const auto le = [&bmp](int at) {
            // Each char goes through quint8 first: where char is signed, a byte of 0x80 or more
            // would otherwise widen with its high bits set and spoil the bytes above it.
            return quint32(quint8(bmp[at])) | quint32(quint8(bmp[at + 1])) << 8 | quint32(quint8(bmp[at + 2])) << 16
                   | quint32(quint8(bmp[at + 3])) << 24;
        };
        // These four checks pin down the encoder's layout: width, bits a pixel (a 16-bit field,
        // hence the mask), compression, and pixel data running to the very end of the file.
        // Without them the dropped bytes might not be pixel rows at all.
        QCOMPARE(le(18), 41u);
        QCOMPARE(le(28) & 0xFFFF, 24u);
        QCOMPARE(le(30), 0u); // no compression
        QCOMPARE(bmp.size(), qsizetype(le(10) + 10 * 124));
        QTemporaryDir dir;
        const Picture read = ReadPicture(WriteFile(QDir(dir.path()), QStringLiteral("a.bmp"), bmp.chopped(dropped)));
        if (dropped == 0) {
            QVERIFY2(read.ok(), qPrintable(read.why()));
            QCOMPARE(read.value(), Rgb32(picture)); // black and white already
        } else {
            QVERIFY(!read.ok());
            QVERIFY2(read.why().contains(u"the BMP data is cut short or damaged: pixels are missing (it says it is "
                                         u"41 × 10 pixels)."),
                     qPrintable(read.why()));
        }
    }

    void theBoundIsPixelsAndSaysSo_data()
    {
        // The bound is inclusive: a picture of 40 x 30 opens at 1200 pixels and is refused at
        // 1199.
        QTest::addColumn<qint64>("bound");
        QTest::addColumn<bool>("opens");
        QTest::newRow("one pixel over") << qint64(40 * 30 - 1) << false;
        QTest::newRow("exactly") << qint64(40 * 30) << true;
    }
    void theBoundIsPixelsAndSaysSo()
    {
        QFETCH(qint64, bound);
        QFETCH(bool, opens);
        // Block(36, 26) comes to 40 x 30 with its margins. Three formats take the same bound, so
        // it cannot hold for one reader alone.
        for (const char* format : {"png", "bmp", "jpeg"}) {
            const Picture picture =
                DecodeInChild(Encoded(Block(36, 26), format), QStringLiteral("the test picture"), bound);
            QCOMPARE(picture.ok(), opens);
            if (!opens)
                QCOMPARE(picture.why(),
                         QStringLiteral("Cannot open the test picture: it is 40 × 30 pixels; Lunaqir opens pictures of "
                                        "up to %1 megapixels.")
                             .arg(QString::number(bound / 1e6, 'g', 6)));
        }
    }

    void onePixelPictures()
    {
        // Both colours are tried, so a result that merely kept the fill of a fresh image would
        // fail for one of them.
        for (QRgb p : {0xFF000000u, 0xFFFFFFFFu}) {
            QImage dot(1, 1, QImage::Format_RGB32);
            dot.setPixel(0, 0, p);
            const Picture picture = DecodeInChild(Encoded(dot, "png"), QStringLiteral("dot"));
            QVERIFY(picture.ok());
            QCOMPARE(picture.value().size(), QSize(1, 1));
            QCOMPARE(picture.value().pixel(0, 0), p);
        }
    }

    // What is bounded is the whole drawing: the larger of surface and picture in each direction,
    // with the picture placed at (10, 10). Block() adds 4 to each side, so 1486 x 186 becomes 1490
    // x 190 and the drawing 1500 x 200, exactly 300 000 pixels.
    void drawingTooLargeBesideTheWindowIsRefused_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<bool>("drawn");
        // A 300 x 200 surface, and drawings of up to 300 000 pixels.
        QTest::newRow("fits") << QSize(900, 100) << true;
        QTest::newRow("exactly the bound") << QSize(1486, 186) << true; // a drawing of 1500 x 200
        QTest::newRow("one row past it") << QSize(1486, 187) << false;
        // The picture itself is just 2004 x 5, but the drawing keeps the surface's height: 2014 x
        // 200 = 402 800 pixels, past the bound. The tall one fails likewise at 300 x 2014.
        QTest::newRow("long and thin") << QSize(2000, 1) << false;
        QTest::newRow("tall and thin") << QSize(1, 2000) << false;
    }
    void drawingTooLargeBesideTheWindowIsRefused()
    {
        QFETCH(QSize, picture);
        QFETCH(bool, drawn);
        Canvas canvas(300, 200);
        // The surface starts out black so that a refusal which had already cleared it would show
        // in the comparison with the earlier image.
        canvas.FillRect(QRect(0, 0, 300, 200), clBlack);
        const QImage before = canvas.Image();
        const Result<> result = DrawPicture(canvas, Block(picture.width(), picture.height()), 300'000);
        QCOMPARE(result.ok(), drawn);
        if (!drawn) {
            QCOMPARE(canvas.Image(), before);
            QVERIFY2(result.why().contains(u"megapixels"), qPrintable(result.why()));
        }
    }

    void drawnLikeTextAtTenTen()
    {
        Canvas canvas(300, 200);
        canvas.SetExcluded(QRect(100, 20, 60, 40));
        canvas.FillRect(QRect(0, 0, 300, 200), clBlack); // an earlier drawing
        const QImage wide = Block(400, 50, 5); // wider than the client area
        DrawPicture(canvas, wide);
        // The picture is 410 x 60. From x = 10 it needs 420 columns, so the surface grows in
        // width, while its height of 200 already suffices.
        QCOMPARE(canvas.Image().size(), QSize(10 + 410, 200));
        for (int y = 0; y < canvas.Image().height(); ++y)
            for (int x = 0; x < canvas.Image().width(); ++x) {
                const bool inPicture = QRect(kPictureOrigin, wide.size()).contains(x, y);
                // White is wanted everywhere outside the picture, so this also proves that the
                // black drawn earlier was cleared, under the excluded rectangle as well.
                const QRgb want = inPicture ? wide.pixel(x - 10, y - 10) : 0xFFFFFFFFu;
                QVERIFY2(canvas.Image().pixel(x, y) == want, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
            }
        // Kept, but shown and read only inside the client area and off the panel.
        QCOMPARE(canvas.Pixel(20, 20), clBlack);
        // Column 110 lies inside the excluded rectangle and column 350 beyond the client width of
        // 300. Pixel() refuses both, while Image() still holds the picture's black at the second.
        QCOMPARE(canvas.Pixel(110, 30), CLR_INVALID);
        QCOMPARE(canvas.Pixel(350, 30), CLR_INVALID);
        QCOMPARE(canvas.Image().pixel(350, 30), 0xFF000000u);
    }

    void mimeTakesBytesThenImageThenFile()
    {
        QTemporaryDir dir;
        const QString ringFile = WriteFile(QDir(dir.path()), QStringLiteral("ring.png"), Encoded(Ring(), "png"));
        const QImage block = Block(6, 4);

        // The bytes hold the block and the file holds the ring, so the picture that comes back
        // tells which of the two was taken.
        QMimeData bytes; // bytes and a file: the bytes
        bytes.setData(QStringLiteral("image/png"), Encoded(block, "png"));
        bytes.setUrls({QUrl::fromLocalFile(ringFile)});
        QCOMPARE(PictureFromMime(&bytes, PictureSource::Clipboard).value(), block);

        QMimeData image; // an image object, as one program gives another
        image.setImageData(block);
        QCOMPARE(PictureFromMime(&image, PictureSource::Drop).value(), block);

        QMimeData file;
        file.setUrls({QUrl::fromLocalFile(ringFile)});
        // The path is there as text too, and must not keep the file itself from being read.
        file.setText(ringFile);
        QCOMPARE(PictureFromMime(&file, PictureSource::Clipboard).value(), Rgb32(Ring()));
    }

    void mimeWithoutPicture_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("error");
        // The enum travels through the table as int and is turned back where PictureFromMime() is
        // called.
        const int clipboard = int(PictureSource::Clipboard), drop = int(PictureSource::Drop);
        QTest::newRow("empty clipboard") << 0 << clipboard << "The clipboard is empty.";
        QTest::newRow("text on the clipboard")
            << 1 << clipboard << "The clipboard holds no picture: copy an image or a picture file, then paste again.";
        QTest::newRow("text dropped") << 1 << drop
                                      << "What was dropped is no picture: drop an image or a picture file.";
        QTest::newRow("a web address")
            << 2 << clipboard
            << "Cannot open \"https://example.org/ring.png\": Lunaqir opens only pictures stored on this computer.";
        QTest::newRow("damaged bytes") << 3 << drop
                                       << "Cannot open the dropped picture: the PNG data is damaged or cut short.";
        QTest::newRow("a file that is no picture") << 4 << clipboard << "it is not a picture in a format Lunaqir reads";
    }
    void mimeWithoutPicture()
    {
        QFETCH(int, kind);
        QFETCH(int, source);
        QFETCH(QString, error);
        QTemporaryDir dir;
        QMimeData mime;
        if (kind == 1)
            mime.setText(QStringLiteral("H"));
        if (kind == 2)
            mime.setUrls({QUrl(QStringLiteral("https://example.org/ring.png"))});
        // 60 bytes keep the PNG signature and header, 33 bytes together, so the data is still
        // recognised as PNG and the complaint is about damage, not an unknown format.
        if (kind == 3)
            mime.setData(QStringLiteral("image/png"), Encoded(Ring(), "png").left(60));
        if (kind == 4)
            mime.setUrls({QUrl::fromLocalFile(WriteFile(QDir(dir.path()), QStringLiteral("a.txt"), "text"))});
        const Picture picture = PictureFromMime(&mime, PictureSource(source));
        QVERIFY(!picture.ok());
        QVERIFY2(picture.why().contains(error), qPrintable(picture.why()));
        // MayHoldPicture() answers for the kind of content, not for its success: it says yes to
        // the web address, the damaged bytes and the text file, although reading each of them
        // fails.
        QCOMPARE(MayHoldPicture(&mime), kind > 1);
    }

    // What the reading child hands back, pixel for pixel, at widths either
    // side of a byte.
    void bitmapRoundTrip_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("rowBytes");
        // The byte counts are written out rather than computed, so the formula is not tested
        // against itself. A row takes width / 8 rounded up, with no padding to four bytes: 41
        // pixels need 6 bytes, 65 need 9.
        const std::pair<int, int> widths[] = {{1, 1},  {7, 1},  {8, 1},  {9, 2},  {15, 2}, {16, 2},
                                              {17, 3}, {41, 6}, {63, 8}, {64, 8}, {65, 9}};
        for (const auto& [width, rowBytes] : widths)
            QTest::addRow("%d wide", width) << width << rowBytes;
    }
    void bitmapRoundTrip()
    {
        QFETCH(int, width);
        QFETCH(int, rowBytes);
        QCOMPARE(PackedRowBytes(width), rowBytes);
        // Seeding with the width gives the same pixels on each run, so a failure can be repeated.
        std::mt19937 random{quint32(width)};
        for (int height : {1, 3, 29}) {
            QImage picture(width, height, QImage::Format_RGB32);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    picture.setPixel(x, y, random() & 1 ? 0xFF000000u : 0xFFFFFFFFu);
            QByteArray bits(qsizetype(rowBytes) * height, '\x5A'); // a byte left unwritten shows
            for (int y = 0; y < height; ++y)
                PackRow(reinterpret_cast<const QRgb*>(picture.constScanLine(y)), width,
                        reinterpret_cast<uchar*>(bits.data()) + qsizetype(y) * rowBytes);
            const QImage back = Unpacked(bits, width, height);
            QCOMPARE(back.format(), QImage::Format_RGB32);
            QCOMPARE(back.size(), picture.size());
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    QVERIFY2(back.pixel(x, y) == picture.pixel(x, y),
                             qPrintable(QStringLiteral("(%1, %2) of %3 x %4").arg(x).arg(y).arg(width).arg(height)));
        }
    }

    // The order the two ends agree on: the high bit first, 1 for black.
    void bitmapBitOrder()
    {
        // Nine pixels give 1000 0001 and 1000 0000, with the unused low bits zero. The round trip
        // cannot check this order, since two ends that were both reversed would still agree.
        // Binarize() also supplies the RGB32 rows that the cast below relies on.
        const QImage row = Binarize(PictureFromArt({"#......##"}));
        uchar packed[2] = {};
        PackRow(reinterpret_cast<const QRgb*>(row.constScanLine(0)), row.width(), packed);
        QCOMPARE(packed[0], uchar(0x81));
        QCOMPARE(packed[1], uchar(0x80));
    }
};

// Supplies main(). The .moc include that follows is needed because a class with Q_OBJECT is
// defined in this .cpp and not in a header.
QTEST_MAIN(PictureTest)
#include "test_picture.moc"
