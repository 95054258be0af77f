// The window as a lecture hall needs it: nothing of the report panel under
// the Functions panel at 1024 x 768 and larger, wherever that is dragged;
// zoom keys that land on the lesson; step mode readable from the back; the
// same words in every language; a picture's own coordinates; the ant on the
// character that was traced, at a pace a teacher chooses; lines that wrap;
// scroll bars that leave the drawing in view.
#include "desktop/application.h"
#include "picture/picture.h"
#include "tests/form_fixture.h"
#include "tests/modal.h"
#include "tests/pictures.h"
#include "tests/pump.h"
#include "trace/boundary_tracer.h"
#include "trace/direction.h"
#include "trace/magnified.h"
#include "ui/report_panel.h"
#include "ui/step_mode.h"
#include "ui/view_control.h"
#include "view/step_overlay.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextDocumentFragment>
#include <QtTest>

using namespace lunaqir;
using namespace lunaqir::test;

namespace {

// A block clicked from above and traced, the box answered.
void TraceBlock(Shown& s, const QRect& block = QRect(100, 150, 30, 20))
{
    s.form.Surface().FillRect(block, clBlack);
    // The search runs down from the clicked point, so the click must be above the block. For the
    // default block the centre column is (100 + 129) / 2 = 114, and the click goes to (114, 140),
    // ten rows above its top edge.
    QTest::mouseClick(&s.form, Qt::LeftButton, {}, QPoint(block.center().x(), block.top() - 10));
    // The answer must be waiting before the trace button is clicked, as the box is modal and holds
    // up the click until it is closed.
    const auto box = AcceptNextBox();
    QTest::mouseClick(s.Button("btn90Degree"), Qt::LeftButton);
    QVERIFY(box->shown);
}

// What the report panel shows a reader: its labels, buttons, boxes and text.
QList<QWidget*> Readable(ReportPanel& panel)
{
    QList<QWidget*> shown;
    for (QWidget* w : panel.findChildren<QWidget*>()) {
        // Only widgets that carry something to read or use count. A bare container may reach under
        // the Functions panel without hiding anything from a reader.
        const bool readable = qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)
                              || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w)
                              || qobject_cast<QPlainTextEdit*>(w);
        // Visibility is asked relative to the panel, so a widget counts unless it, or a parent
        // below the panel, is hidden.
        if (readable && w->isVisibleTo(&panel))
            shown += w;
    }
    return shown;
}

// A widget's own geometry is relative to its parent, and the report's widgets are nested. Mapping
// the corner to the window gives rectangles that can be compared with each other.
QRect InWindow(QWidget* w, QWidget* window)
{
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// Counts pixels of pure red outside the given rectangle; another shade of red is not counted. Zero
// means that no such mark was left beside the copy.
int RedOutside(const Canvas& canvas, const QRect& copy)
{
    const QImage image = canvas.Image();
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            red += !copy.contains(x, y) && image.pixel(x, y) == qRgb(255, 0, 0);
    return red;
}

// Paints one step on plain white instead of on the surface, so two renders differ only by what
// PaintStep itself draws.
QImage Render(const TraceSteps& steps, int k, const ViewGeometry& view, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintStep(painter, view, steps, k);
    return image;
}

} // namespace

