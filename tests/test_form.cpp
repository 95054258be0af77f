/*
 * Drives the main window with simulated mouse and key events and checks what the user would see:
 * captions, the drawn surface, the traced chain, the movable panel and the ant walk. Each test
 * builds its own window, so search point, font and panel position don't carry over. Drawings are
 * compared with an image made by Reference or with the window's own earlier image. Dialogs and
 * message boxes block inside the click that opens them, so their answer is set up before that
 * click and read after it. A walk needs a finished trace, which TraceBlock supplies, and a Pump
 * through which a test acts between steps.
 */
#include "desktop/application.h"
#include "trace/boundary_tracer.h"
#include "report/chain_report.h"
#include "trace/direction.h"
#include "trace/magnified.h"
#include "tests/form_fixture.h"
#include "tests/modal.h"
#include "tests/pump.h"
#include "tests/surface.h"
#include "ui/vatremo0.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace lunaqir;
using namespace lunaqir::test;

namespace {

Font DialogFont(const QString& name, int pixels, bool bold)
{
    Font f;
    f.Name = name;
    f.PixelHeight = pixels;
    f.Bold = bold;
    return f;
}

// Draws the text as the form is expected to, on a fresh canvas at (10, 10), so that whole images
// can be compared. Both sides use the same installed fonts, so the comparison doesn't depend on
// the font files. A null panel rectangle leaves nothing out.
QImage Reference(QSize size, const Font& font, const QString& text, QRect panel)
{
    Canvas c(size.width(), size.height());
    c.SetExcluded(panel);
    c.SetFont(font);
    c.TextOut(10, 10, text);
    return c.Image();
}

// Answers the font dialog: picks `face` at `points`, or cancels.
std::unique_ptr<Answerer> AnswerFontDialog(const QString& face, int points, bool accept)
{
    auto answerer = std::make_unique<Answerer>();
    // The handler runs later, in the dialog's own event loop, so it copies its values instead of
    // referring to arguments that are gone by then. Callers keep the returned object in a local
    // across the click.
    answerer->poller = AnswerNextModal([=](QWidget* w) {
        auto* dialog = qobject_cast<QFontDialog*>(w);
        // Another modal window is closed without an answer; left open, it would hold up the click
        // and the whole test.
        if (!dialog) {
            w->close();
            return;
        }
        // An empty face leaves the dialog's selection as the form set it.
        if (!face.isEmpty()) {
            QFont f(face);
            // The dialog takes points while the form keeps pixels: at 96 dots an inch, 24 points
            // are 24 * 96 / 72 = 32 pixels.
            f.setPointSize(points);
            dialog->setCurrentFont(f);
        }
        accept ? dialog->accept() : dialog->reject();
    });
    return answerer;
}

// A traced 12 x 9 block, ready for a walk.
void TraceBlock(Shown& s)
{
    s.form.resize(1000, 800); // room for the copy at (400, 300)
    // Covers x 20 to 31 and y 15 to 23. A closed outline along its edge pixels has 2 * 11 + 2 * 8
    // = 38 codes.
    s.form.Surface().FillRect(QRect(20, 15, 12, 9), clBlack);
    // The search goes down column 25 from y 0 and meets the block's top edge at y 15.
    s.form.Trace().ClickX = 25;
    s.form.Trace().ClickY = 0;
    // Has to come before the click, which doesn't return until the message box is answered.
    const auto seen = AcceptNextBox();
    QTest::mouseClick(s.Button("btn90Degree"), Qt::LeftButton);
    // A failed check leaves just this helper: the test is marked as failed, but its remaining
    // lines still run.
    QVERIFY(seen->shown);
}

} // namespace

// Qt Test runs the private slots in turn. A slot ending in _data fills a table, and the slot of
// the same name without the ending runs once for each row, reading it with QFETCH.
class FormTest : public QObject {
    Q_OBJECT
private slots:
    void fontButtonNamesTheFaceAtStart()
    {
        Shown s;
        QCOMPARE(s.Button("btnFont")->text(), QStringLiteral("選字型 (標楷體)"));
        QCOMPARE(s.form.windowTitle(), QStringLiteral("Lunaqir"));
        QCOMPARE(s.Panel()->title(), QStringLiteral("Functions"));
        QCOMPARE(s.Child<QLineEdit>("edShow")->text(), QStringLiteral("我邊HWAmS"));
        QCOMPARE(s.Button("btn90Degree")->font().pixelSize(), 16);
        QCOMPARE(s.Button("bbtnAnt")->font().pixelSize(), 19);
        QVERIFY(!s.Child<QCheckBox>("chkAntTraces")->isChecked());
    }

