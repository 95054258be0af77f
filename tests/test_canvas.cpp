#include "platform/canvas.h"
#include "platform/font.h"

#include <QPainter>
#include <QRegion>
#include <QtTest>

#include <memory>

using namespace lunaqir;
using namespace Qt::StringLiterals;

namespace {

QRect InkedBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == 0)
                box |= QRect(x, y, 1, 1);
    return box;
}

Font MakeFont(const QString& name, int pixels, bool bold = false)
{
    Font f;
    f.Name = name;
    f.PixelHeight = pixels;
    f.Bold = bold;
    return f;
}

} // namespace

class CanvasTest : public QObject {
    Q_OBJECT
private slots:
    void colours()
    {
        Canvas c(4, 4);
        c.SetPixel(1, 1, clRed);
        c.SetPixel(2, 1, clBlue);
        QCOMPARE(c.Pixel(1, 1), clRed);
        QCOMPARE(c.Image().pixel(1, 1), qRgb(255, 0, 0));
        QCOMPARE(c.Image().pixel(2, 1), qRgb(0, 0, 255));
        QCOMPARE(c.Pixel(0, 0), clWhite);
        for (QPoint outside : {QPoint(-1, 0), QPoint(0, -1), QPoint(4, 0), QPoint(0, 4)})
            QCOMPARE(c.Pixel(outside.x(), outside.y()), CLR_INVALID);
    }

    void lineLeavesItsEndUnpainted_data()
    {
        QTest::addColumn<QPoint>("to");
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (dx || dy)
                    QTest::addRow("%d,%d", dx, dy) << QPoint(10 + 3 * dx, 10 + 3 * dy);
    }
    void lineLeavesItsEndUnpainted()
    {
        QFETCH(QPoint, to);
        Canvas c(20, 20);
        c.MoveTo(10, 10);
        c.LineTo(to.x(), to.y());
        QCOMPARE(c.PenPos(), to);
        const QPoint step((to.x() - 10) / 3, (to.y() - 10) / 3);
        int black = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                black += c.Pixel(x, y) == clBlack;
        QCOMPARE(black, 3);
        for (int t = 0; t < 3; ++t)
            QCOMPARE(c.Pixel(10 + t * step.x(), 10 + t * step.y()), clBlack);
        QCOMPARE(c.Pixel(to.x(), to.y()), clWhite);
    }

    void slantedLineIsConnectedAndOpenEnded_data()
    {
        QTest::addColumn<QPoint>("to");
        QTest::newRow("shallow") << QPoint(17, 13);
        QTest::newRow("steep backwards") << QPoint(8, 2);
    }
    void slantedLineIsConnectedAndOpenEnded()
    {
        QFETCH(QPoint, to);
        Canvas c(20, 20);
        c.MoveTo(10, 10);
        c.LineTo(to.x(), to.y());
        const int n = std::max(std::abs(to.x() - 10), std::abs(to.y() - 10));
        int black = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                black += c.Pixel(x, y) == clBlack;
        QCOMPARE(black, n); // one pixel per step of the longer axis
        QCOMPARE(c.Pixel(10, 10), clBlack);
        QCOMPARE(c.Pixel(to.x(), to.y()), clWhite);
    }

    void panelHidesButKeepsTheDrawing()
    {
        Canvas c(40, 40);
        c.SetExcluded(QRect(10, 10, 10, 10));
        c.FillRect(QRect(0, 0, 40, 40), clRed);
        c.SetFont(MakeFont(u"Arial"_s, 30));
        c.TextOut(5, 5, QStringLiteral("HH"));
        c.MoveTo(0, 15);
        c.LineTo(39, 15);
        c.SetPixel(12, 12, clBlue);
        c.FillRect(QRect(30, 30, 5, 5), clBlack);
        c.CopyRect(QRect(13, 13, 5, 5), QRect(30, 30, 5, 5));
        const QImage drawn = c.Image();
        for (int y = 10; y < 20; ++y)
            for (int x = 10; x < 20; ++x)
                QCOMPARE(c.Pixel(x, y), CLR_INVALID);
        QCOMPARE(c.Pixel(9, 15), clBlack);
        QCOMPARE(c.Pixel(20, 15), clBlack);

        // Moved away, the panel uncovers all that was drawn beneath it.
        c.SetExcluded(QRect(36, 36, 4, 4));
        QCOMPARE(c.Image(), drawn);
        QCOMPARE(c.Pixel(15, 15), clBlack);
        QCOMPARE(c.Pixel(12, 12), clBlue);
        QCOMPARE(c.Pixel(17, 17), clBlack); // the copy
        QCOMPARE(c.Pixel(37, 37), CLR_INVALID);
    }

