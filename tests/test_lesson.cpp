// What a teacher sees and takes away: the markers over the drawing, the
// report on the clipboard, the drawing saved, the keys' help.
#include "desktop/application.h"
#include "trace/boundary_tracer.h"
#include "report/chain_report.h"
#include "trace/direction.h"
#include "trace/magnified.h"
#include "tests/form_fixture.h"
#include "tests/modal.h"
#include "tests/pump.h"
#include "tests/surface.h"
#include "ui/commands.h"
#include "ui/keys_window.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QPainter>
#include <QPlainTextEdit>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QScrollBar>
#include <QtTest>

using namespace lunaqir;
using namespace lunaqir::test;

namespace {

// A 12 x 9 block clicked from above, traced, and walked with traces kept.
void TraceAndWalk(Shown& s, Pump& pump)
{
    // Large enough that the empty spot at (300, 700), clicked in a later test, still lies inside
    // the window.
    s.form.resize(1000, 800);
    s.form.Surface().FillRect(QRect(20, 15, 12, 9), clBlack);
    // The block covers x 20 to 31 and y 15 to 23, so a search down from (25, 0) meets it first at
    // (25, 15), the start pixel other tests expect.
    QTest::mouseClick(&s.form, Qt::LeftButton, {}, QPoint(25, 0));
    // Armed before the button is clicked: the box opens and is answered while that click is being
    // handled, so seen is already filled in when the click returns.
    const auto seen = AcceptNextBox();
    QTest::mouseClick(s.Button("btn90Degree"), Qt::LeftButton);
    // A failure here returns from this helper alone; the calling test runs on to its own checks,
    // although Qt Test has recorded the failure.
    QVERIFY(seen->shown);
    // The checkbox and the pump are both set before the ant's button is clicked, so that the walk
    // starts with them in place.
    s.Child<QCheckBox>("chkAntTraces")->setChecked(true);
    s.form.SetMessagePump(&pump);
    QTest::mouseClick(s.Button("bbtnAnt"), Qt::LeftButton);
}

// Renders the window as it is shown, markers included, whereas Surface().Image() gives the drawing
// alone. The tests compare the two to tell an overlay from a change in the drawing.
QImage Grabbed(QWidget& w)
{
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Counts exact matches of the marker colour, so blended edge pixels are left out. Both ends of the
// area are included, as QRect's bottom and right are its last row and column; the area must lie
// within the image. Alpha is forced to opaque first, so that just the colour decides.
int MarkerPixels(const QImage& image, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += (image.pixel(x, y) | 0xFF000000u) == kMarkerRgb;
    return n;
}

// Keys reach shortcuts only in the focused window; a compositor with no
// keyboard (a headless one) never gives a window the focus.
struct PaintCounter : QObject {
    // Keeps the address, not the number, so the counted int must outlive the filter.
    explicit PaintCounter(int* paints) : paints(paints) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        *paints += event->type() == QEvent::Paint;
        // Lets the event go on to the window, which still paints as usual while it is being
        // counted.
        return false;
    }
    int* paints;
};

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in order; a slot ending in
// _data supplies the rows for the slot of the same name. The tests keep no state in the class, but
// they do share the application's clipboard, so the copy tests set or clear it first.
class LessonTest : public QObject {
    Q_OBJECT
private slots:
    void markersNeverChangeTheDrawing()
    {
        Shown on, off;
        Pump pump(Pump::Events::Handled);
        // Switched off before anything is drawn, so the two windows go through the same steps and
        // differ in the markers alone.
        off.form.ToggleMarkers();
        TraceAndWalk(on, pump);
        TraceAndWalk(off, pump);
        QVERIFY(on.form.MarkersShown() && !off.form.MarkersShown());
        QCOMPARE(on.form.Surface().Image(), off.form.Surface().Image());
        QCOMPARE(on.form.Trace().ChainLength, off.form.Trace().ChainLength);
        // Only the window shows them.
        const QRect around(0, 0, 200, 250);
        QVERIFY(MarkerPixels(Grabbed(on.form), around) > 20);
        QCOMPARE(MarkerPixels(Grabbed(off.form), around), 0);
        // Searches the whole drawing of the window whose markers are on, since that is where a
        // marker painted into the drawing would turn up.
        QCOMPARE(MarkerPixels(on.form.Surface().Image(), QRect(QPoint(0, 0), on.form.Surface().Image().size())), 0);
    }

