// Step mode in the window: the last search replayed a decision at a time,
// over the view and in the report panel, by its keys and buttons; nothing of
// it goes into the drawing.
#include "desktop/application.h"
#include "trace/boundary_tracer.h"
#include "trace/direction.h"
#include "report/chain_report.h"
#include "tests/form_fixture.h"
#include "tests/modal.h"
#include "picture/picture.h"
#include "ui/commands.h"
#include "ui/report_panel.h"
#include "ui/step_mode.h"
#include "view/step_overlay.h"
#include "report/steps_text.h"
#include "ui/view_control.h"

#include <QComboBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QPainter>
#include <QtTest>

#include <cmath>
#include <tuple>

using namespace lunaqir;
using namespace lunaqir::test;

namespace {

// Two blocks joined by a one-pixel neck, at (10, 10) as a picture.
QImage BowTie()
{
    QImage image(40, 24, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.fillRect(5, 5, 10, 12, Qt::black);
    p.fillRect(16, 5, 10, 12, Qt::black);
    p.fillRect(15, 16, 1, 1, Qt::black); // the neck, on the bottom row
    return image;
}

// "Searches trace by" in the report panel, as a teacher sets it.
void SearchBy(Shown& s, Tracing how)
{
    s.form.Report().Build(); // its controls, as when first shown
    s.form.Report().findChild<QComboBox*>(QStringLiteral("SearchBy"))->setCurrentIndex(TracingChoiceIndex(how));
}

void Search(Shown& s, QPoint at)
{
    QTest::mouseClick(&s.form, Qt::LeftButton, {}, at);
    const auto seen = AcceptNextBox(0);
    QTest::mouseClick(s.Button("btn90Degree"), Qt::LeftButton);
    QVERIFY(seen->shown);
}

// The colour of the overlay's own that a pixel is nearest to, white
// included: an antialiased edge counts as what it mostly is.
QRgb Nearest(QRgb pixel)
{
    const QRgb palette[] = {qRgb(255, 255, 255), kStepWrongRgb, kStepArrowRgb, kStepStandRgb,       kStepFoundRgb,
                            kStepMissRgb,        kStepPathRgb,  qRgb(0, 0, 0), qRgb(175, 175, 175), qRgb(60, 60, 60)};
    QRgb best = palette[0];
    int least = 1 << 30;
    for (const QRgb c : palette) {
        const int d =
            std::abs(qRed(c) - qRed(pixel)) + std::abs(qGreen(c) - qGreen(pixel)) + std::abs(qBlue(c) - qBlue(pixel));
        if (d < least) {
            least = d;
            best = c | 0xFF000000u;
        }
    }
    return best;
}

// The report's code list as scrolled: what its scroll bar shows.
QList<int> CodeListScroll(Shown& s)
{
    s.form.Report().Build();
    const QScrollBar* bar = s.form.Report().findChild<QPlainTextEdit*>()->verticalScrollBar();
    return {bar->minimum(), bar->maximum(), bar->pageStep(), bar->value()};
}

// The window as it stays: once the zoom's badge and the scroll bars have gone.
QImage Grab(Shown& s)
{
    for (int i = 0; i < 200 && (s.form.ZoomBadgeShown() || s.form.View().BarsShown()); ++i)
        QTest::qWait(20);
    return s.form.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

int Count(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

} // namespace

class StepModeTest : public QObject {
    Q_OBJECT
private slots:
    // Whether the report's lines wrap depends on the text size and the fonts.
    void forwardAndBackAgainLeavesTheDrawingAlone_data()
    {
        QTest::addColumn<int>("textPixels");
        QTest::newRow("the report's own size") << 0;
        QTest::newRow("large text, lines wrapped") << 40;
    }

    void forwardAndBackAgainLeavesTheDrawingAlone()
    {
        QFETCH(int, textPixels);
        Shown s;
        s.form.resize(1000, 700);
        if (textPixels > 0)
            s.form.Report().SetTextPixels(textPixels);
        QVERIFY(s.form.ShowPicture(Binarize(BowTie())).ok());
        Search(s, QPoint(10 + 20, 10 + 2));
        const QImage drawing = s.form.Surface().Image();
        StepMode& steps = s.form.Steps();
        QVERIFY(!steps.Active());
        QCOMPARE(s.form.View().Zoom(), 1);
        steps.Next(); // F6: into step mode, at step 0
        QVERIFY(steps.Active());
        QCOMPARE(steps.Current(), 0);
        QCOMPARE(s.form.View().Zoom(), kStepModeZoom);
        QVERIFY(s.form.Report().isVisible());
        const QImage first = Grab(s);
        const QList<int> firstScroll = CodeListScroll(s);
        const ViewGeometry firstView = s.form.View().Geometry();
        const int n = steps.Count();
        QVERIFY(n > 10);

        // Each step as the search without a window records it.
        TraceSteps alone;
        FollowOutline(s.form.Surface(), QPoint(10 + 20, 10 + 2), kChainCapacity, TraceRule::FirstReturn, &alone);
        QCOMPARE(int(alone.steps.size()), n);
        for (int k = 1; k <= n; ++k) {
            steps.Next();
            QCOMPARE(steps.Current(), k);
            QVERIFY2(s.form.Report().StepLine().startsWith(StepLine(alone, k, QPoint(10, 10))),
                     qPrintable(s.form.Report().StepLine()));
            QCOMPARE(s.form.Report().HighlightedOffset(), int(CodeOffset(s.form.LastReport(), k - 1)));
        }
        QVERIFY2(s.form.Report().StepLine().contains(QStringLiteral("re-entered the start pixel")),
                 qPrintable(s.form.Report().StepLine()));
        // The current pixel's frame and the arrow are on the screen, not in the drawing.
        QVERIFY(Count(Grab(s), kStepArrowRgb) > 20);
        steps.Next(); // no further than the end
        QCOMPARE(steps.Current(), n);
        for (int k = n; k > 0; --k)
            steps.Previous();
        QCOMPARE(steps.Current(), 0);
        s.form.View().SetView(firstView); // the view followed the trace
        QCOMPARE(Grab(s), first);
        // Pixels alike can still hide a list scrolled otherwise, on another machine's fonts.
        QCOMPARE(CodeListScroll(s), firstScroll);
        QCOMPARE(s.form.Surface().Image(), drawing);
        steps.Leave();
        QVERIFY(!steps.Active());
        QCOMPARE(Count(Grab(s), kStepArrowRgb), 0);
        QCOMPARE(s.form.Report().HighlightedOffset(), -1);
        QCOMPARE(s.form.Surface().Image(), drawing);
    }

    void theTextbookRuleWhereTheSearchTookIt()
    {
        Shown s;
        s.form.resize(1000, 700);
        QVERIFY(s.form.ShowPicture(Binarize(BowTie())).ok());
        Search(s, QPoint(10 + 15, 10 + 2)); // down the neck's column
        const int window = s.form.Trace().ChainLength;
        SearchBy(s, TraceRule::Moore);
        Search(s, QPoint(10 + 15, 10 + 2));
        StepMode& steps = s.form.Steps();
        steps.Enter();
        QVERIFY2(s.form.Report().Report().startsWith(QStringLiteral("Rule: textbook")),
                 qPrintable(s.form.Report().Report()));
        QVERIFY2(steps.Count() > window + 20, "the whole outline, past its neck");
        QCOMPARE(steps.Count(), s.form.Trace().ChainLength);
        for (int k = 0; k < steps.Count(); ++k)
            steps.Next();
        QVERIFY(s.form.Report().StepLine().contains(QStringLiteral("Jacob")));
    }

    // The report panel, the box's details, the clipboard and step mode all
    // speak of the trace the search made, whatever follows; a choice made
    // after it is for the next search.
    void oneTraceOneReport_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("named");
        QTest::newRow("textbook") << TracingChoiceIndex(TraceRule::Moore) << QStringLiteral("Rule: textbook");
        QTest::newRow("four neighbours") << TracingChoiceIndex(Connectivity::Four)
                                         << QStringLiteral("Neighbours: four");
    }
    void oneTraceOneReport()
    {
        QFETCH(int, choice);
        QFETCH(QString, named);
        Shown s;
        s.form.resize(1000, 700);
        QVERIFY(s.form.ShowPicture(Binarize(BowTie())).ok());
        SearchBy(s, TracingChoice(choice));
        Search(s, QPoint(10 + 15, 10 + 2));
        const QString report = s.form.LastReport();
        QVERIFY2(report.startsWith(named), qPrintable(report));
        // A compositor without a seat keeps no clipboard.
        QGuiApplication::clipboard()->setText(QStringLiteral("probe"));
        const bool clipboard = QGuiApplication::clipboard()->text() == QStringLiteral("probe");
        auto same = [&](const char* after) {
            QVERIFY2(s.form.Report().Report() == report, after);
            s.form.Keys().copy->trigger();
            QVERIFY2(!clipboard || QGuiApplication::clipboard()->text() == report, after);
        };
        same("the search");
        PRESS(s, QKeySequence(Qt::Key_F6));
        QCOMPARE(s.form.Steps().Choice(), TracingChoice(choice));
        same("step mode");
        PRESS(s, QKeySequence(Qt::Key_Escape));
        same("step mode left");
        s.form.View().SetZoom(8);
        s.form.View().ResetView();
        same("zoom in and out");
        PRESS(s, QKeySequence(Qt::Key_F4));
        PRESS(s, QKeySequence(Qt::Key_F4));
        same("the panel hidden and shown");
        PRESS(s, QKeySequence(Qt::Key_F8));
        PRESS(s, QKeySequence(Qt::Key_F8));
        same("practice in and out");
        // Another choice now is the next search's, and says so.
        SearchBy(s, Tracing());
        same("another choice");
        QVERIFY2(s.form.Report().Status().contains(QStringLiteral("next search")),
                 qPrintable(s.form.Report().Status()));
    }

    // Four neighbours beside the eight: the same search point, four probes
    // a step at most, arrows along the axes, guesses 0 to 3.
    void fourNeighboursBesideTheEight()
    {
        Shown s;
        s.form.resize(1000, 700);
        QVERIFY(s.form.ShowPicture(Binarize(BowTie())).ok());
        SearchBy(s, Connectivity::Four);
        Search(s, QPoint(10 + 15, 10 + 2));
        StepMode& steps = s.form.Steps();
        steps.Enter();
        QVERIFY2(s.form.Report().Report().startsWith(QStringLiteral("Neighbours: four")),
                 qPrintable(s.form.Report().Report()));
        const TraceSteps& four = steps.Steps();
        QCOMPARE(four.connectivity, Connectivity::Four);
        QVERIFY(!four.steps.empty());
        const ViewGeometry view{32, QPoint(0, 0)};
        for (std::size_t k = 0; k < four.steps.size(); ++k) {
            const TraceStep& step = four.steps[k];
            QVERIFY(step.probeCount <= 4);
            QVERIFY(step.took >= 0 && step.took < 4);
            QImage image(1200, 1000, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter p(&image);
            PaintStep(p, view, four, int(k) + 1);
            p.end();
            // Along the move's own axis, a third of the way to the neighbour.
            const QPointF from = view.ToView(QPointF(step.at) + QPointF(0.5, 0.5));
            const QPoint along = (from + QPointF(Neighbour(QPoint(), step.took, Connectivity::Four)) * 11.0).toPoint();
            QCOMPARE(image.pixel(along), kStepArrowRgb);
        }
        // A guess is a side neighbour's digit: 5 is no guess.
        steps.SetPredicting(true);
        steps.Next();
        QVERIFY(steps.WaitingForGuess());
        PRESS(s, QKeySequence(Qt::Key_5));
        QVERIFY(steps.WaitingForGuess());
        PRESS(s, QKeySequence(Qt::Key_0 + four.steps[std::size_t(steps.Current() - 1)].took));
        QVERIFY(!steps.WaitingForGuess());
        QVERIFY(s.form.Report().StepLine().contains(QStringLiteral("right")));
    }

    void keysOfStepMode()
    {
        Shown s;
        s.form.resize(1000, 700);
        QVERIFY(s.form.ShowPicture(Binarize(BowTie())).ok());
        Search(s, QPoint(10 + 20, 10 + 2));
        StepMode& steps = s.form.Steps();
        PRESS(s, QKeySequence(Qt::Key_F6));
        QVERIFY(steps.Active());
        PRESS(s, QKeySequence(Qt::Key_F6));
        QCOMPARE(steps.Current(), 1);
        // While it runs, the keys are its own, wherever the focus is.
        auto* text = s.Child<QLineEdit>("edShow");
        text->setFocus();
        for (const auto& [key, after] : {std::pair{Qt::Key_Right, 2}, std::pair{Qt::Key_PageDown, 3},
                                         std::pair{Qt::Key_Left, 2}, std::pair{Qt::Key_PageUp, 1}}) {
            QTest::keyClick(text, key);
            QCOMPARE(steps.Current(), after);
        }
        PRESS(s, QKeySequence(Qt::SHIFT | Qt::Key_F6));
        QCOMPARE(steps.Current(), 0);
        steps.SetSpeed(20);
        QTest::keyClick(text, Qt::Key_Space);
        QVERIFY(steps.Playing());
        QTRY_VERIFY_WITH_TIMEOUT(steps.Current() >= 3, 2000);
        PRESS(s, QKeySequence(Qt::Key_F7));
        QVERIFY(!steps.Playing());
        QTest::keyClick(text, Qt::Key_Escape);
        QVERIFY(!steps.Active());
        // Afterwards the edit box has its keys back.
        text->setCursorPosition(0);
        QTest::keyClick(text, Qt::Key_Right);
        QCOMPARE(text->cursorPosition(), 1);
    }

    // At step 0 each key for the step before keeps step 0, once or pressed
    // again and again; one step on from there is step 1.
    void backAtTheFirstStepStaysThere_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("presses");
        const std::pair<const char*, int> keys[] = {{"Left", int(Qt::Key_Left)},
                                                    {"Page Up", int(Qt::Key_PageUp)},
                                                    {"Shift+F6", (Qt::SHIFT | Qt::Key_F6).toCombined()}};
        for (const auto& [name, key] : keys)
            for (const int presses : {1, 4})
                QTest::addRow("%s, %d times", name, presses) << key << presses;
    }
    void backAtTheFirstStepStaysThere()
    {
        QFETCH(int, key);
        QFETCH(int, presses);
        Shown s;
        s.form.resize(1000, 700);
        QVERIFY(s.form.ShowPicture(Binarize(BowTie())).ok());
        Search(s, QPoint(10 + 20, 10 + 2));
        StepMode& steps = s.form.Steps();
        PRESS(s, QKeySequence(Qt::Key_F6));
        QVERIFY(steps.Active());
        QCOMPARE(steps.Current(), 0);
        const QString first = s.form.Report().StepLine();
        QVERIFY2(first.startsWith(QStringLiteral("Step 0 of ")), qPrintable(first));
        for (int i = 0; i < presses; ++i) {
            PRESS(s, QKeySequence(key));
            QVERIFY(steps.Active());
            QCOMPARE(steps.Current(), 0);
            QCOMPARE(s.form.Report().StepLine(), first);
        }
        QCOMPARE(s.form.Report().HighlightedOffset(), -1);
        PRESS(s, QKeySequence(Qt::Key_Right));
        QCOMPARE(steps.Current(), 1);
        QVERIFY2(s.form.Report().StepLine().startsWith(QStringLiteral("Step 1 of ")),
                 qPrintable(s.form.Report().StepLine()));
        QCOMPARE(s.form.Report().HighlightedOffset(), int(CodeOffset(s.form.LastReport(), 0)));
    }

    void playStopsAtTheEnd()
    {
        Shown s;
        s.form.resize(800, 600);
        s.form.Surface().FillRect(QRect(30, 30, 3, 2), clBlack);
        Search(s, QPoint(31, 10));
        StepMode& steps = s.form.Steps();
        steps.SetSpeed(20);
        steps.TogglePlay();
        QVERIFY(steps.Active() && steps.Playing());
        QTRY_VERIFY_WITH_TIMEOUT(!steps.Playing(), 3000);
        QCOMPARE(steps.Current(), steps.Count());
    }

    void aNewDrawingEndsStepMode()
    {
        Shown s;
        s.form.resize(800, 600);
        s.form.Surface().FillRect(QRect(30, 30, 6, 5), clBlack);
        Search(s, QPoint(32, 10));
        s.form.Steps().Enter();
        s.form.Steps().Next();
        // Another search (the view is zoomed now: the point set as a click would): its own steps from step 0.
        s.form.Surface().FillRect(QRect(60, 30, 3, 3), clBlack);
        s.form.Trace().ClickX = 61;
        s.form.Trace().ClickY = 10;
        const auto seen = AcceptNextBox(0);
        QTest::mouseClick(s.Button("btn90Degree"), Qt::LeftButton);
        QVERIFY(seen->shown);
        QVERIFY(s.form.Steps().Active());
        QCOMPARE(s.form.Steps().Current(), 0);
        QCOMPARE(s.form.Steps().Count(), 8);
        QTest::mouseClick(s.Button("btnShowText"), Qt::LeftButton);
        QVERIFY(!s.form.Steps().Active());
        s.form.Steps().Enter(); // nothing to replay now
        QVERIFY(!s.form.Steps().Active());
        QVERIFY(s.form.Report().Status().contains(QStringLiteral("Vatremo")));
    }

    // A wrong step, as practice shows it at zoom 16: the student's move a
    // red dashed arrow, the outline's a green solid one, each at least 0.8
    // of a cell long with a head that shows; nothing else red.
    void aWrongStepIsToldByColourAndShape()
    {
        TraceSteps steps;
        Canvas c(40, 30);
        c.FillRect(QRect(10, 10, 8, 6), clBlack);
        FollowOutline(c, QPoint(12, 0), 0, TraceRule::FirstReturn, &steps);
        const int zoom = 16;
        const ViewGeometry view{zoom, QPoint(100, 100)};
        for (int k : {1, 3, 9}) {
            const TraceStep& step = steps.steps[std::size_t(k - 1)];
            StepLook look;
            look.wrong = (step.took + 3) % 8;
            QImage image(640, 480, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter p(&image);
            PaintStep(p, view, steps, k, look);
            p.end();
            const QPointF from = view.ToView(QPointF(step.at) + QPointF(0.5, 0.5));
            auto sideOf = [&](int code) {
                const QPointF d(DirDX[std::size_t(code)], DirDY[std::size_t(code)]);
                return d; // a cell each way
            };
            // Where pixels of `colour` lie along the move `code`: how far, and how wide.
            auto along = [&](QRgb colour, int code) {
                const QPointF d = sideOf(code), unit = d / std::hypot(d.x(), d.y()), across(-unit.y(), unit.x());
                double farthest = 0, widest = 0;
                int off = 0;
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < image.width(); ++x) {
                        if (Nearest(image.pixel(x, y)) != colour)
                            continue;
                        const QPointF v = QPointF(x + 0.5, y + 0.5) - from;
                        const double t = QPointF::dotProduct(v, unit), w = std::abs(QPointF::dotProduct(v, across));
                        if (t < -3 || w > zoom * 0.5) {
                            ++off;
                            continue;
                        }
                        farthest = std::max(farthest, t);
                        if (t > zoom * 0.45) // the head, past the shaft's half-width of a pixel or two
                            widest = std::max(widest, w);
                    }
                return std::tuple(farthest, widest, off);
            };
            const auto [redFar, redHead, redOff] = along(kStepWrongRgb, look.wrong);
            const auto [greenFar, greenHead, greenOff] = along(kStepArrowRgb, step.took);
            QCOMPARE(redOff, 0); // no red frame, label or mark but the student's move
            // At least 0.8 of a cell, less the pixel or two a point antialiases away.
            QVERIFY2(redFar + 2 >= 0.8 * zoom, qPrintable(QString::number(redFar)));
            QVERIFY2(greenFar + 2 >= 0.8 * zoom, qPrintable(QString::number(greenFar)));
            QVERIFY2(redHead >= 3 && greenHead >= 3, qPrintable(QStringLiteral("%1 %2").arg(redHead).arg(greenHead)));
            // Dashed and solid: along the first half of each shaft, the red
            // one has gaps and the green one none.
            auto onShaft = [&](QRgb colour, int code) {
                const QPointF d = sideOf(code);
                int on = 0;
                for (int i = 1; i <= 20; ++i) {
                    const QPointF at = from + d * (zoom * 0.5 * i / 20.0);
                    on += image.pixel(at.toPoint()) == colour;
                }
                return on;
            };
            const int red = onShaft(kStepWrongRgb, look.wrong), green = onShaft(kStepArrowRgb, step.took);
            QVERIFY2(red > 4 && red < 18, qPrintable(QString::number(red)));
            QVERIFY2(green >= 18, qPrintable(QString::number(green)));
        }
    }

    // The overlay painted for every step stays inside what it speaks of.
    void overlayDrawsEveryStep()
    {
        TraceSteps steps;
        Canvas c(40, 30);
        c.FillRect(QRect(10, 10, 8, 6), clBlack);
        FollowOutline(c, QPoint(12, 0), 0, TraceRule::FirstReturn, &steps);
        const ViewGeometry view{16, QPoint(100, 100)};
        for (int k = 0; k <= int(steps.steps.size()); ++k) {
            QImage image(640, 480, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter p(&image);
            PaintStep(p, view, steps, k);
            p.end();
            QVERIFY(Count(image, kStepArrowRgb) > 10);
            if (k > 0) // the step taken points from where it stood
                QCOMPARE(
                    image.pixel(view.ToView(QPointF(steps.steps[std::size_t(k - 1)].at) + QPointF(0.5, 0.5)).toPoint()),
                    kStepArrowRgb);
        }
    }
};

int main(int argc, char** argv)
{
    Application app(argc, argv);
    StepModeTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_step_mode.moc"