    void brushDecidesTheBox()
    {
        Canvas opaque(200, 100), clear(200, 100);
        opaque.Clear(clRed);
        clear.Clear(clRed);
        clear.SetBrush(BrushStyle::Clear);
        for (Canvas* c : {&opaque, &clear}) {
            c->SetFont(MakeFont(u"Arial"_s, 40));
            c->TextOut(5, 5, QStringLiteral("i"));
        }
        const QRect cell(5, 5, opaque.TextWidth(u"i"_s), opaque.TextHeight(u"i"_s));
        QCOMPARE(opaque.Pixel(cell.right(), cell.top()), clWhite);
        QCOMPARE(clear.Pixel(cell.right(), cell.top()), clRed);
        QCOMPARE(opaque.Pixel(cell.right() + 1, cell.top()), clRed);
    }

    void copyRectOverlapping()
    {
        Canvas c(30, 30);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x)
                c.SetPixel(x, y, TColor(x * 256 + y));
        const QImage before = c.Image().copy();
        c.CopyRect(QRect(5, 6, 12, 12), QRect(2, 3, 12, 12));
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
                QCOMPARE(c.Image().pixel(5 + x, 6 + y), before.pixel(2 + x, 3 + y));
        // Beyond the surface counts as white, never as black.
        c.CopyRect(QRect(0, 0, 10, 10), QRect(25, 25, 10, 10));
        QCOMPARE(c.Pixel(9, 9), clWhite);
        QCOMPARE(c.Image().pixel(4, 4), before.pixel(29, 29));
        // A destination reaching past the surface copies its part on it.
        const QImage now = c.Image().copy();
        c.CopyRect(QRect(-5, 20, 4000, 4000), QRect(0, 0, 4000, 4000));
        QCOMPARE(c.Image().pixel(0, 20), now.pixel(5, 0));
        QCOMPARE(c.Image().pixel(20, 25), now.pixel(25, 5));
        QCOMPARE(c.Pixel(29, 29), clWhite); // its source lies beyond the surface
    }

    // Copies within the surface, overlapping their source from every side,
    // and opaque images drawn over it, partly beyond it, give what a copy
    // through a temporary gives, and report every pixel that changed.
    void copiesAsThroughATemporary_data()
    {
        QTest::addColumn<QPoint>("shift"); // of the destination from the source
        QTest::addColumn<bool>("asImage"); // drawn in as an image rather than copied
        for (const QPoint shift : {QPoint(3, 2), QPoint(-3, 2), QPoint(3, -2), QPoint(-3, -2), QPoint(0, 4),
                                   QPoint(0, -4), QPoint(5, 0), QPoint(-5, 0), QPoint(0, 0), QPoint(14, 14)})
            QTest::addRow("copy by %d,%d", shift.x(), shift.y()) << shift << false;
        for (const QPoint at : {QPoint(-4, -3), QPoint(25, 27), QPoint(9, 9)})
            QTest::addRow("image at %d,%d", at.x(), at.y()) << at << true;
    }
    void copiesAsThroughATemporary()
    {
        QFETCH(QPoint, shift);
        QFETCH(bool, asImage);
        Canvas c(40, 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                c.SetPixel(x, y, (x * 7 + y * 3) % 5 == 0 ? clBlack : TColor(x * 256 + y));
        QRegion changed;
        c.SetChangedCallback([&](const QRect& r) { changed += r; });
        const QImage before = c.Image().copy();
        const QRect source(12, 12, 10, 10);
        QImage expected = before.copy();
        {
            QPainter p(&expected);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            if (asImage) {
                QImage image(10, 10, QImage::Format_RGB32);
                for (int y = 0; y < 10; ++y)
                    for (int x = 0; x < 10; ++x)
                        image.setPixel(x, y, qRgb(x * 20, y * 20, 99));
                p.drawImage(shift, image);
                p.end();
                c.DrawImage(shift, image);
            } else {
                p.drawImage(source.translated(shift).topLeft(), before.copy(source));
                p.end();
                c.CopyRect(source.translated(shift), source);
            }
        }
        const QImage now = c.Image().copy(0, 0, 40, 40);
        QCOMPARE(now, expected.copy(0, 0, 40, 40));
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                if (now.pixel(x, y) != before.pixel(x, y))
                    QVERIFY2(changed.contains(QPoint(x, y)),
                             qPrintable(u"(%1, %2) changed unreported"_s.arg(x).arg(y)));
    }

    // A surface nothing was drawn on yet holds no memory; every way of
    // reading it gives what a surface painted white gives.
    void neverDrawnOnReadsAsWhite()
    {
        Canvas fresh(30, 20), painted(30, 20);
        painted.FillRect(QRect(0, 0, 30, 20), clWhite);
        for (Canvas* c : {&fresh, &painted}) {
            c->Resize(60, 45);
            c->SetExcluded(QRect(40, 0, 10, 10));
            c->SetFont(MakeFont(u"Arial"_s, 20));
        }
        QCOMPARE(fresh.MemorySize(), QSize(60, 45));
        QCOMPARE(fresh.Image(), painted.Image());
        QCOMPARE(fresh.Shown(QRect(-5, -5, 80, 60)), painted.Shown(QRect(-5, -5, 80, 60)));
        QCOMPARE(fresh.TextWidth(u"Hg"_s), painted.TextWidth(u"Hg"_s));
        QCOMPARE(fresh.TextHeight(u"Hg"_s), painted.TextHeight(u"Hg"_s));
        for (int y = -1; y <= 46; ++y)
            for (int x = -1; x <= 61; ++x) {
                QCOMPARE(fresh.Pixel(x, y), painted.Pixel(x, y));
                QCOMPARE(fresh.Black(x, y), painted.Black(x, y));
                QCOMPARE(fresh.NeighboursVisible(x, y), painted.NeighboursVisible(x, y));
            }
        QImage a(70, 50, QImage::Format_RGB32), b(70, 50, QImage::Format_RGB32);
        a.fill(Qt::green);
        b.fill(Qt::green);
        QPainter pa(&a), pb(&b);
        fresh.Paint(pa, QRectF(0, 0, 60, 45), QRect(0, 0, 60, 45));
        painted.Paint(pb, QRectF(0, 0, 60, 45), QRect(0, 0, 60, 45));
        pa.end();
        pb.end();
        QCOMPARE(a, b);
        QVERIFY(fresh.Drawn().isEmpty());

        // Its first drawing, whatever it is, is on white as large as the window.
        Canvas copied(60, 45), cleared(60, 45);
        copied.CopyRect(QRect(0, 0, 10, 10), QRect(5, 5, 12, 12)); // scaled: no room is made for it
        QCOMPARE(copied.Image(), painted.Image());
        cleared.Clear(clRed);
        QCOMPARE(cleared.Pixel(59, 44), clRed);
        for (Canvas* c : {&fresh, &painted})
            c->SetPixel(70, 50, clBlack);
        QCOMPARE(fresh.Image(), painted.Image());
        QCOMPARE(fresh.MemorySize(), painted.MemorySize());

        // A copy reads on, whatever becomes of the surface it was copied from.
        auto original = std::make_unique<Canvas>(20, 10);
        const Canvas copy = *original;
        original->Resize(4000, 10);
        original.reset();
        QCOMPARE(copy.Pixel(19, 9), clWhite);
        QVERIFY(!copy.Black(5, 5));
    }

    void resizeKeepsTheDrawing()
    {
        Canvas c(20, 20);
        c.FillRect(QRect(0, 0, 20, 20), clBlack);
        c.Resize(10, 30);
        QCOMPARE(c.ClientWidth(), 10);
        QCOMPARE(c.Pixel(9, 19), clBlack);
        QCOMPARE(c.Pixel(9, 20), clWhite);
        QCOMPARE(c.Pixel(15, 5), CLR_INVALID); // hidden, not gone
        c.Resize(0, 0);
        QCOMPARE(c.Pixel(0, 0), CLR_INVALID);
        c.Resize(30, 30);
        QCOMPARE(c.Pixel(15, 5), clBlack);
        QCOMPARE(c.Pixel(19, 19), clBlack);
        QCOMPARE(c.Pixel(20, 19), clWhite);
    }

    void clearWhitensHiddenMemoryToo()
    {
        Canvas c(20, 20);
        c.FillRect(QRect(0, 0, 20, 20), clBlack);
        c.Resize(5, 5);
        c.Clear();
        c.Resize(20, 20);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                QCOMPARE(c.Pixel(x, y), clWhite);
    }

    void drawImageGrowsTheMemory()
    {
        Canvas c(20, 20);
        QImage picture(30, 5, QImage::Format_RGB32);
        picture.fill(Qt::black);
        c.DrawImage(QPoint(10, 10), picture);
        QCOMPARE(c.Pixel(19, 14), clBlack);
        QCOMPARE(c.Pixel(25, 12), CLR_INVALID);
        c.Resize(60, 60);
        QCOMPARE(c.Pixel(39, 14), clBlack);
        QCOMPARE(c.Pixel(40, 14), clWhite);
        QCOMPARE(c.Pixel(39, 15), clWhite);
    }

    // What `lunaqir trace` reads a picture through: the image itself becomes
    // the surface, and a copy the caller kept is never drawn on.
    void anImageBecomesTheSurface_data()
    {
        QTest::addColumn<QImage::Format>("format");
        QTest::newRow("RGB32") << QImage::Format_RGB32;
        QTest::newRow("ARGB32") << QImage::Format_ARGB32;
        QTest::newRow("grey") << QImage::Format_Grayscale8;
    }
    void anImageBecomesTheSurface()
    {
        QFETCH(QImage::Format, format);
        QImage picture(30, 20, format);
        picture.fill(Qt::white);
        QPainter(&picture).fillRect(5, 3, 10, 6, Qt::black);
        const QImage kept = picture;
        Canvas c(picture);
        QCOMPARE(c.ClientWidth(), 30);
        QCOMPARE(c.ClientHeight(), 20);
        QCOMPARE(c.Pixel(5, 3), clBlack);
        QCOMPARE(c.Pixel(14, 8), clBlack);
        QCOMPARE(c.Pixel(4, 3), clWhite);
        QCOMPARE(c.Pixel(30, 0), CLR_INVALID);
        c.SetPixel(0, 0, clBlack);
        QCOMPARE(kept.pixel(0, 0), qRgb(255, 255, 255));
        c.Resize(40, 30);
        QCOMPARE(c.Pixel(35, 25), clWhite);
        QCOMPARE(c.Pixel(14, 8), clBlack);
        QCOMPARE(c.Pixel(0, 0), clBlack);
    }

    // A search reads the picture alone: nothing drawn over it, in either
    // colour, changes what any read gives, checked or not.
    void readsOnAPictureSeeThePicture()
    {
        QImage picture(20, 10, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter(&picture).fillRect(0, 0, 10, 10, Qt::black);
        Canvas c(40, 30);
        c.SetPicture(QPoint(10, 10), picture);
        const QRect black(10, 10, 10, 10);
        c.FillRect(QRect(12, 12, 6, 6), clWhite); // over the black half
        c.FillRect(QRect(22, 12, 6, 6), clBlack); // over the white half
        c.MoveTo(0, 15);
        c.LineTo(40, 15); // across both halves and past the picture
        c.SetPixel(25, 25, clBlack); // beside it
        c.SetPixel(15, 11, clRed);
        // The drawing shows.
        QCOMPARE(c.Image().pixel(14, 14), qRgb(255, 255, 255));
        QCOMPARE(c.Image().pixel(24, 14), qRgb(0, 0, 0));
        QCOMPARE(c.Image().pixel(5, 15), qRgb(0, 0, 0));
        QCOMPARE(c.Image().pixel(15, 11), qRgb(255, 0, 0));
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const bool want = black.contains(x, y);
                const TColor colour = want ? clBlack : clWhite;
                const QByteArray at = QByteArray::number(x) + ", " + QByteArray::number(y);
                QVERIFY2(c.Pixel(x, y) == colour, "Pixel at " + at);
                QVERIFY2(c.PixelUnchecked(x, y) == colour, "PixelUnchecked at " + at);
                QVERIFY2(c.Black(x, y) == want, "Black at " + at);
                QVERIFY2(c.BlackUnchecked(x, y) == want, "BlackUnchecked at " + at);
            }
    }

    // Drawing beyond the memory grows it, so a view can scroll there; past
    // the bound the drawing is cut, and says where.
    void drawingBeyondTheMemoryGrowsIt()
    {
        Canvas c(50, 40);
        c.SetFont(MakeFont(u"Arial"_s, 20));
        c.MoveTo(10, 10);
        c.LineTo(700, 10);
        c.TextOut(900, 300, QStringLiteral("far"));
        c.FillRect(QRect(-20, -20, 30, 30), clBlack); // before the origin: cut short, never grown
        QCOMPARE(c.Image().pixel(699, 10), qRgb(0, 0, 0));
        QVERIFY(InkedBox(c.Image()).bottom() > 300);
        QVERIFY(c.Drawn().contains(InkedBox(c.Image())));
        QVERIFY(!c.Cut());
        // Read as before: only the client area.
        QCOMPARE(c.Pixel(699, 10), CLR_INVALID);
        c.Clear();
        QCOMPARE(c.Drawn(), QRect());
        QVERIFY(c.MemorySize().width() > 700); // the surface never shrinks
        QCOMPARE(c.HeldSize(), QSize(0, 0)); // but white needs no memory
        QCOMPARE(c.Pixel(10, 10), clWhite);

        Canvas bounded(50, 40);
        bounded.SetMaxPixels(std::int64_t(100) * 100);
        bounded.MoveTo(0, 5);
        bounded.LineTo(90, 5); // fits the bound
        QCOMPARE(bounded.Image().pixel(89, 5), qRgb(0, 0, 0));
        QVERIFY(!bounded.Cut());
        const QSize before = bounded.MemorySize();
        bounded.LineTo(90, 500); // would not
        QCOMPARE(bounded.Cut(), std::optional(before));
        QCOMPARE(bounded.MemorySize(), before);
    }

    // Memory is held only as far as something not white was drawn; the
    // surface still reaches over every drawing, white ones included, and
    // shows what a surface that held it all would show.
    void memoryOnlyWhereSomethingNotWhiteIs()
    {
        Canvas c(400, 300);
        QImage expected(520, 420, QImage::Format_RGB32);
        expected.fill(Qt::white);
        QPainter e(&expected);
        c.FillRect(QRect(20, 30, 40, 20), clBlack);
        e.fillRect(QRect(20, 30, 40, 20), Qt::black);
        c.FillRect(QRect(250, 200, 270, 220), clWhite); // white, past the window
        // A square mostly white, copied far off: only its black lands in memory.
        c.CopyRect(QRect(300, 150, 100, 100), QRect(0, 0, 100, 100));
        e.fillRect(QRect(320, 180, 40, 20), Qt::black);
        // Over what was copied, a picture white but for one pixel.
        QImage dot(150, 150, QImage::Format_RGB32);
        dot.fill(Qt::white);
        dot.setPixel(90, 60, qRgb(0, 0, 0));
        c.DrawImage(QPoint(330, 160), dot);
        e.fillRect(QRect(330, 160, 150, 150), Qt::white);
        e.fillRect(QRect(420, 220, 1, 1), Qt::black);
        e.end();

        QCOMPARE(c.MemorySize(), QSize(520, 420));
        QCOMPARE(c.Drawn().bottomRight(), QPoint(519, 419));
        QVERIFY2(c.HeldSize().width() <= 448 && c.HeldSize().height() <= 256,
                 qPrintable(u"%1 x %2"_s.arg(c.HeldSize().width()).arg(c.HeldSize().height())));
        QCOMPARE(c.Image(), expected);
        QCOMPARE(c.Shown(QRect(300, 100, 220, 320)),
                 expected.copy(QRect(300, 100, 220, 320)).convertToFormat(QImage::Format_RGB32));
        for (const QPoint at : {QPoint(420, 220), QPoint(359, 199), QPoint(399, 299), QPoint(390, 10)})
            QCOMPARE(c.Pixel(at.x(), at.y()), at.x() < 400 && at.y() < 300
                                                  ? (expected.pixel(at) == qRgb(0, 0, 0) ? clBlack : clWhite)
                                                  : CLR_INVALID);
        c.Resize(520, 420);
        for (int y = 0; y < 420; y += 3)
            for (int x = 0; x < 520; x += 3)
                QCOMPARE(c.Black(x, y), expected.pixel(x, y) == qRgb(0, 0, 0));
        QImage painted(520, 420, QImage::Format_RGB32);
        painted.fill(Qt::green);
        QPainter p(&painted);
        c.Paint(p, QRectF(0, 0, 520, 420), QRect(0, 0, 520, 420));
        p.end();
        QCOMPARE(painted, expected);
    }

    void aWindowGrownAcrossAFarDrawingKeepsTheWindow()
    {
        Canvas far(20, 20);
        far.SetMaxPixels(2000);
        far.MoveTo(0, 0);
        far.LineTo(99, 0); // 100 x 20
        QCOMPARE(far.MemorySize().width(), 100);
        far.Resize(20, 60); // 100 x 60 would pass the bound: the far part goes
        QCOMPARE(far.ClientHeight(), 60);
        QVERIFY(far.MemorySize().width() * far.MemorySize().height() <= 2000);
        QVERIFY(far.MemorySize().height() >= 60);
        QVERIFY(far.Cut());
        QCOMPARE(far.Image().pixel(10, 0), qRgb(0, 0, 0));
    }

    // A repaint costs by the pixel: only what changed is reported.
    void onlyChangedPixelsAreReported()
    {
        Canvas c(200, 200);
        QRegion changed;
        c.SetChangedCallback([&](const QRect& r) { changed += r; });
        c.FillRect(QRect(20, 20, 60, 60), clBlack);
        c.SetPixel(150, 150, clRed);
        changed = QRegion();
        c.CopyRect(QRect(100, 100, 60, 60), QRect(20, 20, 60, 60)); // the square, and one red pixel wiped
        QCOMPARE(changed.boundingRect(), QRect(100, 100, 60, 60));
        changed = QRegion();
        c.CopyRect(QRect(100, 100, 60, 60), QRect(20, 20, 60, 60)); // the same again: nothing
        QVERIFY(changed.isEmpty());
        c.SetPixel(130, 130, clRed);
        changed = QRegion();
        c.CopyRect(QRect(100, 100, 60, 60), QRect(20, 20, 60, 60)); // wipes that one pixel
        QCOMPARE(changed, QRegion(130, 130, 1, 1));
        changed = QRegion();
        c.SetBrush(BrushStyle::Clear);
        c.SetFont(MakeFont(u"Arial"_s, 20));
        c.CurrentFont().Color = clRed;
        c.TextOut(0, 150, QStringLiteral("H"));
        // Row by row, from the first to the last changed pixel: across the
        // gap between H's stems, but not the rest of the text's box.
        QRegion rows;
        for (int y = 0; y < 200; ++y) {
            int first = -1, last = -1;
            for (int x = 0; x < 200; ++x)
                if (c.Pixel(x, y) == clRed) {
                    first = first < 0 ? x : first;
                    last = x;
                }
            if (first >= 0)
                rows += QRect(first, y, last - first + 1, 1);
        }
        QVERIFY(!rows.isEmpty());
        QCOMPARE(changed, rows);
    }
};

QTEST_MAIN(CanvasTest)
#include "test_canvas.moc"
