// The window at a device pixel ratio of 2: every pixel of the drawing shows
// as a crisp 2 x 2 block, text stays aliased, and a search finds what it
// finds at ratio 1. Run with QT_SCALE_FACTOR=2.
#include "desktop/application.h"
#include "trace/boundary_tracer.h"
#include "tests/form_fixture.h"
#include "tests/modal.h"
#include "view/view.h"
#include "ui/view_control.h"

#include <QtTest>

using namespace lunaqir;
using namespace lunaqir::test;

// Each test opens its own window, acts on it with simulated mouse events or direct calls, and
// takes the form's Surface as the truth at one image pixel per drawing pixel. What is grabbed from
// the window comes back in device pixels, so the tests map those back to surface pixels, while
// clicks stay in logical coordinates. The search test compares trace state and pixels with a
// second trace run directly on a copy of the canvas.
class HiDpiTest : public QObject {
    Q_OBJECT
private slots:
    void drawingShowsAsCrispBlocks()
    {
        Shown s;
        QCOMPARE(s.form.devicePixelRatio(), 2.0);
        s.form.resize(900, 600);
        QTest::mouseClick(s.Button("btnShowText"), Qt::LeftButton);
        const QImage& surface = s.form.Surface().Image();
        // Aliased: the glyphs are pure black on pure white.
        const QRect text(10, 10, 520, 110);
        // QRect's bottom() and right() are inclusive, hence <=: y runs 10 to 119, x 10 to 529.
        for (int y = text.top(); y <= text.bottom(); ++y)
            for (int x = text.left(); x <= text.right(); ++x)
                QVERIFY((surface.pixel(x, y) & 0xFFFFFF) == 0 || (surface.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF);

        const QImage shown = s.form.grab(text).toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), text.size() * 2);
        int black = 0;
        for (int y = 0; y < text.height(); ++y)
            for (int x = 0; x < text.width(); ++x) {
                // For x = 3, y = 1 this is surface pixel (13, 11), which must fill device pixels 6
                // and 7 across, 2 and 3 down.
                const QRgb want = surface.pixel(text.x() + x, text.y() + y);
                black += (want & 0xFFFFFF) == 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        if (shown.pixel(2 * x + dx, 2 * y + dy) != want)
                            QFAIL(qPrintable(QStringLiteral("(%1, %2) is not shown as a block").arg(x).arg(y)));
            }
        // A blank area would pass every check above; this proves text was drawn.
        QVERIFY(black > 500);
    }

    void searchFindsWhatItFindsAtOne()
    {
        Shown s;
        s.form.resize(1000, 800);
        s.form.Surface().FillRect(QRect(20, 15, 12, 9), clBlack);
        // Copied before the search marks anything, so both traces start from the same pixels. The
        // callback goes so that tracing the copy notifies nobody.
        Canvas reference = s.form.Surface();
        reference.SetChangedCallback({});
        QTest::mouseClick(&s.form, Qt::LeftButton, {}, QPoint(25, 0));
        QCOMPARE(QPoint(s.form.Trace().ClickX, s.form.Trace().ClickY), QPoint(25, 0));
        // Armed before the click, because the box comes up while the click is being handled.
        const auto seen = AcceptNextBox();
        QTest::mouseClick(s.Button("btn90Degree"), Qt::LeftButton);
        QVERIFY(seen->shown);

        TraceState alone;
        alone.ClickX = 25;
        alone.ClickY = 0;
        QVERIFY(TraceBoundary(reference, alone));
        QCOMPARE(Digits(s.form.Trace()), Digits(alone));
        QCOMPARE(s.form.Surface().Image(), reference.Image());
    }

    // Zoomed on such a screen: blocks of zoom x 2 device pixels, a grid one
    // device pixel wide, and a click on the block's last device pixel still
    // that pixel.
    void zoomedBlocksAndClicks()
    {
        Shown s;
        s.form.resize(900, 600);
        s.form.ToggleMarkers();
        Canvas& c = s.form.Surface();
        // Neighbouring pixels differ, so a shift by one shows: (1, 1) gives 20 % 3 = 2, hence
        // colour 0x10132.
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x)
                c.SetPixel(x, y, (x * 7 + y * 13) % 3 == 0 ? clBlack : TColor(0x10000 * x + 0x100 * y + 50));
        for (int zoom : {3, 8}) {
            s.form.View().SetZoom(zoom, QPointF(0, 0));
            const ViewGeometry view = s.form.View().Geometry();
            // The expected colours below are looked up with no scroll offset.
            QCOMPARE(view.scroll, QPoint(0, 0));
            const QImage shown =
                s.form.grab(QRect(0, 0, 50 * zoom, 50 * zoom)).toImage().convertToFormat(QImage::Format_RGB32);
            QCOMPARE(shown.size(), QSize(100 * zoom, 100 * zoom));
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x) {
                    const bool grid = zoom >= kGridZoom && (x % (2 * zoom) == 0 || y % (2 * zoom) == 0);
                    const QRgb want = grid ? kGridRgb : c.Image().pixel(x / (2 * zoom), y / (2 * zoom));
                    if (shown.pixel(x, y) != want)
                        QFAIL(qPrintable(QStringLiteral("zoom %1, device (%2, %3)").arg(zoom).arg(x).arg(y)));
                }
            // At zoom 3 this is (38, 21), and 38 / 3 truncates to 12; rounding would give 13.
            QTest::mouseClick(&s.form, Qt::LeftButton, {}, QPoint(12 * zoom + zoom - 1, 7 * zoom));
            QCOMPARE(QPoint(s.form.Trace().ClickX, s.form.Trace().ClickY), QPoint(12, 7));
        }
    }
};

int main(int argc, char** argv)
{
    // Qt reads this while the application is constructed, so it must be set first.
    qputenv("QT_SCALE_FACTOR", "2");
    Application app(argc, argv);
    HiDpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_hidpi.moc"
