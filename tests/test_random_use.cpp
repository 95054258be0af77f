// A long, seeded run of random use of the real window: clicks anywhere, odd
// texts, fonts from 1 to 512 points, searches, walks stopped at random steps
// and walks inside walks, panel drags (also off the window) and resizes. It
// checks that every chain-length message reads right, that nothing is read
// under the panel, and that neither the surface, nor what was drawn, nor the
// memory holding it ever shrinks. A failure names its seed and action.
#include "desktop/application.h"
#include "tests/modal.h"
#include "tests/pump.h"
#include "ui/vatremo0.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <random>

using namespace lunaqir;
using namespace lunaqir::test;

namespace {

const QStringList kFaces = {QStringLiteral("標楷體"), QStringLiteral("Arial"), QStringLiteral("Liberation Serif"),
                            QStringLiteral("No Such Face")};

QStringList Texts()
{
    // Covers empty text, characters outside the 16-bit range, right-to-left scripts, stacked
    // combining marks and blanks that leave nothing visible. The 32767 letters match the default
    // maximum length of a QLineEdit.
    return {
        QString(),
        QStringLiteral("H"),
        QStringLiteral("我邊HWAmS"),
        QStringLiteral("ant 🐜 螞蟻 🙂"),
        QStringLiteral("שלום עולם مرحبا"),
        QStringLiteral("e\u0301a\u0308o\u0323\u0302 Z\u0336\u0335"),
        QString(32767, u'W'),
        QStringLiteral("\t\u200b\u00a0"),
    };
}

// One window driven by one random stream. Each choice draws from rng_, so adding, removing or
// reordering a Pick or Chance changes all later actions of a seed. The standard fixes the output
// of mt19937 but not of the distributions, so a seed may replay differently with another standard
// library.
class Run {
public:
    Run(unsigned seed, int actions) : rng_(seed), seed_(seed), actions_(actions)
    {
        // The callback holds this, so a Run must stay where it was built.
        pump_.onPump = [this](int) { BetweenSteps(); };
    }

    void Go()
    {
        form_.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form_));
        form_.SetMessagePump(&pump_);
        // A failed QVERIFY2 or QFAIL returns only from the helper it stands in, so the loop has to
        // ask whether the test has failed. CheckPanel runs after a whole outer action, not between
        // the steps of a walk.
        for (step_ = 0; step_ < actions_ && !QTest::currentTestFailed(); ++step_) {
            Act(0);
            CheckPanel();
        }
        qInfo("seed %u: %d actions, %d searches (%d reported), %d walk steps, %d nested walks", seed_, step_, searches_,
              reported_, walkSteps_, nestedWalks_);
    }