class LectureTest : public QObject {
    Q_OBJECT
private slots:
    void nothingUnderTheFunctionsPanel_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QPoint>(
            "functionsFromRight"); // where the panel lies, from the window's top-right; none: as it starts
        // Two window sizes with five places each give ten rows. Places count from the right edge,
        // so they keep their distance from it in either size: 300 puts the panel at x = 724 in the
        // smaller window and at 980 in the larger.
        for (const QSize size : {QSize(1024, 768), QSize(1280, 1024)}) {
            const QByteArray name = QByteArray::number(size.width()) + " x " + QByteArray::number(size.height());
            // A null point stands for leaving the panel alone; the test moves it only when the
            // point is not null.
            QTest::newRow(name + ", where it starts") << size << QPoint();
            QTest::newRow(name + ", over the report's top") << size << QPoint(300, 16);
            QTest::newRow(name + ", over the report's middle") << size << QPoint(420, size.height() / 2 - 90);
            QTest::newRow(name + ", over the report's bottom right") << size << QPoint(230, size.height() - 200);
            QTest::newRow(name + ", across the report's edge") << size << QPoint(560, 300);
        }
    }
    void nothingUnderTheFunctionsPanel()
    {
        QFETCH(QSize, window);
        QFETCH(QPoint, functionsFromRight);
        Shown s;
        s.form.resize(window);
        TraceBlock(s);
        s.form.Steps().Enter(); // the step controls, the legend and the step line
        // The status is made long on purpose: wrapping adds rows, which push the other widgets
        // about and leave less room to keep clear of the panel.
        s.form.Report().SetStatus(QStringLiteral("Why the last search found nothing, in a line long enough to wrap "
                                                 "round the panel's width at least once."));
        QGroupBox* functions = s.Panel();
        if (!functionsFromRight.isNull())
            functions->move(window.width() - functionsFromRight.x(), functionsFromRight.y());
        // Pending events run here, so the report can lay itself out around the moved panel before
        // any rectangle is read.
        QTest::qWait(0);
        ReportPanel& panel = s.form.Report();
        QVERIFY(panel.isVisible());
        const QRect covered = functions->geometry();
        const QList<QWidget*> shown = Readable(panel);
        // Without this an empty or nearly empty list would pass the loop below with nothing
        // checked.
        QVERIFY(shown.size() > 10);
        for (QWidget* w : shown) {
            const QRect at = InWindow(w, &s.form);
            const QString name = QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName();
            QVERIFY2(!at.intersects(covered), qPrintable(name));
            // Getting out of the way is not enough: a widget pushed past the report's own edge
            // would be clear of the Functions panel and still unreadable.
            QVERIFY2(panel.geometry().contains(at), qPrintable(name + QStringLiteral(": cut by the panel's edge")));
        }
    }

    void keysZoomAboutTheLesson()
    {
        Shown s;
        s.form.resize(1000, 700);
        // The pointer over the drawing: the pixel under it stays there.
        const QPoint pointer(300, 400);
        QCursor::setPos(s.form.mapToGlobal(pointer));
        if (s.form.mapFromGlobal(QCursor::pos()) != pointer)
            QSKIP("the pointer cannot be placed here");
        const QPoint under = s.form.View().Geometry().SurfacePixel(pointer);
        s.form.ZoomByKey(1);
        QCOMPARE(s.form.View().Zoom(), 2);
        QCOMPARE(s.form.View().Geometry().SurfacePixel(pointer), under);
        // Over a panel, without a search: the text's corner stays put.
        s.form.View().ResetView();
        QCursor::setPos(s.Panel()->mapToGlobal(QPoint(20, 20)));
        s.form.ZoomByKey(2);
        QCOMPARE(s.form.View().Zoom(), 3);
        QCOMPARE(s.form.View().Geometry().ToView(QPointF(10.5, 10.5)), QPointF(10.5, 10.5));
        // After a search, its start pixel: in view, where it was.
        s.form.View().ResetView();
        TraceBlock(s, QRect(700, 500, 30, 20));
        const QPointF start = s.form.View().Geometry().ToView(QPointF(715.5, 500.5));
        s.form.ZoomByKey(1);
        const QPointF after = s.form.View().Geometry().ToView(QPointF(715.5, 500.5));
        QVERIFY2(std::abs(after.x() - start.x()) <= 1 && std::abs(after.y() - start.y()) <= 1, // a whole-pixel scroll
                 qPrintable(QStringLiteral("%1, %2").arg(after.x()).arg(after.y())));
        // The level shows for a moment over the drawing, and stays in the report panel.
        QVERIFY(s.form.ZoomBadgeShown());
        QTRY_VERIFY_WITH_TIMEOUT(!s.form.ZoomBadgeShown(), 3000);
        s.form.Report().Build(); // as the panel is when first shown
        QVERIFY(s.form.Report().findChild<QLabel*>() != nullptr);
        bool said = false;
        for (const QLabel* label : s.form.Report().findChildren<QLabel*>())
            said = said || label->text() == QStringLiteral("× 2");
        QVERIFY(said);
    }

    void stepModeReadableFromTheBack_data()
    {
        QTest::addColumn<int>("zoomBefore");
        QTest::addColumn<int>("zoomIn");
        QTest::newRow("from 1") << 1 << kStepModeZoom;
        QTest::newRow("from 8") << 8 << kStepModeZoom;
        QTest::newRow("from 16") << 16 << kStepModeZoom;
        // Entering step mode raises the zoom to kStepModeZoom but does not lower a larger one, so
        // 32 stays 32.
        QTest::newRow("from 32") << 32 << 32;
    }
    void stepModeReadableFromTheBack()
    {
        QFETCH(int, zoomBefore);
        QFETCH(int, zoomIn);
        Shown s;
        s.form.resize(1000, 700);
        TraceBlock(s);
        s.form.View().SetZoom(zoomBefore);
        // The geometry is kept as a copy, because the view changes under it; leaving step mode
        // must bring back both zoom and scroll.
        const ViewGeometry before = s.form.View().Geometry();
        StepMode& steps = s.form.Steps();
        steps.Enter();
        QCOMPARE(s.form.View().Zoom(), zoomIn);
        // The current pixel stays in view, however far the view is scrolled.
        steps.Next();
        steps.Next();
        s.form.View().ScrollTo(QPoint(0, 0));
        s.form.View().ScrollTo(QPoint(100000, 100000));
        // A rectangle of one surface pixel becomes a whole block in the view, so the check covers
        // the full block and not just its corner.
        const QRect block = s.form.View().Geometry().ToView(QRect(steps.Standing(), QSize(1, 1)));
        // The report takes its width from the window, so only what remains beside it counts as in
        // view.
        QVERIFY2(QRect(0, 0, s.form.width() - s.form.Report().width(), s.form.height()).contains(block),
                 qPrintable(QStringLiteral("%1, %2").arg(block.x()).arg(block.y())));
        // Esc gives the view back as it was.
        steps.Leave();
        QCOMPARE(s.form.View().Geometry(), before);
    }

    // The labels are painted over the step's arrow, never under it.
    void theArrowNeverCoversALabel()
    {
        Canvas surface(40, 40);
        surface.FillRect(QRect(10, 10, 8, 8), clBlack);
        TraceSteps steps;
        // The search drops from (14, 0) to the top edge of the square at (14, 10), and the
        // recorded steps are what gets painted below.
        FollowOutline(surface, QPoint(14, 0), 100, TraceRule::FirstReturn, &steps);
        QVERIFY(steps.heading >= 0);
        // With no scroll, surface pixel (x, y) starts at x and y times kStepModeZoom in the image,
        // so the whole canvas fits the size below.
        const ViewGeometry view{kStepModeZoom, QPoint(0, 0)};
        const QSize size(40 * kStepModeZoom, 40 * kStepModeZoom);
        // A heading of -1 stands for no direction, which leaves the starting picture without its
        // arrow and gives something to compare with.
        TraceSteps noArrow = steps;
        noArrow.heading = -1;
        for (int k : {0, 1, 2}) {
            const QImage full = Render(steps, k, view, size), without = Render(k == 0 ? noArrow : steps, k, view, size);
            // The taken neighbour's label: where it is painted, nothing lies over it.
            const QPoint from = k == 0 ? steps.scanTo : steps.steps[std::size_t(k - 1)].at;
            const int code = k == 0 ? steps.heading : steps.steps[std::size_t(k - 1)].took;
            // Moved out of the arrow's way, 0.35 of a block beyond the neighbour's centre.
            const QPointF out(DirDX[std::size_t(code)], DirDY[std::size_t(code)]);
            // The direction is divided by its length so that diagonals move no farther than
            // straight ones: (1, 1) has length 1.41 and shifts the label by about 0.25 of a block
            // each way, still 0.35 in all.
            const QPointF centre = view.ToView(QPointF(Neighbour(from, code)) + QPointF(0.5, 0.5))
                                   + out / std::hypot(out.x(), out.y()) * (0.35 * kStepModeZoom);
            // The box is centred on the label: it starts 0.3 of a block left and 0.4 above, and is
            // twice that wide and high.
            const QRect label =
                QRectF(centre - QPointF(0.3, 0.4) * kStepModeZoom, QSizeF(0.6, 0.8) * kStepModeZoom).toRect();
            int painted = 0;
            for (int y = label.top(); y <= label.bottom(); ++y)
                for (int x = label.left(); x <= label.right(); ++x) {
                    if (k != 0 || without.pixel(x, y) == qRgb(0, 0, 0))
                        continue;
                    ++painted;
                    QCOMPARE(full.pixel(x, y), without.pixel(x, y));
                }
            // A label area in the wrong place could pass with hardly a pixel compared, so a
            // minimum is asked for.
            QVERIFY(k != 0 || painted > 50);
            // 20 pixels high: a digit's own strokes, in the label's colour, over 13 rows.
            if (k == 0) {
                // The limits start crossed over, so the first hit sets both, and without a hit the
                // height comes out too small and fails. Rows 20 to 32 would give 13. The picture
                // without the arrow is measured, so the arrow cannot add rows.
                int top = label.bottom(), bottom = label.top();
                for (int y = label.top(); y <= label.bottom(); ++y)
                    for (int x = label.left(); x <= label.right(); ++x)
                        if ((without.pixel(x, y) | 0xFF000000u) == kStepArrowRgb) {
                            top = std::min(top, y);
                            bottom = std::max(bottom, y);
                        }
                QVERIFY2(bottom - top + 1 >= 13, qPrintable(QString::number(bottom - top + 1)));
            }
        }
    }

    void theLegendNamesTheMarks()
    {
        Shown s;
        TraceBlock(s);
        s.form.Steps().Enter();
        QString legend;
        // The legend is recognised by the word "tested" in a visible label. Its markup is stripped
        // and its non-breaking spaces become plain ones, so that the phrases below can be found as
        // typed.
        for (const QLabel* label : s.form.Report().findChildren<QLabel*>())
            if (label->isVisibleTo(&s.form.Report()) && label->text().contains(QStringLiteral("tested")))
                legend = QTextDocumentFragment::fromHtml(label->text()).toPlainText().replace(QChar(0xA0), u' ');
        for (const char* words :
             {"tested, black", "tested, background", "not tested", "the step taken", "the path so far"})
            QVERIFY2(legend.contains(QLatin1String(words)), words);
    }

    void aStepInTheSameWordsAsTheCommandLine()
    {
        Shown s;
        TraceBlock(s);
        StepMode& steps = s.form.Steps();
        steps.Enter();
        for (int k = 1; k <= 3; ++k) {
            steps.Next();
            const QString line = s.form.Report().StepLine();
            // The 7 is the length of "tested " itself, so what remains begins with the first
            // direction number, as in "1 background, 2 black".
            const QString tested = line.mid(line.indexOf(QStringLiteral("tested ")) + 7);
            static const QRegularExpression probe(QStringLiteral("^\\d (background|black)(, \\d (background|black))*"));
            QVERIFY2(probe.match(tested).hasMatch(), qPrintable(line));
        }
    }

    void onAPictureItsOwnCoordinates()
    {
        Shown s;
        s.form.resize(1000, 700);
        // A lone pixel at (7, 5) of the picture, and a 2 x 2 square at (2, 2).
        QVERIFY(s.form
                    .ShowPicture(Binarize(PictureFromArt(
                        {"..........", "..........", "..##......", "..##......", "..........", ".......#.."})))
                    .ok());
        // The picture's corner lies at (10, 10) on the surface, so this click is at (2, 0) of the
        // picture and the scan goes down column 2.
        QTest::mouseClick(&s.form, Qt::LeftButton, {}, QPoint(10 + 2, 10));
        const auto box = AcceptNextBox();
        QTest::mouseClick(s.Button("btn90Degree"), Qt::LeftButton);
        QVERIFY(box->shown);
        s.form.Steps().Enter();
        QVERIFY2(
            s.form.Report().StepLine().startsWith(QStringLiteral("Step 0 of 4: the scan from (2, 0) down to (2, 2)")),
            qPrintable(s.form.Report().StepLine()));
        s.form.Steps().Next();
        QVERIFY2(s.form.Report().StepLine().contains(QStringLiteral("at (2, 2)")),
                 qPrintable(s.form.Report().StepLine()));
        // The bounds include their last pixels: a square two wide from 2 ends at 3.
        QVERIFY2(
            s.form.LastReport().contains(QStringLiteral("Bounds in the picture: left 2, top 2, right 3, bottom 3")),
            qPrintable(s.form.LastReport()));
        // Step mode has enlarged the view. Leaving it brings the old view back, so window and
        // surface coordinates agree again for the next click.
        s.form.Steps().Leave();
        QTest::mouseClick(&s.form, Qt::LeftButton, {}, QPoint(10 + 7, 10));
        // No answer is set up for this click, as a lone pixel is reported in the status line and
        // not in a box.
        QTest::mouseClick(s.Button("btn90Degree"), Qt::LeftButton);
        QVERIFY2(s.form.Report().Status().contains(QStringLiteral("a black pixel at (7, 5)")),
                 qPrintable(s.form.Report().Status()));
    }

    void theAntWalksOnTheCharacterTraced_data()
    {
        QTest::addColumn<int>("character");
        QTest::newRow("the first") << 0;
        QTest::newRow("the second") << 1;
        QTest::newRow("the third") << 2;
    }
    void theAntWalksOnTheCharacterTraced()
    {
        QFETCH(int, character);
        Shown s;
        s.form.resize(1280, 1000);
        // The letters stand at positions 0, 2 and 4 with spaces between, so twice the row's number
        // is the length of the text before the chosen one.
        const QString text = QStringLiteral("I I I");
        s.Child<QLineEdit>("edShow")->setText(text);
        QTest::mouseClick(s.Button("btnShowText"), Qt::LeftButton);
        const Canvas& canvas = s.form.Surface();
        // The character's first black column, from its cell on.
        const int from = 10 + canvas.TextWidth(text.left(qsizetype{2} * character));
        QPoint top;
        // The inner break leaves just one column; the outer loop stops because top is no longer
        // null. A black pixel in the first row reached is therefore the highest one of the
        // leftmost column.
        for (int x = from; x < from + 200 && top.isNull(); ++x)
            for (int y = 10; y < 120; ++y)
                if (canvas.Pixel(x, y) == clBlack) {
                    top = QPoint(x + 1, y);
                    break;
                }
        QVERIFY(!top.isNull());
        // Two rows above the stroke is white ground, from where the search runs down onto the
        // character.
        QTest::mouseClick(&s.form, Qt::LeftButton, {}, top - QPoint(0, 2));
        const auto box = AcceptNextBox();
        QTest::mouseClick(s.Button("btn90Degree"), Qt::LeftButton);
        QVERIFY(box->shown);
        QVERIFY(s.form.Trace().ChainLength > 20);
        Pump pump;
        s.form.SetMessagePump(&pump);
        QTest::mouseClick(s.Button("bbtnAnt"), Qt::LeftButton); // "Keep Ant's Traces" off
        // The walk pumps once for each step of the chain, so the count shows that the ant went all
        // the way round.
        QCOMPARE(pump.pumps, s.form.Trace().ChainLength);
        const AntState& ant = s.form.Ant();
        const QRect square = AntSourceSquare(canvas, s.form.Trace(), ant, AntSquare::Fitting);
        const QRect copy = ant.copy;
        QCOMPARE(copy.size(), QSize(Magnify(0, square.width()), Magnify(0, square.height())));
        // With traces off, red may remain only inside the ant's copy.
        QCOMPARE(RedOutside(canvas, copy), 0);
        // The copy holds the traced outline: its start pixel's place is black.
        const QPoint start(Magnify(copy.left(), s.form.Trace().StartX - square.left()),
                           Magnify(copy.top(), s.form.Trace().StartY - square.top()));
        QCOMPARE(canvas.Pixel(start.x(), start.y()), clBlack);
        if (character == 0) // within the first character's square: that square, as always
            QCOMPARE(square, QRect(0, 0, ant.AntCell, ant.AntCell));
    }

    // The ant's copy never covers the enlarged outline it copies: where the
    // described place would, it goes beside or below it. The first
    // character's copy stays where it always was.
    void theAntsCopySparesTheOutline_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("character"); // of the default text
        QTest::newRow("H, 1280 x 1024") << QSize(1280, 1024) << 2;
        QTest::newRow("H, 1024 x 768") << QSize(1024, 768) << 2;
        QTest::newRow("the first, 1024 x 768") << QSize(1024, 768) << 0;
    }
    void theAntsCopySparesTheOutline()
    {
        QFETCH(QSize, window);
        QFETCH(int, character);
        Shown s;
        s.form.resize(window);
        // The text box is left as it is, so the default text is drawn and the row's number is a
        // position in it.
        QTest::mouseClick(s.Button("btnShowText"), Qt::LeftButton);
        const Canvas& canvas = s.form.Surface();
        const QString text = s.form.TypedText();
        const int from = 10 + canvas.TextWidth(text.left(character));
        QPoint top;
        for (int x = from; x < from + 100 && top.isNull(); ++x)
            for (int y = 10; y < 120; ++y)
                if (canvas.Pixel(x, y) == clBlack) {
                    top = QPoint(x, y);
                    break;
                }
        QVERIFY(!top.isNull());
        QTest::mouseClick(&s.form, Qt::LeftButton, {}, top - QPoint(0, 2));
        const auto box = AcceptNextBox();
        QTest::mouseClick(s.Button("btn90Degree"), Qt::LeftButton);
        QVERIFY(box->shown);
        const QRect traced = ChainOf(s.form.Trace()).Bounds();
        // Both corners of the traced bounds are magnified, which gives the area the enlarged
        // outline covers on the surface.
        const QRect enlarged(Magnified(traced.left(), traced.top()), Magnified(traced.right(), traced.bottom()));
        // The area is kept as it looks before the walk; the later comparisons are against this
        // image.
        const QImage outline = canvas.Image().copy(enlarged);
        // Compares the area now with the kept image. The ant's copy is moved into the image's
        // coordinates first, since both cuts start at (0, 0), and pixels inside it are passed
        // over: the first character's copy may overlap the outline.
        auto spared = [&] {
            const QImage now = canvas.Image().copy(enlarged);
            const QRect copy = s.form.Ant().copy.translated(-enlarged.topLeft());
            for (int y = 0; y < outline.height(); ++y)
                for (int x = 0; x < outline.width(); ++x)
                    if (!copy.contains(x, y) && now.pixel(x, y) != outline.pixel(x, y))
                        return false;
            return true;
        };
        Pump pump;
        bool always = true;
        // Checking at each pump catches damage that a later step would paint over. Once a check
        // has failed the value stays false and no more images are compared.
        pump.onPump = [&](int) { always = always && spared(); };
        s.form.SetMessagePump(&pump); // "Keep Ant's Traces" off
        QTest::mouseClick(s.Button("bbtnAnt"), Qt::LeftButton);
        QCOMPARE(pump.pumps, s.form.Trace().ChainLength);
        QVERIFY2(always, "the walk drew over the enlarged outline");
        // A last look after the walk covers what is drawn once the final pump is done.
        QVERIFY(spared());
        QVERIFY(!s.form.Ant().copy.intersects(enlarged) || character == 0);
        if (character == 0)
            QCOMPARE(s.form.Ant().copy.topLeft(), QPoint(s.form.Ant().AntOriginX, s.form.Ant().AntOriginY));
        // The copy is in view, for the class to watch.
        const QRect seen = s.form.View().Geometry().ToView(s.form.Ant().copy);
        QVERIFY2(QRect(QPoint(0, 0), s.form.size()).intersects(seen), "the copy out of view");
    }

    void theAntsPaceIsChosen()
    {
        Shown s;
        s.form.resize(1000, 700);
        TraceBlock(s);
        s.form.Report().Build();
        QSpinBox* pace = nullptr;
        for (QSpinBox* box : s.form.Report().findChildren<QSpinBox*>())
            if (box->suffix().contains(QStringLiteral("ms")))
                pace = box;
        QVERIFY(pace);
        QCOMPARE(pace->value(), 130);
        QCOMPARE(pace->minimum(), 20);
        QCOMPARE(pace->maximum(), 500);
        QCOMPARE(pace->singleStep(), 10);
        for (const int ms : {130, 20, 500}) {
            pace->setValue(ms);
            Pump pump;
            s.form.SetMessagePump(&pump);
            QTest::mouseClick(s.Button("bbtnAnt"), Qt::LeftButton);
            QCOMPARE(pump.sleptMs, ms * s.form.Trace().ChainLength);
        }
        // "Stop Ant" still ends the walk after that step.
        pace->setValue(50);
        Pump pump(Pump::Events::Handled);
        pump.onPump = [&](int step) {
            if (step == 3)
                QTest::mouseClick(s.Button("bbtnStop"), Qt::LeftButton);
        };
        s.form.SetMessagePump(&pump);
        QTest::mouseClick(s.Button("bbtnAnt"), Qt::LeftButton);
        QCOMPARE(pump.pumps, 4);
        QCOMPARE(pump.sleptMs, 4 * 50);
    }

    void theReportWrapsItsLines()
    {
        Shown s;
        s.form.resize(1280, 1000);
        TraceBlock(s);
        s.form.ToggleReport();
        auto* text = s.form.Report().findChild<QPlainTextEdit*>();
        QVERIFY(text->isVisible());
        // Large letters make the lines longer than the panel is wide, so without wrapping the
        // horizontal bar would get a range above 0.
        s.form.Report().SetTextPixels(40);
        QCOMPARE(text->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(text->horizontalScrollBar()->maximum(), 0); // nothing cut at the edge
    }

    // The scroll bars lie over the drawing only while it scrolls or the
    // pointer is at their edge: a vertex at the window's last column shows.
    void scrollBarsLeaveTheDrawingInView()
    {
        Shown s;
        s.form.resize(600, 400);
        s.form.Surface().FillRect(QRect(599, 200, 1, 1), clBlack); // at the last column
        // The band runs to x = 999 and y = 419 in a window of 600 by 400, so there is something to
        // scroll to in both directions, and bars would have a reason to show.
        s.form.Surface().FillRect(QRect(100, 390, 900, 30), clBlue); // beyond the window's edges
        ViewControl& view = s.form.View();
        QVERIFY(!view.BarsShown());
        QCOMPARE(s.form.grab().toImage().pixel(599, 200), qRgb(0, 0, 0));
        QCOMPARE(s.form.grab().toImage().pixel(300, 399), qRgb(0, 0, 255));
        // Column 595 is five short of the window's width, near enough to call up the bars.
        view.PointerAt(QPoint(595, 100)); // at the right edge
        QVERIFY(view.BarsShown());
        view.PointerAt(QPoint(300, 100));
        QTRY_VERIFY_WITH_TIMEOUT(!view.BarsShown(), 3000);
        // The pointer is away from the edge by now, so it is the scrolling alone that brings the
        // bars back.
        view.ScrollTo(QPoint(50, 20));
        QVERIFY(view.BarsShown());
        QTRY_VERIFY_WITH_TIMEOUT(!view.BarsShown(), 3000);
        // The bars fading out must not touch the scroll position.
        QCOMPARE(view.Geometry().scroll, QPoint(50, 20));
    }
};

int main(int argc, char** argv)
{
    // No language is chosen here, and the tests compare English words. The application object has
    // to exist before the first window is built.
    Application app(argc, argv);
    LectureTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_lecture.moc"