    void markersShowTheStartAndTheFirstStep()
    {
        Shown s;
        Pump pump(Pump::Events::Handled);
        TraceAndWalk(s, pump);
        const Markers& m = s.form.LessonMarkers();
        QCOMPARE(m.start, std::optional(QPoint(25, 15)));
        QCOMPARE(m.firstCode, 4); // along the top edge, to the left
        QCOMPARE(m.searchPoint, std::optional(QPoint(25, 15))); // where the closed trace left it
        const QImage shown = Grabbed(s.form);
        const QPoint zoomed = Magnified(25, 15);
        // A 13-pixel square centred on the start, x 19 to 31 and y 9 to 21. The next check does
        // the same around the start's place in the magnified view.
        QVERIFY(MarkerPixels(shown, QRect(25 - 6, 15 - 6, 13, 13)) > 0);
        QVERIFY(MarkerPixels(shown, QRect(zoomed.x() - 8, zoomed.y() - 8, 17, 17)) > 0);
        // The arrow points left of the start, not right.
        QVERIFY(MarkerPixels(shown, QRect(zoomed.x() - 24, zoomed.y() - 1, 14, 3)) > 0);
        // The two strips mirror each other, 11 to 24 pixels left of the centre and 10 to 23 right
        // of it. Both begin outside the 17-pixel square checked above, so marks close to the start
        // cannot pass for an arrow.
        QCOMPARE(MarkerPixels(shown, QRect(zoomed.x() + 10, zoomed.y() - 1, 14, 3)), 0);

        QTest::mouseClick(s.Button("btnShowText"), Qt::LeftButton);
        QVERIFY(!s.form.LessonMarkers().start && !s.form.LessonMarkers().searchPoint);
    }

    void crossFollowsTheClick()
    {
        Shown s;
        QVERIFY(!s.form.LessonMarkers().searchPoint); // none before a click
        // The right button moves the search point as well. Nothing has been traced here, so there
        // is no start marker to add to the pixels counted below.
        QTest::mouseClick(&s.form, Qt::RightButton, {}, QPoint(300, 250));
        QCOMPARE(s.form.LessonMarkers().searchPoint, std::optional(QPoint(300, 250)));
        QVERIFY(MarkerPixels(Grabbed(s.form), QRect(294, 244, 13, 13)) >= 8);
    }

    void f3SwitchesTheMarkers()
    {
        Shown s;
        QVERIFY(s.form.MarkersShown());
        // The window repaints by itself: count its paint events (a grab would repaint anyway).
        int paints = 0;
        PaintCounter counter(&paints);
        s.form.installEventFilter(&counter);
        // Lets the paints caused by showing the window arrive first; otherwise a late one could be
        // taken for the answer to F3.
        QTest::qWait(50);
        const int before = paints;
        PRESS(s, QKeySequence(Qt::Key_F3));
        QVERIFY(!s.form.MarkersShown());
        QTRY_VERIFY(paints > before);
        // Taken afresh, because paints is already above before and the second wait would pass at
        // once against the old count.
        const int hidden = paints;
        PRESS(s, QKeySequence(Qt::Key_F3));
        QVERIFY(s.form.MarkersShown());
        QTRY_VERIFY(paints > hidden);
    }

    // The first step's arrow points the way of its code, y growing down.
    void arrowPointsAlongEveryCode()
    {
        // Paints straight onto an image, without a window. The search point stays unset, so the
        // start and its arrow are all there is to paint.
        for (int code = 0; code < 8; ++code) {
            QImage image(400, 450, QImage::Format_RGB32);
            image.fill(Qt::white);
            Markers m;
            m.start = QPoint(50, 50);
            m.firstCode = code;
            QPainter p(&image);
            PaintMarkers(p, m);
            // The painter must be finished before the image's pixels are read.
            p.end();
            // The marker pixel farthest from the start pixel's centre is the arrow's tip.
            QPointF tip;
            double far = 0;
            for (int y = 20; y <= 80; ++y)
                for (int x = 20; x <= 80; ++x)
                    if ((image.pixel(x, y) | 0xFF000000u) == kMarkerRgb) {
                        // Measured between pixel centres, so a pixel directly left of the start
                        // gets a purely horizontal offset: x 40, y 50 gives (-10, 0).
                        const QPointF d = QPointF(x + 0.5, y + 0.5) - QPointF(50.5, 50.5);
                        if (std::hypot(d.x(), d.y()) > far) {
                            far = std::hypot(d.x(), d.y());
                            tip = d / far;
                        }
                    }
            // Scaled to length one, as diagonal steps are longer: (1, 1) becomes about (0.707,
            // 0.707). The dot product with tip is then the cosine of the angle between them.
            const QPointF want = QPointF(DirDX[code], DirDY[code]) / std::hypot(DirDX[code], DirDY[code]);
            // Above 0.9 means within about 26 degrees. A neighbouring code is 45 degrees off and
            // gives about 0.71, so it fails; so does an image with no marker pixel, where tip
            // stays (0, 0).
            QVERIFY2(tip.x() * want.x() + tip.y() * want.y() > 0.9, qPrintable(QStringLiteral("code %1").arg(code)));
        }
    }

