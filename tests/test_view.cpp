// Seen from the back of the room: the window zooms and scrolls as a view of
// the surface, never a change of it; a grid between the pixels from zoom 8;
// clicks land on the pixel whose block they hit; the report lies beside the
// drawing. At zoom 1 the window is what it always was.
#include "desktop/application.h"
#include "trace/boundary_tracer.h"
#include "trace/direction.h"
#include "tests/form_fixture.h"
#include "tests/modal.h"
#include "ui/report_panel.h"
#include "view/view.h"
#include "ui/view_control.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

#include <random>

using namespace lunaqir;
using namespace lunaqir::test;

namespace {

// Colours in blocks of random sizes, so that every pixel's neighbours differ.
void Paint(Canvas& c, unsigned seed)
{
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int i = 0; i < 400; ++i)
        c.FillRect(QRect(pick(0, c.ClientWidth()), pick(0, c.ClientHeight()), pick(1, 9), pick(1, 9)),
                   TColor(pick(0, 0xFFFFFF)));
}

QImage Grab(QWidget& w, const QRect& r)
{
    return w.grab(r).toImage().convertToFormat(QImage::Format_RGB32);
}

void Wheel(QWidget* target, QPoint at, QPoint angle, Qt::KeyboardModifiers modifiers = {})
{
    QWheelEvent wheel(QPointF(at), QPointF(target->mapToGlobal(at)), QPoint(), angle, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

int Search(Shown& s)
{
    const auto seen = AcceptNextBox(0);
    QTest::mouseClick(s.Button("btn90Degree"), Qt::LeftButton);
    return seen->shown ? s.form.Trace().ChainLength : -1;
}

} // namespace

class ViewTest : public QObject {
    Q_OBJECT
private slots:
    void zoomLevelsAndMapping()
    {
        QCOMPARE(StepZoom(1, 1), 2);
        QCOMPARE(StepZoom(6, 1), 8);
        QCOMPARE(StepZoom(32, 1), 32);
        QCOMPARE(StepZoom(1, -1), 1);
        QCOMPARE(StepZoom(8, -2), 4);
        QCOMPARE(StepZoom(5, -1), 4); // between levels, out is the lower one
        const ViewGeometry v{8, QPoint(13, 21)};
        QCOMPARE(v.SurfacePixel(QPointF(0, 0)), QPoint(1, 2));
        QCOMPARE(v.SurfacePixel(QPointF(2.9, 2.9)), QPoint(1, 2));
        QCOMPARE(v.SurfacePixel(QPointF(3, 3)), QPoint(2, 3));
        QCOMPARE(ViewGeometry{}.SurfacePixel(QPointF(-0.5, 4.5)), QPoint(-1, 4));
        QCOMPARE(v.ToView(QRect(2, 3, 1, 1)), QRect(3, 3, 8, 8));
        QCOMPARE(v.SurfaceRect(QRect(3, 3, 8, 8)), QRect(2, 3, 1, 1));
        // Zooming about a point keeps the pixel under it.
        const ViewGeometry in = ZoomedAbout(ViewGeometry{2, QPoint(40, 10)}, 16, QPointF(300, 200));
        QCOMPARE(in.zoom, 16);
        QCOMPARE(in.SurfacePixel(QPointF(300, 200)), ViewGeometry({2, QPoint(40, 10)}).SurfacePixel(QPointF(300, 200)));
    }

    // Painted into an image: each surface pixel an exact block of its
    // colour, the grid only from zoom 8, white beyond the memory.
    void blocksOfTheSurfacesColours_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QPoint>("scroll");
        QTest::addColumn<bool>("picture");
        for (int zoom : {1, 2, 3, 8, 32})
            for (bool picture : {false, true})
                QTest::addRow("zoom %d%s", zoom, picture ? ", picture" : "")
                    << zoom << QPoint(zoom * 7 + 3, zoom * 5 + 1) << picture;
    }
    void blocksOfTheSurfacesColours()
    {
        QFETCH(int, zoom);
        QFETCH(QPoint, scroll);
        QFETCH(bool, picture);
        Canvas c(120, 90);
        if (picture) {
            QImage bw(100, 70, QImage::Format_RGB32);
            bw.fill(Qt::white);
            QPainter(&bw).fillRect(10, 10, 40, 30, Qt::black);
            c.SetPicture(QPoint(10, 10), bw);
            c.FillRect(QRect(30, 30, 20, 5), clRed);
        } else {
            Paint(c, 7);
        }
        const ViewGeometry view{zoom, scroll};
        QImage shown(400, 300, QImage::Format_RGB32);
        shown.fill(Qt::green);
        {
            QPainter p(&shown);
            PaintView(p, c, view, shown.rect(), true, nullptr);
        }
        const QImage surface = c.Image();
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QPoint at = view.SurfacePixel(QPointF(x, y));
                const bool gridLine =
                    zoom >= kGridZoom && ((x + scroll.x()) % zoom == 0 || (y + scroll.y()) % zoom == 0);
                const QRgb want = gridLine                      ? kGridRgb
                                  : surface.rect().contains(at) ? surface.pixel(at)
                                                                : qRgb(255, 255, 255);
                if (shown.pixel(x, y) != want)
                    QFAIL(qPrintable(QStringLiteral("view (%1, %2), pixel (%3, %4): %5, not %6")
                                         .arg(x)
                                         .arg(y)
                                         .arg(at.x())
                                         .arg(at.y())
                                         .arg(shown.pixel(x, y), 0, 16)
                                         .arg(want, 0, 16)));
            }
    }

    // The window: at zoom 1 what it always showed; zoomed, blocks.
    void windowShowsBlocks_data()
    {
        QTest::addColumn<int>("zoom");
        for (int zoom : {1, 2, 3, 8})
            QTest::addRow("zoom %d", zoom) << zoom;
    }
    void windowShowsBlocks()
    {
        QFETCH(int, zoom);
        Shown s;
        s.form.resize(900, 600);
        s.form.ToggleMarkers();
        Paint(s.form.Surface(), 3);
        s.form.View().SetZoom(zoom, QPointF(0, 0));
        const ViewGeometry view = s.form.View().Geometry();
        QCOMPARE(view.zoom, zoom);
        const QRect area(0, 0, 500, 400); // off the panel and the scroll bars
        const QImage shown = Grab(s.form, area);
        const QImage surface = s.form.Surface().Image();
        for (int y = 0; y < area.height(); ++y)
            for (int x = 0; x < area.width(); ++x) {
                if (zoom >= kGridZoom && ((x + view.scroll.x()) % zoom == 0 || (y + view.scroll.y()) % zoom == 0))
                    continue;
                const QPoint at = view.SurfacePixel(QPointF(x, y));
                if (shown.pixel(x, y) != surface.pixel(at))
                    QFAIL(qPrintable(QStringLiteral("view (%1, %2)").arg(x).arg(y)));
            }
        // The surface itself is untouched by any of it.
        QCOMPARE(s.form.Surface().ClientWidth(), 900);
    }

    void gridFromZoomEightOnlyAndNeverInTheDrawing()
    {
        Shown s;
        s.form.resize(800, 600);
        s.form.ToggleMarkers();
        s.form.Surface().FillRect(QRect(100, 100, 50, 50), clBlack);
        const QImage drawing = s.form.Surface().Image();
        for (int zoom : {6, 8, 16}) {
            s.form.View().SetZoom(zoom, QPointF(0, 0));
            s.form.View().ScrollTo(QPoint(100 * zoom, 100 * zoom));
            const QImage shown = Grab(s.form, QRect(0, 0, 40 * zoom, 40 * zoom));
            int grey = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    grey += shown.pixel(x, y) == kGridRgb;
            QCOMPARE(grey > 0, zoom >= kGridZoom);
            // Over black and white alike.
            if (zoom >= kGridZoom) {
                QCOMPARE(shown.pixel(zoom, zoom + 3), kGridRgb);
                QCOMPARE(shown.pixel(zoom + 3, zoom), kGridRgb);
            }
        }
        QCOMPARE(s.form.Surface().Image(), drawing);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("zoomed.png"));
        const Result<> saved = s.form.SaveDrawing(path);
        QVERIFY2(saved.ok(), qPrintable(saved.why()));
        QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32), drawing.copy(0, 0, 800, 600));
    }

    // A click lands on the pixel whose block it hit, at any zoom and scroll,
    // and the search from there is the search from there at zoom 1.
    void clickAtZoomSearchesAsAtOne()
    {
        Shown zoomed, plain;
        for (Shown* s : {&zoomed, &plain}) {
            s->form.resize(900, 600);
            s->form.Surface().FillRect(QRect(40, 30, 25, 18), clBlack);
            s->form.Surface().FillRect(QRect(48, 36, 6, 5), clWhite); // a hole
        }
        zoomed.form.View().SetZoom(8, QPointF(0, 0));
        zoomed.form.View().ScrollTo(QPoint(37 * 8 + 5, 33 * 8 + 3));
        const ViewGeometry view = zoomed.form.View().Geometry();
        QCOMPARE(view.scroll, QPoint(37 * 8 + 5, 33 * 8 + 3));
        // Pixel (50, 37), in the hole: its block's far corner.
        const QPoint block = view.ToView(QRect(50, 37, 1, 1)).bottomRight();
        QTest::mouseClick(&zoomed.form, Qt::LeftButton, {}, block);
        QCOMPARE(QPoint(zoomed.form.Trace().ClickX, zoomed.form.Trace().ClickY), QPoint(50, 37));
        QTest::mouseClick(&plain.form, Qt::LeftButton, {}, QPoint(50, 37));
        QVERIFY(Search(zoomed) > 0);
        QVERIFY(Search(plain) > 0);
        QCOMPARE(Digits(zoomed.form.Trace()), Digits(plain.form.Trace()));
        QCOMPARE(zoomed.form.Surface().Image(), plain.form.Surface().Image());
    }

    void clickOutsideTheSearchedAreaSetsNothing()
    {
        Shown s;
        s.form.resize(700, 300);
        s.Child<QLineEdit>("edShow")->setText(QStringLiteral("H"));
        QTest::mouseClick(s.Button("btnShowText"), Qt::LeftButton);
        QTest::mouseClick(&s.form, Qt::LeftButton, {}, QPoint(40, 5));
        QVERIFY(Search(s) > 0); // its magnified outline reaches below the window
        const TraceState before = s.form.Trace();
        s.form.View().ScrollTo(QPoint(0, 10'000));
        QVERIFY(s.form.View().Geometry().scroll.y() > 0);
        QTest::mouseClick(&s.form, Qt::LeftButton, {}, QPoint(100, 280));
        QCOMPARE(s.form.Trace().ClickX, before.ClickX);
        QCOMPARE(s.form.Trace().ClickY, before.ClickY);
        QVERIFY2(s.form.Report().Status().contains(QStringLiteral("outside the searched area")),
                 qPrintable(s.form.Report().Status()));
    }

    // What was drawn beyond the window can be scrolled to, and only that far.
    void scrollingReachesTheMagnifiedOutline()
    {
        Shown s;
        s.form.resize(600, 300);
        s.form.ToggleMarkers();
        s.Child<QLineEdit>("edShow")->setText(QStringLiteral("H"));
        QTest::mouseClick(s.Button("btnShowText"), Qt::LeftButton);
        QTest::mouseClick(&s.form, Qt::LeftButton, {}, QPoint(40, 5));
        QVERIFY(Search(s) > 0);
        const Canvas& c = s.form.Surface();
        const QRect drawn = c.Drawn();
        QVERIFY2(drawn.bottom() >= 300, "the magnified outline reaches below the window");
        auto* down = s.form.findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly).at(1);
        QCOMPARE(down->orientation(), Qt::Vertical);
        QVERIFY(!down->isVisible()); // until the view scrolls
        // The wheel goes down, as far as the drawing reaches and no further.
        for (int i = 0; i < 100; ++i)
            Wheel(&s.form, QPoint(200, 200), QPoint(0, -120));
        QVERIFY(down->isVisible());
        const ViewGeometry view = s.form.View().Geometry();
        QCOMPARE(view.scroll.y(), drawn.bottom() + 1 - 300);
        // The lowest black pixel of the magnified outline is on the screen.
        QPoint lowest;
        const QImage surface = c.Image();
        for (int y = drawn.bottom(); y >= drawn.top() && lowest.isNull(); --y)
            for (int x = drawn.left(); x <= drawn.right(); ++x)
                if (surface.pixel(x, y) == qRgb(0, 0, 0)) {
                    lowest = QPoint(x, y);
                    break;
                }
        const QPoint at = (view.ToView(QPointF(lowest))).toPoint();
        QCOMPARE(Grab(s.form, QRect(at, QSize(1, 1))).pixel(0, 0), qRgb(0, 0, 0));
        // Shift+wheel goes across; up again is back to the top.
        Wheel(&s.form, QPoint(200, 200), QPoint(0, 120 * 100));
        QCOMPARE(s.form.View().Geometry().scroll.y(), 0);
    }

    void wheelWithCtrlZoomsAboutThePointer()
    {
        Shown s;
        s.form.resize(800, 600);
        const QPoint pointer(333, 222);
        const QPoint under = s.form.View().Geometry().SurfacePixel(pointer);
        Wheel(&s.form, pointer, QPoint(0, 120), Qt::ControlModifier);
        Wheel(&s.form, pointer, QPoint(0, 120), Qt::ControlModifier);
        QCOMPARE(s.form.View().Zoom(), 3);
        QCOMPARE(s.form.View().Geometry().SurfacePixel(pointer), under);
        Wheel(&s.form, pointer, QPoint(0, -120), Qt::ControlModifier);
        QCOMPARE(s.form.View().Zoom(), 2);
    }

    void zoomKeys()
    {
        Shown s;
        s.form.resize(800, 600);
        PRESS(s, QKeySequence(Qt::CTRL | Qt::Key_Plus));
        QCOMPARE(s.form.View().Zoom(), 2);
        PRESS(s, QKeySequence(Qt::CTRL | Qt::Key_Equal));
        QCOMPARE(s.form.View().Zoom(), 3);
        PRESS(s, QKeySequence(Qt::CTRL | Qt::Key_Minus));
        QCOMPARE(s.form.View().Zoom(), 2);
        s.form.View().ScrollTo(QPoint(50, 50));
        PRESS(s, QKeySequence(Qt::CTRL | Qt::Key_0));
        QCOMPARE(s.form.View().Geometry(), ViewGeometry{});
    }

    // F4's report follows every search, can be read at any width, and is
    // no part of what a search reads; the box still appears.
    void reportBesideTheDrawing()
    {
        Shown s;
        s.form.resize(1000, 700);
        ReportPanel& panel = s.form.Report();
        QVERIFY(!panel.isVisible());
        s.form.ToggleReport();
        QVERIFY(panel.isVisible());
        QCOMPARE(panel.geometry().right(), s.form.width() - 1);
        QCOMPARE(s.form.Surface().ClientWidth(), 1000); // the client area is the window's still

        // A shape under the panel's place: a search reads it all the same.
        s.form.Surface().FillRect(QRect(900, 300, 20, 10), clBlack);
        QTest::mouseClick(&s.form, Qt::LeftButton, {}, QPoint(20, 20)); // a click off the panel
        s.form.Trace().ClickX = 905;
        s.form.Trace().ClickY = 290;
        QCOMPARE(Search(s), 2 * 20 + 2 * 10 - 4);
        QCOMPARE(panel.Report(), s.form.LastReport());
        s.form.Surface().FillRect(QRect(100, 100, 5, 5), clBlack);
        s.form.Trace().ClickX = 102;
        s.form.Trace().ClickY = 90;
        QCOMPARE(Search(s), 16);
        QCOMPARE(panel.Report(), s.form.LastReport());
        QVERIFY(panel.Report().contains(QStringLiteral("Codes: 16, back at the start pixel")));

        // Resized from its left edge; the text keeps its size.
        const int pixels = panel.TextPixels();
        QWidget* grip = nullptr;
        for (QWidget* w : panel.findChildren<QWidget*>())
            if (w->cursor().shape() == Qt::SizeHorCursor)
                grip = w;
        QVERIFY(grip);
        const int before = panel.width();
        QTest::mousePress(grip, Qt::LeftButton, {}, QPoint(2, 100));
        QTest::mouseMove(grip, QPoint(-148, 100));
        QTest::mouseRelease(grip, Qt::LeftButton, {}, QPoint(-148, 100));
        QCOMPARE(panel.width(), before + 150);
        QCOMPARE(panel.TextPixels(), pixels);
        // Ctrl+wheel over it: its own text size, the drawing's zoom untouched.
        auto* text = panel.findChild<QPlainTextEdit*>();
        Wheel(text->viewport(), QPoint(20, 20), QPoint(0, 120), Qt::ControlModifier);
        QCOMPARE(panel.TextPixels(), pixels + 2);
        QCOMPARE(text->font().pixelSize(), pixels + 2);
        QCOMPARE(s.form.View().Zoom(), 1);
        s.form.ToggleReport();
        QVERIFY(!panel.isVisible());
    }

    // A window that never shows the report makes none of its controls; told
    // everything before they exist, the panel shows the same as one told after.
    void theReportIsMadeWhenFirstShown()
    {
        Shown early, late;
        late.form.Report().Build();
        QVERIFY(!early.form.Report().findChild<QPlainTextEdit*>());
        for (Shown* s : {&early, &late}) {
            s->form.resize(1000, 700);
            ReportPanel& panel = s->form.Report();
            panel.SetReport(QStringLiteral("Codes: 12\n0246 0246 0246"));
            panel.SetStatus(QStringLiteral("Something to say"));
            panel.SetZoom(3);
            panel.ShowStepControls(true);
            panel.SetStepLine(QStringLiteral("Step 2 of 12"));
            panel.SetPlaying(true);
            panel.SetSpeed(7);
            panel.HighlightCode(5);
            for (const char* words : {"added first", "added second"}) {
                auto* section = new QLabel(QString::fromLatin1(words));
                section->setObjectName(QString::fromLatin1(words));
                panel.AddSection(section);
            }
            s->form.ToggleReport();
            QVERIFY(QTest::qWaitForWindowExposed(&s->form));
        }
        const ReportPanel& panel = early.form.Report();
        QCOMPARE(panel.HighlightedOffset(), late.form.Report().HighlightedOffset());
        QCOMPARE(panel.findChild<QPlainTextEdit*>()->toPlainText(), QStringLiteral("Codes: 12\n0246 0246 0246"));
        const QLabel* first = panel.findChild<QLabel*>(QStringLiteral("added first"));
        const QLabel* second = panel.findChild<QLabel*>(QStringLiteral("added second"));
        QVERIFY(first->isVisible() && second->isVisible());
        QVERIFY(second->y() < first->y()); // the later just below the status line
        QCOMPARE(early.form.Report().grab().toImage(), late.form.Report().grab().toImage());
    }

    void drawingCutIsSaid()
    {
        Shown s;
        s.form.resize(500, 300);
        Canvas& c = s.form.Surface();
        c.SetMaxPixels(std::int64_t(c.MemorySize().width()) * (c.MemorySize().height() + 20));
        c.FillRect(QRect(40, 20, 60, 60), clBlack);
        s.form.Trace().ClickX = 50;
        s.form.Trace().ClickY = 0;
        QCOMPARE(Search(s), 4 * 60 - 4);
        QVERIFY(c.Cut());
        const QString cut = QStringLiteral("Drawing cut at %1 × %2").arg(c.Cut()->width()).arg(c.Cut()->height());
        QCOMPARE(*c.Cut(), c.MemorySize());
        QVERIFY2(s.form.LastReport().contains(cut), qPrintable(s.form.LastReport()));
        QVERIFY(s.form.Report().Status().contains(QStringLiteral("Drawing cut at")));
    }
};

int main(int argc, char** argv)
{
    Application app(argc, argv);
    ViewTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_view.moc"