private:
    // Both ends are included, and lo must not exceed hi.
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    QByteArray Where(const char* what) const
    {
        return QByteArray("seed ") + QByteArray::number(seed_) + " action " + QByteArray::number(step_) + ": " + what;
    }
    QPushButton* Button(const char* name) { return form_.findChild<QPushButton*>(QString::fromLatin1(name)); }
    QGroupBox* Panel() { return form_.findChild<QGroupBox*>(QStringLiteral("GroupBox1")); }

    // Does one random action out of ten equal draws; searching holds two of them. depth is the
    // number of walks already running: 0 from Go, 1 or 2 from BetweenSteps.
    void Act(int depth)
    {
        switch (Pick(0, 9)) {
        case 0:
            ClickAnywhere();
            break;
        case 1:
            SetText();
            break;
        case 2:
            SetFont();
            break;
        case 3:
            // Set before the click so that the next CheckPanel accepts a smaller memory and drawn
            // area. It stays set if this happens inside a walk, until the outer action is over.
            cleared_ = true;
            QTest::mouseClick(Button("btnShowText"), Qt::LeftButton);
            break;
        case 4:
        case 5:
            Search();
            break;
        case 6:
            Walk(depth);
            break;
        case 7:
            Drag();
            break;
        case 8:
            Resize();
            break;
        case 9:
            cleared_ = true;
            QTest::keyClick(form_.findChild<QLineEdit*>(QStringLiteral("edShow")), Qt::Key_Return);
            break;
        }
    }

    void ClickAnywhere()
    {
        const QPoint at(Pick(-40, form_.width() + 40), Pick(-40, form_.height() + 40));
        const Qt::MouseButton button = std::array{Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}[Pick(0, 2)];
        QTest::mouseClick(&form_, button, {}, at);
    }

    // Put the search point on or just above black, so that searches find outlines.
    void AimAtBlack()
    {
        Canvas& c = form_.Surface();
        // Gives up after 400 misses and leaves the search point as it was, since the surface may
        // hold no black at all. Pick can return the width or height itself, one past the last
        // pixel.
        for (int tries = 0; tries < 400; ++tries) {
            const int x = Pick(0, c.ClientWidth()), y = Pick(0, c.ClientHeight());
            if (c.Pixel(x, y) == clBlack) {
                form_.Trace().ClickX = x;
                // Moves up by 0 to 5 pixels, so the point can land above the surface: y = 2 with a
                // draw of 5 gives -3.
                form_.Trace().ClickY = y - Pick(0, 5);
                return;
            }
        }
    }

    void SetText()
    {
        const QStringList texts = Texts();
        form_.findChild<QLineEdit*>(QStringLiteral("edShow"))->setText(texts[Pick(0, int(texts.size()) - 1)]);
    }

    void SetFont()
    {
        const int points = Chance(0.2) ? Pick(1, 512) : Pick(6, 120);
        if (Chance(0.05)) { // now and then through the dialog itself
            const QString& face = kFaces[Pick(0, 2)];
            Answerer answer;
            // Must be set up before the click, because the dialog is answered while the click is
            // still being handled. The lambda copies face and points.
            answer.poller = AnswerNextModal(
                [=](QWidget* w) {
                    if (auto* dialog = qobject_cast<QFontDialog*>(w)) {
                        QFont f(face);
                        f.setPointSize(points);
                        dialog->setCurrentFont(f);
                        dialog->accept();
                    } else {
                        // Any other modal window is closed, so that the run does not wait on it.
                        w->close();
                    }
                },
                0);
            QTest::mouseClick(Button("btnFont"), Qt::LeftButton);
            return;
        }
        Font& f = form_.FontDialog1().Font;
        f.Name = kFaces[Pick(0, int(kFaces.size()) - 1)];
        f.SetSize(points);
        f.Bold = Chance(0.5);
        f.Italic = Chance(0.2);
        f.Underline = Chance(0.1);
        f.StrikeOut = Chance(0.1);
    }

    void Search()
    {
        // Refuses signs, leading zeros and a length of 0; a search with nothing to report has to
        // stay silent instead.
        static const QRegularExpression form(QStringLiteral("^The length of chain codes : ([1-9][0-9]*)$"));
        if (Chance(0.7))
            AimAtBlack();
        // Armed before the click, since the message box opens and is accepted during it.
        const auto seen = AcceptNextBox(0);
        QTest::mouseClick(Button("btn90Degree"), Qt::LeftButton);
        ++searches_;
        reported_ += seen->shown;
        if (!seen->shown) {
            QVERIFY2(form_.Trace().ChainLength == 0, Where("silent search left codes"));
            return;
        }
        const auto match = form.match(seen->text);
        QVERIFY2(match.hasMatch(), Where(qPrintable(seen->text)));
        const int n = match.captured(1).toInt();
        // toInt gives 0 for a number too large for an int, so such a message fails here too.
        QVERIFY2(n >= 1 && n <= kChainCapacity, Where(qPrintable(seen->text)));
        QVERIFY2(n == form_.Trace().ChainLength, Where("message and length differ"));
    }

    void Walk(int depth)
    {
        // At most two walks run at once: depth 0 starts the outer one, depth 1 a nested one, and
        // at depth 2 the action does nothing.
        if (depth > 1)
            return;
        nestedWalks_ += depth > 0;
        walkDepth_ = depth + 1;
        // These must be set before the click below, because BetweenSteps reads them while that
        // click is still running the walk.
        stopAfter_ = Pick(0, 25);
        walked_ = 0;
        if (Chance(0.3))
            form_.findChild<QCheckBox*>(QStringLiteral("chkAntTraces"))->toggle();
        QTest::mouseClick(Button("bbtnAnt"), Qt::LeftButton);
        walkDepth_ = depth;
    }

    // Called by the pump during a walk. It either presses Stop or, now and then, does another
    // action in the middle of the walk.
    void BetweenSteps()
    {
        ++walkSteps_;
        // With stopAfter_ at 3, the first three calls let the walk go on and the fourth presses
        // Stop; with 0 the first call does.
        if (walked_++ >= stopAfter_) {
            QTest::mouseClick(Button("bbtnStop"), Qt::LeftButton);
            return;
        }
        if (Chance(0.15)) {
            // The action may start a nested walk, which overwrites all three fields. They are put
            // back afterwards so that the outer walk keeps its own count and stopping point.
            const int depth = walkDepth_, stop = stopAfter_, walked = walked_;
            Act(depth);
            walkDepth_ = depth;
            stopAfter_ = stop;
            walked_ = walked;
        }
    }

    void Drag()
    {
        QGroupBox* panel = Panel();
        const Qt::MouseButton button = std::array{Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}[Pick(0, 2)];
        const QPoint press(Pick(0, panel->width() - 1), Pick(0, 15));
        QTest::mousePress(panel, button, {}, press);
        // Positions are relative to the panel, so once it has moved, the next offset counts from
        // its new place.
        for (int i = Pick(1, 4); i > 0; --i)
            QTest::mouseMove(panel, press + QPoint(Pick(-900, 900), Pick(-600, 600)));
        QTest::mouseRelease(panel, button, {}, press);
    }

    void Resize()
    {
        if (Chance(0.2))
            form_.resize(Pick(1, 30), Pick(1, 30));
        else
            form_.resize(Pick(200, 1600), Pick(150, 1000));
    }

    void CheckPanel()
    {
        // However dragged, and however small the window, a corner stays in reach.
        const QRect reachable = Panel()->geometry() & form_.rect();
        // In a window narrower or lower than 24 pixels, the whole of that side is required: 10
        // wide needs 10.
        QVERIFY2(reachable.width() >= std::min(24, form_.width()) && reachable.height() >= std::min(24, form_.height()),
                 Where("the panel is out of reach"));

        // The panel hides the drawing: nothing is read there. The surface
        // always covers the window and all that was drawn; what was drawn,
        // and the memory that holds it, never shrink while there is a
        // drawing (before the first, there may be no memory).
        const Canvas& c = form_.Surface();
        const QRect under = Panel()->geometry() & QRect(0, 0, c.ClientWidth(), c.ClientHeight());
        // Sampling every seventh pixel keeps this cheap: 100 by 50 pixels take 15 * 8 = 120 reads,
        // not 5000. If the panel and the surface do not overlap, the rectangle is null, its bottom
        // is -1 and the loops do not run.
        for (int y = under.top(); y <= under.bottom(); y += 7)
            for (int x = under.left(); x <= under.right(); x += 7)
                if (c.Pixel(x, y) != CLR_INVALID)
                    QFAIL(Where("read under the panel").constData());
        const QSize surface = c.Image().size();
        const QSize memory = c.HeldSize();
        const QRect drawn = c.Drawn();
        // A default QSize is -1 by -1, so no size compares as smaller and the checks below pass.
        // Clearing alone does not reset surface_: while something is drawn, the surface must still
        // not shrink.
        if (drawn.isEmpty())
            surface_ = QSize();
        if (drawn.isEmpty() || cleared_) { // "Show Text" gives the memory back
            memory_ = QSize();
            drawn_ = QRect();
            cleared_ = false;
        }
        if (memory.width() < memory_.width() || memory.height() < memory_.height()
            || (!drawn_.isEmpty() && !drawn.contains(drawn_)))
            QFAIL(Where("the drawing's memory shrank").constData());
        if (surface.width() < surface_.width() || surface.height() < surface_.height())
            QFAIL(Where("the surface shrank").constData());
        if (surface.width() < c.ClientWidth() || surface.height() < c.ClientHeight()
            || (!drawn.isEmpty() && !QRect(QPoint(0, 0), surface).contains(drawn)))
            QFAIL(Where("the surface does not cover the window and the drawing").constData());
        surface_ = surface;
        memory_ = memory;
        drawn_ = drawn;
    }

    std::mt19937 rng_;
    unsigned seed_;
    int actions_;
    int step_ = 0;
    TForm1 form_;
    Pump pump_{Pump::Events::Handled};
    // These belong to the innermost running walk.
    int walkDepth_ = 0, stopAfter_ = 0, walked_ = 0;
    // The values seen by the last CheckPanel, which the next one compares against.
    QSize surface_, memory_;
    QRect drawn_;
    bool cleared_ = false; // by a "Show Text" since the last check, a walk's steps included
    int searches_ = 0, reported_ = 0, walkSteps_ = 0, nestedWalks_ = 0;
};

} // namespace

class RandomUseTest : public QObject {
    Q_OBJECT
private slots:
    void randomUse_data()
    {
        QTest::addColumn<unsigned>("seed");
        const QByteArray fixed = qgetenv("LUNAQIR_SEED");
        // Setting LUNAQIR_SEED=7 runs seed 7 alone, to replay a failure. Text that is not a number
        // becomes seed 0.
        if (!fixed.isEmpty()) {
            QTest::newRow(fixed.constData()) << fixed.toUInt();
            return;
        }
        for (unsigned seed : {1u, 2u, 3u, 4u})
            QTest::addRow("seed %u", seed) << seed;
    }
    void randomUse()
    {
        QFETCH(unsigned, seed);
        // A new Run for each row gives each seed a fresh window and its own counters.
        Run(seed, 1500).Go();
    }
};

int main(int argc, char** argv)
{
    // Must exist before any widget is made; the window is built later, inside randomUse.
    Application app(argc, argv);
    RandomUseTest test;
    // qExec returns 0 only if nothing failed, and that becomes the exit code.
    return QTest::qExec(&test, argc, argv);
}

#include "test_random_use.moc"