    void copyPutsTheReportOnTheClipboard()
    {
        Shown s;
        Pump pump(Pump::Events::Handled);
        TraceAndWalk(s, pump);
        // Emptied first, so that text left by an earlier test cannot pass for this report.
        QGuiApplication::clipboard()->clear();
        PRESS(s, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
        QCOMPARE(QGuiApplication::clipboard()->text(), WindowReport(s.form));
        // Going round a 12 x 9 block from pixel to pixel takes 11 + 8 + 11 + 8 = 38 steps.
        QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("Codes: 38, back at the start pixel")));
    }

    void aSearchThatFindsNothingLeavesNoReport()
    {
        Shown s;
        Pump pump(Pump::Events::Handled);
        TraceAndWalk(s, pump);
        // Makes sure there is a report to lose; without it the empty check at the end would prove
        // nothing.
        QVERIFY(!s.form.LastReport().isEmpty());
        QTest::mouseClick(&s.form, Qt::LeftButton, {}, QPoint(300, 700)); // below every shape
        // No box is expected, but if one did open it would be answered and noted in seen instead
        // of holding up the test.
        const auto seen = AcceptNextBox();
        QTest::mouseClick(s.Button("btn90Degree"), Qt::LeftButton);
        QVERIFY(!seen->shown);
        QVERIFY(s.form.LastReport().isEmpty());
        QVERIFY(!s.form.LessonMarkers().start);
    }

    void copyBeforeAnySearchSaysSo()
    {
        Shown s;
        // A known text, so the last check can tell that a refused copy left the clipboard alone.
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        const auto seen = AcceptNextBox();
        PRESS(s, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
        QTRY_VERIFY(seen->shown);
        QVERIFY(seen->text.contains(QStringLiteral("no chain code")));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    }

    void saveWritesTheDrawing_data()
    {
        QTest::addColumn<QString>("where"); // under a fresh temporary folder
        QTest::addColumn<bool>("saved");
        QTest::newRow("a new file") << "drawing.png" << true;
        QTest::newRow("a folder that is not there") << "missing/drawing.png" << false;
        QTest::newRow("a name that is a folder") << "." << false;
    }
    void saveWritesTheDrawing()
    {
        QFETCH(QString, where);
        QFETCH(bool, saved);
        QTemporaryDir dir;
        Shown s;
        Pump pump(Pump::Events::Handled);
        TraceAndWalk(s, pump);
        const QString path = QDir(dir.path()).filePath(where);
        const Result<> result = s.form.SaveDrawing(path);
        QCOMPARE(result.ok(), saved);
        if (saved) {
            const QImage back(path);
            const Canvas& c = s.form.Surface();
            // The file holds just the client area, so the canvas's image is cut to that size
            // before comparing. The loaded picture is converted because images in different
            // formats do not compare equal.
            QCOMPARE(back.convertToFormat(QImage::Format_RGB32),
                     c.Image().copy(0, 0, c.ClientWidth(), c.ClientHeight()));
        } else {
            QVERIFY(!result.why().isEmpty());
        }
    }

    // Through the real dialog: a name typed without a suffix is still saved
    // as a PNG; a save that fails says so in a box.
    void ctrlSThroughTheDialog_data()
    {
        QTest::addColumn<QString>("typed");
        // Empty where the save is meant to fail; the test then waits for the warning instead of a
        // file.
        QTest::addColumn<QString>("written");
        QTest::newRow("no suffix") << "lesson"
                                   << "lesson.png";
        QTest::newRow("a folder that is not there") << "missing/lesson.png"
                                                    << "";
    }
    void ctrlSThroughTheDialog()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QTemporaryDir dir;
        Shown s;
        s.form.Surface().FillRect(QRect(20, 20, 30, 30), clBlack);
        // Gives box a valid object from the start, so the checks below can read it even if the
        // dialog was never answered.
        auto box = std::make_shared<SeenBox>();
        Answerer dialog;
        // The callback captures this function's locals by reference and runs while the dialog is
        // open, so they must all be declared before the key is pressed.
        dialog.poller = AnswerNextModal([&](QWidget* w) {
            auto* files = qobject_cast<QFileDialog*>(w);
            // Some other modal window came up: close it so the test can go on and fail at its
            // checks rather than hang.
            if (!files) {
                w->close();
                return;
            }
            files->selectFile(QDir(dir.path()).filePath(typed));
            // selectFile leaves the name box alone once it has the focus, which
            // a loaded machine gives it first: typed there, as a user would.
            if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(QDir(dir.path()).filePath(typed));
            // Armed before the dialog is accepted, because a failed save raises its box after
            // that.
            box = AcceptNextBox();
            // QFileDialog::accept is protected, so it is called by name through the meta-object.
            QMetaObject::invokeMethod(files, "accept");
        });
        PRESS(s, QKeySequence(Qt::CTRL | Qt::Key_S));
        if (written.isEmpty()) {
            QTRY_VERIFY(box->shown);
            QVERIFY2(box->text.contains(QStringLiteral("could not be saved")), qPrintable(box->text));
            QCOMPARE(box->icon, QMessageBox::Warning);
        } else {
            const QString path = QDir(dir.path()).filePath(written);
            QTRY_VERIFY(QFile::exists(path));
            // The filled square runs from 20 to 49 both ways, so (30, 30) is black if the drawing
            // itself was written and not just a blank picture.
            QCOMPARE(QImage(path).pixel(30, 30), qRgb(0, 0, 0));
            QVERIFY(!box->shown);
        }
    }