    void showTextBeforeAnyFontChoice()
    {
        Shown s;
        QTest::mouseClick(s.Button("btnShowText"), Qt::LeftButton);
        // The starting font is 96 pixels high and bold. The panel's rectangle is left out here
        // too, so text running under it would be missing from both images.
        const QImage expected = Reference(s.form.size(), DialogFont(QStringLiteral("標楷體"), 96, true),
                                          QStringLiteral("我邊HWAmS"), s.Panel()->geometry());
        QCOMPARE(s.form.Surface().Image(), expected);
        QCOMPARE(s.form.Surface().CurrentFont().Color, clBlack);
    }

    void enterShowsTheText_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("Shift") << int(Qt::Key_Return) << int(Qt::ShiftModifier);
        QTest::newRow("Ctrl") << int(Qt::Key_Return) << int(Qt::ControlModifier);
        QTest::newRow("Alt") << int(Qt::Key_Return) << int(Qt::AltModifier);
    }
    void enterShowsTheText()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Shown byKey, byButton;
        for (Shown* s : {&byKey, &byButton})
            s->Child<QLineEdit>("edShow")->setText(QStringLiteral("AmS"));
        QTest::keyClick(byKey.Child<QLineEdit>("edShow"), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTest::mouseClick(byButton.Button("btnShowText"), Qt::LeftButton);
        QCOMPARE(byKey.form.Surface().Image(), byButton.form.Surface().Image());
        // A fresh window must look different, or the two images could match just because neither
        // way drew anything.
        QVERIFY(byKey.form.Surface().Image() != Shown().form.Surface().Image());
    }

    void confirmedFontIsUsedAtOnceAndLater()
    {
        Shown s;
        const auto answer = AnswerFontDialog(QStringLiteral("Liberation Serif"), 24, true);
        QTest::mouseClick(s.Button("btnFont"), Qt::LeftButton);
        QCOMPARE(s.Button("btnFont")->text(), QStringLiteral("選字型 (Liberation Serif)"));
        QCOMPARE(s.form.Surface().CurrentFont().Name, QStringLiteral("Liberation Serif"));
        QCOMPARE(s.form.Surface().CurrentFont().PixelHeight, 32);

        // The second round shows that the choice outlasts the first drawing and that drawing over
        // the old text gives the same picture.
        for (int time = 0; time < 2; ++time) {
            QTest::mouseClick(s.Button("btnShowText"), Qt::LeftButton);
            const QImage expected = Reference(s.form.size(), DialogFont(QStringLiteral("Liberation Serif"), 32, false),
                                              QStringLiteral("我邊HWAmS"), s.Panel()->geometry());
            QCOMPARE(s.form.Surface().Image(), expected);
        }
    }

    void dialogKeepsTheNameOfAnUnchangedFace()
    {
        Shown s;
        // Confirms without picking, so the name, the bold and the height have to survive the trip
        // through the dialog, where 96 pixels are 72 points at 96 dots an inch.
        const auto answer = AnswerFontDialog(QString(), 0, true);
        QTest::mouseClick(s.Button("btnFont"), Qt::LeftButton);
        QCOMPARE(s.Button("btnFont")->text(), QStringLiteral("選字型 (標楷體)"));
        QCOMPARE(s.form.FontDialog1().Font, DialogFont(QStringLiteral("標楷體"), 96, true));
    }

    void cancelledDialogChangesNothing()
    {
        Shown s;
        const Font before = s.form.Surface().CurrentFont();
        // Another font is picked before the dialog is dismissed, so the test shows that the pick
        // is dropped.
        const auto answer = AnswerFontDialog(QStringLiteral("Liberation Serif"), 24, false);
        QTest::mouseClick(s.Button("btnFont"), Qt::LeftButton);
        QCOMPARE(s.Button("btnFont")->text(), QStringLiteral("選字型 (標楷體)"));
        QCOMPARE(s.form.Surface().CurrentFont(), before);
        QCOMPARE(s.form.FontDialog1().Font, DialogFont(QStringLiteral("標楷體"), 96, true));
    }

    void anyPressSetsTheSearchPoint_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("left") << int(Qt::LeftButton) << int(Qt::NoModifier);
        QTest::newRow("right with Shift") << int(Qt::RightButton) << int(Qt::ShiftModifier);
        QTest::newRow("middle with Ctrl") << int(Qt::MiddleButton) << int(Qt::ControlModifier);
    }
    void anyPressSetsTheSearchPoint()
    {
        QFETCH(int, button);
        QFETCH(int, modifiers);
        Shown s;
        QTest::mousePress(&s.form, Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers), QPoint(37, 21));
        QTest::mouseRelease(&s.form, Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers), QPoint(37, 21));
        QCOMPARE(QPoint(s.form.Trace().ClickX, s.form.Trace().ClickY), QPoint(37, 21));
        QTest::mouseDClick(&s.form, Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers), QPoint(50, 60));
        QCOMPARE(QPoint(s.form.Trace().ClickX, s.form.Trace().ClickY), QPoint(50, 60));
    }

    void pressesOnThePanelAreNotSearchPoints()
    {
        Shown s;
        QTest::mousePress(s.Panel(), Qt::LeftButton, {}, QPoint(100, 8));
        QTest::mouseRelease(s.Panel(), Qt::LeftButton, {}, QPoint(100, 8));
        QTest::mouseClick(s.Child<QLineEdit>("edShow"), Qt::LeftButton);
        // The form starts with (110, 100). With the panel at (544, 16), a press at (100, 8) on it
        // that got through to the form would have set (644, 24).
        QCOMPARE(QPoint(s.form.Trace().ClickX, s.form.Trace().ClickY), QPoint(110, 100));
    }

    void searchBeforeAnyClickStartsAt110_100()
    {
        Shown s;
        // Covers x 100 to 129 and y 150 to 169, so column 110 followed down from y 100 first meets
        // black at (110, 150). The closed outline takes 2 * 29 + 2 * 19 = 96 codes.
        s.form.Surface().FillRect(QRect(100, 150, 30, 20), clBlack);
        const auto seen = AcceptNextBox();
        QTest::mouseClick(s.Button("btn90Degree"), Qt::LeftButton);
        QVERIFY(seen->shown);
        QCOMPARE(QPoint(s.form.Trace().StartX, s.form.Trace().StartY), QPoint(110, 150));
        QCOMPARE(seen->text, QStringLiteral("The length of chain codes : 96"));
        QCOMPARE(seen->title, ApplicationTitle());
        QCOMPARE(seen->icon, QMessageBox::NoIcon);
        QCOMPARE(seen->detail, WindowReport(s.form));
        QVERIFY(seen->detail.contains(QStringLiteral("Codes: 96, back at the start pixel")));
        // Groups of ten, each line led by the index of its first code.
        const QString codes = Digits(s.form.Trace());
        QVERIFY(seen->detail.contains(QStringLiteral("\n50  ") + codes.mid(50, 10) + u' ' + codes.mid(60, 10)));
    }

    void searchOverARealGlyph()
    {
        // Glyph outlines vary with the font files; what must hold of any trace:
        // closed on its start, every step onto black, the outline drawn magnified.
        Shown s;
        s.form.resize(1200, 700); // room for the magnified outline beside the panel
        QTest::mouseClick(s.Button("btnShowText"), Qt::LeftButton);
        // A reference, not a copy: the trace later draws the magnified outline on this surface,
        // and the last loop reads it there.
        const Canvas& c = s.form.Surface();
        int found = -1;
        // Makes sure that column 60 crosses the glyph before a search is sent down it. The text's
        // top is at y 10; found stays -1 if the column is empty.
        for (int y = 10; y < 110 && found < 0; ++y)
            if (c.Pixel(60, y) == clBlack)
                found = y;
        QVERIFY(found > 0);
        QTest::mouseClick(&s.form, Qt::LeftButton, {}, QPoint(60, 10));
        int tries = 0;
        TraceState& t = s.form.Trace();
        std::shared_ptr<SeenBox> seen;
        do { // the column may meet a pixel with no heading; go on down it
            seen = AcceptNextBox();
            QTest::mouseClick(s.Button("btn90Degree"), Qt::LeftButton);
            // No box means no trace from the pixel at StartY, so the next search begins one pixel
            // below it. The loop gives up after 40 searches.
            if (!seen->shown) {
                t.ClickX = 60;
                t.ClickY = t.StartY + 1;
            }
        } while (!seen->shown && ++tries < 40);
        QVERIFY(seen->shown);
        // A chain that fills kChainCapacity may have been cut off there, and then it needn't come
        // back to its start.
        QVERIFY(t.ChainLength > 8 && t.ChainLength < kChainCapacity);
        int x = t.StartX, y = t.StartY;
        // Replays the chain from the start pixel, with each code picking a step from DirDX and
        // DirDY. The magnified pixel is checked before the step and the glyph's own pixel after
        // it, so both drawings are covered.
        for (int i = 0; i < t.ChainLength; ++i) {
            const QPoint from = Magnified(x, y);
            QCOMPARE(c.Pixel(from.x(), from.y()), clBlack);
            x += DirDX[t.ChainCodes[i]];
            y += DirDY[t.ChainCodes[i]];
            QCOMPARE(c.Pixel(x, y), clBlack);
        }
        QCOMPARE(QPoint(x, y), QPoint(t.StartX, t.StartY));
    }

    void panelDragsWithAnyButton_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("left") << int(Qt::LeftButton);
        QTest::newRow("right") << int(Qt::RightButton);
        QTest::newRow("middle") << int(Qt::MiddleButton);
    }
    void panelDragsWithAnyButton()
    {
        QFETCH(int, button);
        Shown s;
        QGroupBox* panel = s.Panel();
        const QPoint start = panel->pos();
        QTest::mousePress(panel, Qt::MouseButton(button), {}, QPoint(100, 8));
        QVERIFY(s.form.Dragging);
        // Positions are relative to the panel. The pointer goes from the grab point (100, 8) to
        // (-200, 48), so the panel has to follow by (-300, 40).
        QTest::mouseMove(panel, QPoint(100 - 300, 8 + 40));
        QCOMPARE(panel->pos(), start + QPoint(-300, 40));
        // The grab point stays as pressed: once the panel has followed, the pointer is over the
        // same spot of it again. The release at (100, 8) therefore asks for no further move.
        QCOMPARE(QPoint(s.form.DragX, s.form.DragY), QPoint(100, 8));
        QTest::mouseRelease(panel, Qt::MouseButton(button), {}, QPoint(100, 8));
        QVERIFY(!s.form.Dragging);
        QTest::mouseMove(panel, QPoint(10, 10));
        QCOMPARE(panel->pos(), start + QPoint(-300, 40));

        // Nothing is read under the panel in its new place.
        QCOMPARE(s.form.Surface().Excluded(), panel->geometry());
        const QRect under = panel->geometry();
        QCOMPARE(s.form.Surface().Pixel(under.center().x(), under.center().y()), CLR_INVALID);
    }

    void panelCannotBeLostOffTheWindow_data()
    {
        QTest::addColumn<QPoint>("by");
        QTest::newRow("far up and left") << QPoint(-5000, -5000);
        QTest::newRow("far down and right") << QPoint(5000, 5000);
    }
    void panelCannotBeLostOffTheWindow()
    {
        // Every control is on the panel: a corner of it stays inside, to be
        // dragged back, also when the window shrinks under it.
        QFETCH(QPoint, by);
        Shown s;
        QGroupBox* panel = s.Panel();
        QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(100, 8));
        QTest::mouseMove(panel, QPoint(100, 8) + by);
        QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(100, 8) + by);
        // Without this, a panel that ignored the drag would pass the next check.
        QVERIFY(panel->pos() != QPoint(544, 16));
        // Both rectangles are in the form's coordinates, so their overlap is the part of the panel
        // still within reach. It has to be at least 24 pixels each way.
        const QRect inside = panel->geometry() & s.form.rect();
        QVERIFY(inside.width() >= 24 && inside.height() >= 24);

        // This place is wholly outside a 300 x 200 window, so the resize itself has to pull the
        // panel back, to x 276 and y 176 at most.
        panel->move(700, 280);
        s.form.resize(300, 200);
        const QRect stillInside = panel->geometry() & s.form.rect();
        QVERIFY(stillInside.width() >= 24 && stillInside.height() >= 24);
    }

    void walkEndsEarly_data()
    {
        QTest::addColumn<bool>("byClosing");
        QTest::newRow("Stop Ant") << false;
        QTest::newRow("closing the window") << true;
    }
    void walkEndsEarly()
    {
        QFETCH(bool, byClosing);
        Shown s;
        TraceBlock(s);
        QVERIFY(s.form.Trace().ChainLength > 10);
        Pump pump(Pump::Events::Handled);
        // Steps count from 0. The handler acts from inside the running walk, because the click on
        // bbtnAnt below doesn't return until the walk is over.
        pump.onPump = [&](int step) {
            if (step != 3)
                return;
            if (byClosing)
                s.form.close();
            else
                QTest::mouseClick(s.Button("bbtnStop"), Qt::LeftButton);
        };
        s.form.SetMessagePump(&pump);
        QTest::mouseClick(s.Button("bbtnAnt"), Qt::LeftButton);
        // Steps 0, 1, 2 and 3: the walk has to end at the pump that brought the stop, without
        // pumping again. Left alone, it would go on round the block's 38 codes.
        QCOMPARE(pump.pumps, 4);
        QCOMPARE(s.form.isVisible(), !byClosing);
    }

    void checkBoxIsReadEveryStep()
    {
        // Red left on the copy when the box is ticked before the first step (0),
        // half-way (1), or never (2): half-way keeps only the later ants.
        auto redAfterWalk = [](int tickAt) {
            Shown s;
            TraceBlock(s);
            const int n = s.form.Trace().ChainLength;
            Pump pump(Pump::Events::Handled);
            pump.onPump = [&](int step) {
                // With 38 codes this is step 19. The click is aimed near the left edge because a
                // QCheckBox answers on its box and label, and the widget's middle may lie beside
                // both.
                if (tickAt == 1 && step == n / 2)
                    QTest::mouseClick(s.Child<QCheckBox>("chkAntTraces"), Qt::LeftButton, {}, QPoint(5, 8));
            };
            s.form.SetMessagePump(&pump);
            if (tickAt == 0)
                s.Child<QCheckBox>("chkAntTraces")->setChecked(true);
            QTest::mouseClick(s.Button("bbtnAnt"), Qt::LeftButton);
            const int side = 3 * s.form.Ant().AntCell;
            return CountPixels(s.form.Surface(), QRect(400, 300, side, side), clRed);
        };
        const int always = redAfterWalk(0), halfWay = redAfterWalk(1), never = redAfterWalk(2);
        QVERIFY(never > 0);
        // Both differences have to be strict: a walk that read the box once, at its start, would
        // give halfWay the same count as never.
        QVERIFY2(never < halfWay && halfWay < always,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(never).arg(halfWay).arg(always)));
    }

    void panelPassingOverTheTextKeepsIt()
    {
        Shown s;
        s.form.resize(1000, 600);
        QTest::mouseClick(s.Button("btnShowText"), Qt::LeftButton);
        const QImage before = s.form.Surface().Image();
        QGroupBox* panel = s.Panel();
        const QPoint home = panel->pos();
        QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(100, 8));
        // The panel moves along with the pointer, so the target is converted from the panel's
        // present place. From (544, 16) to (0, 0) the pointer goes to (100 - 544, 8 - 16) = (-444,
        // -8).
        for (const QPoint to : {QPoint(0, 0), QPoint(100, 20), QPoint(300, 0)})
            QTest::mouseMove(panel, QPoint(100, 8) + to - panel->pos());
        QTest::mouseMove(panel, QPoint(100, 8) + home - panel->pos());
        QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(100, 8));
        QCOMPARE(panel->pos(), home);
        QCOMPARE(s.form.Surface().Image(), before);
        // What the window shows where the panel passed is the drawing.
        const QImage shown = s.form.grab(QRect(0, 0, 500, 130)).toImage().convertToFormat(QImage::Format_RGB32);
        // The grab paints child widgets too, so it ends at x 500, short of the panel's home at x
        // 544.
        QCOMPARE(shown, before.copy(0, 0, 500, 130));
    }

    void textDrawnUnderThePanelShowsWhenItMoves()
    {
        Shown s;
        s.form.resize(1000, 600);
        QGroupBox* panel = s.Panel();
        panel->move(0, 0);
        QTest::mouseClick(s.Button("btnShowText"), Qt::LeftButton);
        QCOMPARE(s.form.Surface().Pixel(60, 60), CLR_INVALID);
        panel->move(700, 300);
        const QImage expected =
            Reference(s.form.size(), DialogFont(QStringLiteral("標楷體"), 96, true), QStringLiteral("我邊HWAmS"), {});
        // The reference leaves nothing out, so the text drawn while the panel covered it has to
        // have been kept, not dropped.
        QCOMPARE(s.form.Surface().Image(), expected);

        // A search there now finds the glyph.
        QTest::mouseClick(&s.form, Qt::LeftButton, {}, QPoint(60, 0));
        TraceState& t = s.form.Trace();
        std::shared_ptr<SeenBox> seen;
        for (int tries = 0; tries < 40 && !(seen && seen->shown); ++tries) {
            if (tries > 0) { // a pixel with no heading: go on down the column
                t.ClickX = 60;
                t.ClickY = t.StartY + 1;
            }
            seen = AcceptNextBox();
            QTest::mouseClick(s.Button("btn90Degree"), Qt::LeftButton);
        }
        QVERIFY(seen->shown);
        QVERIFY(t.StartY >= 10 && t.StartY < 120 && t.ChainLength > 8);
    }

    void shrinkingAndGrowingKeepsTheDrawing()
    {
        Shown s;
        s.form.resize(1000, 700);
        QTest::mouseClick(s.Button("btnShowText"), Qt::LeftButton);
        // Lies wholly outside the 300 x 200 window to come, so it can return only if the surface
        // keeps what the window cuts off. Until then a pixel there reads as CLR_INVALID.
        s.form.Surface().FillRect(QRect(700, 500, 40, 30), clBlack);
        const QImage before = s.form.Surface().Image().copy(0, 0, 1000, 700);
        s.form.resize(300, 200);
        QCOMPARE(s.form.Surface().Pixel(710, 510), CLR_INVALID);
        s.form.resize(1000, 700);
        QCOMPARE(s.form.Surface().Image().copy(0, 0, 1000, 700), before);
        QCOMPARE(s.form.Surface().Pixel(710, 510), clBlack);
    }

    void panelGoesBackWhereItWasPutWhenTheWindowGrows()
    {
        Shown s;
        s.form.resize(1000, 700);
        QGroupBox* panel = s.Panel();
        QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(100, 8));
        QTest::mouseMove(panel, QPoint(100, 8) + QPoint(300, 200) - panel->pos());
        QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(100, 8));
        QCOMPARE(panel->pos(), QPoint(300, 200));
        // Pushes the panel in to x 176 and y 126 at most. This forced place must not replace the
        // one chosen by dragging, or growing the window couldn't bring (300, 200) back.
        s.form.resize(200, 150);
        QVERIFY(panel->x() <= 200 - 24 && panel->y() <= 150 - 24);
        s.form.resize(1000, 700);
        QCOMPARE(panel->pos(), QPoint(300, 200));
    }

    void controlsKeepTheirOwnPresses_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("button");
        for (const char* name :
             {"btnShowText", "btn90Degree", "btnFont", "edShow", "bbtnAnt", "bbtnStop", "chkAntTraces"})
            for (const auto& [label, button] :
                 {std::pair{"right", Qt::RightButton}, std::pair{"middle", Qt::MiddleButton}})
                QTest::addRow("%s %s", name, label) << QString::fromLatin1(name) << int(button);
    }
    // Qt hands a mouse press that a widget ignores on to its parent, and push buttons ignore the
    // right and middle buttons. The panel must not take such a press as the start of a drag.
    void controlsKeepTheirOwnPresses()
    {
        QFETCH(QString, control);
        QFETCH(int, button);
        Shown s;
        QWidget* w = s.form.findChild<QWidget*>(control);
        QVERIFY(w);
        const QPoint start = s.Panel()->pos();
        QTest::mousePress(w, Qt::MouseButton(button), {}, QPoint(5, 5));
        QVERIFY(!s.form.Dragging);
        // Taken as a drag from (5, 5), this would shift the panel by (-205, 55).
        QTest::mouseMove(w, QPoint(-200, 60));
        QTest::mouseRelease(w, Qt::MouseButton(button), {}, QPoint(-200, 60));
        QCOMPARE(s.Panel()->pos(), start);
        // The frame and caption still drag with that button.
        QTest::mousePress(s.Panel(), Qt::MouseButton(button), {}, QPoint(100, 4));
        QVERIFY(s.form.Dragging);
        QTest::mouseRelease(s.Panel(), Qt::MouseButton(button), {}, QPoint(100, 4));
    }

    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        for (const char* name : {"btnShowText", "btn90Degree", "btnFont", "bbtnAnt", "bbtnStop"}) {
            QTest::addRow("%s Return", name) << QString::fromLatin1(name) << int(Qt::Key_Return);
            QTest::addRow("%s keypad Enter", name) << QString::fromLatin1(name) << int(Qt::Key_Enter);
        }
    }
    void enterPressesTheFocusedButton()
    {
        QFETCH(QString, button);
        QFETCH(int, key);
        Shown s;
        QPushButton* b = s.form.findChild<QPushButton*>(button);
        QSignalSpy clicked(b, &QPushButton::clicked);
        // Set up for every row, though it is the btnFont row that needs it: without an answer that
        // row would wait in the dialog.
        const auto cancel = AnswerFontDialog({}, 0, false); // "選字型" opens the dialog
        b->setFocus();
        QTest::keyClick(b, Qt::Key(key));
        QCOMPARE(clicked.count(), 1);
        // Held down, the key repeats; the button is pressed once all the same.
        QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        // The last constructor argument marks the event as an auto-repeat. sendEvent delivers it
        // at once and doesn't take ownership, so it may live on the stack.
        QApplication::sendEvent(b, &repeat);
        QCOMPARE(clicked.count(), 1);
        QVERIFY(!b->isDefault() && !b->autoDefault()); // no default-button frame
    }

    void panelIsWhiteLikeTheWindow()
    {
        Shown s;
        s.form.resize(1000, 600);
        QCOMPARE(s.Panel()->palette().color(QPalette::Window), QColor(Qt::white));
        auto* box = s.Child<QCheckBox>("chkAntTraces");
        QCOMPARE(box->palette().color(QPalette::Window), QColor(Qt::white));
        // Empty spots of the panel and of the check box, as shown.
        const QImage shown = s.Panel()->grab().toImage();
        for (const QPoint at : {QPoint(200, 128), QPoint(167, 128), QPoint(190, 140), QPoint(5, 60), QPoint(212, 170)})
            QVERIFY2(shown.pixel(at) == qRgb(255, 255, 255), qPrintable(QColor(shown.pixel(at)).name()));
        // The caption is still there above the whitened inside.
        int ink = 0;
        // Counts dark pixels, with a grey below 100 of 255, in the top left 80 x 20; the
        // comparison adds 1 or 0.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 80; ++x)
                ink += qGray(shown.pixel(x, y)) < 100;
        QVERIFY(ink > 30);
    }

    void restoredWindowTakesTheFormsPlace()
    {
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            QSKIP("on Wayland the compositor places windows");
        TForm1 form;
        form.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.showNormal();
        // The window system applies the change in its own time, so the comparison is retried until
        // it holds or times out. frameGeometry() includes the title bar and borders.
        QTRY_COMPARE(form.frameGeometry(), QRect(95, 165, 777, 323));
    }
};

// Written out instead of using QTEST_MAIN, so that the tests run under the program's own
// Application class. It has to exist before a widget is made, and the result of qExec, 0 when all
// tests pass, becomes the exit code.
int main(int argc, char** argv)
{
    Application app(argc, argv);
    FormTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_form.moc"