    void helpListsTheKeysAndTheMarkers()
    {
        Shown s;
        PRESS(s, QKeySequence(Qt::Key_F1));
        KeysWindow* help = s.Child<KeysWindow>("KeysWindow");
        QVERIFY(help);
        QTRY_VERIFY(help->isVisible());
        for (const char* needed :
             {"F3", "Ctrl+V", "Ctrl+Shift+C", "Ctrl+S", "drop", "Cross", "Ring", "Arrow", "0 east", "7 south-east"})
            QVERIFY2(help->Text().contains(QLatin1String(needed)), needed);
    }

    // On a projector: the help's window grows, and Ctrl+wheel sets its text size.
    void helpCanBeReadFromTheBack()
    {
        Shown s;
        s.form.Keys().ShowKeys();
        KeysWindow* help = s.Child<KeysWindow>("KeysWindow");
        QVERIFY(help && help->isVisible());
        help->resize(1000, 900);
        QCOMPARE(help->size(), QSize(1000, 900));
        auto* text = help->findChild<QPlainTextEdit*>();
        const int before = help->TextPixels();
        // An angle delta of 120 is one notch of an ordinary wheel. It goes to the viewport, which
        // is where a scrolling text widget receives its wheel events.
        QWheelEvent wheel(QPointF(20, 20), text->viewport()->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(text->viewport(), &wheel);
        QCOMPARE(help->TextPixels(), before + 2);
        // QFontInfo reports the font really in use, so this shows that the new size reached the
        // text and not just the stored number.
        QCOMPARE(QFontInfo(text->font()).pixelSize(), before + 2);
    }

    // On a projector's 1024 x 768, in either language, at any text size:
    // read down, never sideways.
    void helpNeedsNoSidewaysScrolling_data()
    {
        QTest::addColumn<int>("textPixels");
        // Zero leaves the window at the size it chose for itself; SetTextPixels is not called for
        // this row.
        QTest::newRow("its own size") << 0;
        QTest::newRow("large") << 30;
    }
    void helpNeedsNoSidewaysScrolling()
    {
        QFETCH(int, textPixels);
        Shown s;
        s.form.resize(1024, 768);
        s.form.Keys().ShowKeys();
        KeysWindow* help = s.Child<KeysWindow>("KeysWindow");
        QVERIFY(help && help->isVisible());
        QVERIFY(help->width() <= 1024);
        if (textPixels > 0)
            help->SetTextPixels(textPixels);
        auto* text = help->findChild<QPlainTextEdit*>();
        // Lets pending layout work finish, so the scroll bar's range belongs to the new text size.
        // A maximum of 0 then means there is nothing to scroll to.
        QCoreApplication::processEvents();
        QCOMPARE(text->horizontalScrollBar()->maximum(), 0);
    }

    void everyControlSaysWhatItDoes()
    {
        Shown s;
        for (QWidget* w : s.Panel()->findChildren<QWidget*>()) {
            // Unnamed widgets and those with Qt's own qt_ prefix are inner parts of other controls
            // or plain containers, so no tip is asked of them.
            if (w->objectName().isEmpty() || w->objectName().startsWith(u"qt_"))
                continue;
            // The tip must also be a single line; on failure the message names the control.
            QVERIFY2(!w->toolTip().isEmpty() && !w->toolTip().contains(u'\n'), qPrintable(w->objectName()));
        }
    }
};

// Written out in place of QTEST_MAIN so that the tests run under the program's own Application,
// which must exist before any window is made.
int main(int argc, char** argv)
{
    Application app(argc, argv);
    LessonTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_lesson.moc"
