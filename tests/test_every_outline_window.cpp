// "Trace every outline" in the window: the tree in the report panel, the
// outlines over the view by depth, an entry chosen as the lesson's outline,
// and the drawing pixel for pixel as it was once they are taken away.
#include "desktop/application.h"
#include "picture/picture.h"
#include "tests/form_fixture.h"
#include "tests/modal.h"
#include "trace/every_outline.h"
#include "ui/commands.h"
#include "ui/every_outline_mode.h"
#include "ui/report_panel.h"
#include "ui/step_mode.h"
#include "ui/view_control.h"
#include "view/outlines_overlay.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QTreeWidget>
#include <QtTest>

using namespace lunaqir;
using namespace lunaqir::test;
using namespace Qt::StringLiterals;

namespace {

// `rings` squares side by side, each with a hole and a block inside the hole.
QImage Rings(int rings)
{
    // Each ring has a 32 by 32 tile of its own, so two rings give an image 64 pixels wide and 32
    // high.
    QImage image(32 * rings, 32, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    for (int r = 0; r < rings; ++r) {
        // In the first tile the black square covers 2 to 27, the white one 7 to 22 and the block
        // 12 to 17, which leaves bands 5 pixels wide between them. The next ring starts at 34, so
        // six white columns keep neighbouring rings separate objects.
        p.fillRect(32 * r + 2, 2, 26, 26, Qt::black);
        p.fillRect(32 * r + 7, 7, 16, 16, Qt::white);
        p.fillRect(32 * r + 12, 12, 6, 6, Qt::black);
    }
    return image;
}

// Makes the choice through the report panel's combo box, as a user would. The tests call it before
// the command, so the outlines are found with this neighbourhood from the start.
void SearchBy(Shown& s, Connectivity hood)
{
    s.form.Report().Build(); // its controls, as when first shown
    s.form.Report().findChild<QComboBox*>(QStringLiteral("SearchBy"))->setCurrentIndex(TracingChoiceIndex(hood));
}

// Waits for the zoom badge and the bars to go, since either would make two grabs of the same
// drawing differ. The wait ends after 200 turns of 20 ms, about 4 seconds, and the grab is then
// taken regardless.
QImage Grab(Shown& s)
{
    for (int i = 0; i < 200 && (s.form.ZoomBadgeShown() || s.form.View().BarsShown()); ++i)
        QTest::qWait(20);
    // In RGB32 a pixel reads back with full alpha, the same form QColor::rgb() gives, so Count can
    // compare the two directly.
    return s.form.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Counts exact matches only. A pixel blended with its neighbour is missed, so the tests ask for a
// minimum where a colour should show and for zero where it should be gone.
int Count(const QImage& image, const QColor& colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour.rgb();
    return n;
}

// The tree as listed, each entry indented two spaces a level.
QStringList Listed(Shown& s)
{
    QStringList lines;
    auto* tree = s.form.findChild<QTreeWidget*>(QStringLiteral("EveryOutlineTree"));
    // A std::function, because the lambda has to call itself by name. A parent is listed before
    // its children, the same order the expected list is built in.
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int level) {
        // Level 2 puts four spaces before the text, as in "    1.1.1: outer". The qsizetype picks
        // the QString constructor that repeats a character.
        lines += QString(qsizetype(2) * level, u' ') + item->text(0);
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), level + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i), 0);
    return lines;
}

// One character a code, so a failed comparison prints the two chains as readable strings. It holds
// only for codes of a single digit, 0 to 9.
QString Digits(const std::vector<std::uint8_t>& codes)
{
    QString d;
    for (const std::uint8_t c : codes)
        d += QChar(u'0' + c);
    return d;
}

} // namespace

// Each test builds a form of its own, so no mode, choice or drawing carries over from one row to
// the next.
class EveryOutlineWindowTest : public QObject {
    Q_OBJECT
private slots:
    void theTreeAndItsCounts_data()
    {
        QTest::addColumn<int>("rings");
        QTest::addColumn<Connectivity>("hood");
        QTest::addColumn<QString>("counts");
        QTest::addColumn<QStringList>("kinds");
        // The ring and the block in its hole are two objects, and the Euler number is objects less
        // holes: 2 - 1 = 1.
        QTest::newRow("one ring, eight neighbours")
            << 1 << Connectivity::Eight << u"Eight neighbours: objects 2, holes 1, Euler number 1"_s
            << QStringList{u"Outline 1: outer"_s, u"  1.1: hole"_s, u"    1.1.1: outer"_s};
        // The shapes are plain squares set well apart, with no pixels that touch only at a corner,
        // so both neighbourhoods give the same tree and counts.
        QTest::newRow("one ring, four neighbours")
            << 1 << Connectivity::Four << u"Four neighbours: objects 2, holes 1, Euler number 1"_s
            << QStringList{u"Outline 1: outer"_s, u"  1.1: hole"_s, u"    1.1.1: outer"_s};
        QTest::newRow("two rings") << 2 << Connectivity::Eight
                                   << u"Eight neighbours: objects 4, holes 2, Euler number 2"_s
                                   << QStringList{u"Outline 1: outer"_s, u"  1.1: hole"_s, u"    1.1.1: outer"_s,
                                                  u"Outline 2: outer"_s, u"  2.1: hole"_s, u"    2.1.1: outer"_s};
    }
    void theTreeAndItsCounts()
    {
        QFETCH(int, rings);
        QFETCH(Connectivity, hood);
        QFETCH(QString, counts);
        QFETCH(QStringList, kinds);
        Shown s;
        s.form.resize(900, 600);
        QVERIFY(s.form.ShowPicture(Binarize(Rings(rings))).ok());
        SearchBy(s, hood);
        s.form.Keys().everyOutline->trigger();
        EveryOutlineMode& mode = s.form.EveryOutlines();
        QVERIFY(mode.Active());
        QVERIFY(s.form.Report().isVisible());
        QCOMPARE(s.form.findChild<QLabel*>(QStringLiteral("EveryOutlineCounts"))->text(), counts);
        // The codes listed are each outline's own, found on the surface as searches read it.
        const std::vector<NestedOutline> expected = EveryOutline(SurfaceBitmap(s.form.Surface()), hood);
        // EveryOutline gives a flat list in which each entry names its parent by index, with -1 at
        // the top level. This puts the indices in the order the tree shows them.
        std::vector<std::size_t> treeOrder; // each outline, then its children
        std::function<void(int)> below = [&](int parent) {
            for (std::size_t i = 0; i < expected.size(); ++i)
                if (expected[i].parent == parent) {
                    treeOrder.push_back(i);
                    below(int(i));
                }
        };
        below(-1);
        const QStringList listed = Listed(s);
        // Both sizes are checked first: a failed QCOMPARE leaves the test, so the loop below can't
        // index past the end of a shorter list.
        QCOMPARE(listed.size(), kinds.size());
        QCOMPARE(int(treeOrder.size()), kinds.size());
        for (int i = 0; i < listed.size(); ++i)
            QCOMPARE(listed[i], kinds[i] + u", %1 codes"_s.arg(expected[treeOrder[std::size_t(i)]].chain.codes.size()));
        const QString legend = s.form.findChild<QLabel*>(QStringLiteral("EveryOutlineLegend"))->text();
        for (const char* name : {"outer outline", "hole", "object in a hole", "chosen"})
            QVERIFY2(legend.contains(QLatin1String(name)), qPrintable(legend));
        QVERIFY(s.form.Keys().everyOutline->isChecked());
    }

    // Drawn by depth over the view and taken away again by the command, by
    // Esc, or by Esc once step mode has had its own.
    void theDrawingIsAsItWasAfterwards_data()
    {
        QTest::addColumn<QString>("away");
        QTest::newRow("the command again") << u"command"_s;
        QTest::newRow("Esc") << u"Esc"_s;
        QTest::newRow("Esc after step mode's") << u"steps"_s;
    }
    void theDrawingIsAsItWasAfterwards()
    {
        QFETCH(QString, away);
        Shown s;
        s.form.resize(900, 600);
        QVERIFY(s.form.ShowPicture(Binarize(Rings(1))).ok());
        // Two pictures are kept: the surface, which searches read, and the whole window. The
        // outlines may change the second but not the first.
        const QImage surface = s.form.Surface().Image();
        const QImage before = Grab(s);
        s.form.Keys().everyOutline->trigger();
        EveryOutlineMode& mode = s.form.EveryOutlines();
        const QImage shown = Grab(s);
        // One ring nests three deep: outer, hole, block. Even the smallest outline, round the 6 by
        // 6 block, passes 4 x 6 - 4 = 20 border pixels.
        for (int depth = 0; depth < 3; ++depth)
            QVERIFY2(Count(shown, OutlineColour(depth)) >= 20, qPrintable(QString::number(depth)));
        QCOMPARE(s.form.Surface().Image(), surface);
        if (away == u"command") {
            s.form.Keys().everyOutline->trigger();
        } else if (away == u"Esc") {
            PRESS(s, QKeySequence(Qt::Key_Escape));
        } else {
            mode.Choose(1);
            QVERIFY(Count(Grab(s), ChosenOutlineColour()) >= 50);
            s.form.Steps().Next();
            QVERIFY(s.form.Steps().Active());
            // The first Esc ends step mode alone and the outlines stay up; it takes a second one
            // to remove them.
            PRESS(s, QKeySequence(Qt::Key_Escape));
            QVERIFY(!s.form.Steps().Active());
            QVERIFY(mode.Active());
            PRESS(s, QKeySequence(Qt::Key_Escape));
        }
        QVERIFY(!mode.Active());
        QCOMPARE(s.form.Surface().Image(), surface);
        const QImage after = Grab(s);
        if (away == u"steps") { // the chosen outline's start stays marked, as a search's does
            // The start mark rules out a pixel for pixel comparison in this row, so the test looks
            // for leftovers of each outline colour instead, beyond the three depths drawn.
            for (int depth = 0; depth < kOutlineColours; ++depth)
                QCOMPARE(Count(after, OutlineColour(depth)), 0);
            QCOMPARE(Count(after, ChosenOutlineColour()), 0);
        } else { // the report panel stays, as after step mode: the drawing beside it is as it was
            // The panel takes the right side of the window, so only the part to its left is
            // compared.
            const QRect drawing(0, 0, s.form.width() - s.form.Report().width(), s.form.height());
            QCOMPARE(after.copy(drawing), before.copy(drawing));
        }
    }

    // Step mode, the box, the clipboard and the ant take the entry's start
    // and codes as they were found: nothing is traced or drawn again.
    void anEntryIsTheLessonsOutline_data()
    {
        QTest::addColumn<Connectivity>("hood");
        QTest::addColumn<int>("index");
        // Two neighbourhoods by the three outlines of one ring make six rows.
        for (const Connectivity hood : {Connectivity::Eight, Connectivity::Four})
            for (int index = 0; index < 3; ++index)
                QTest::addRow("%s neighbours, entry %d", hood == Connectivity::Four ? "four" : "eight", index)
                    << hood << index;
    }
    void anEntryIsTheLessonsOutline()
    {
        QFETCH(Connectivity, hood);
        QFETCH(int, index);
        Shown s;
        s.form.resize(900, 600);
        QVERIFY(s.form.ShowPicture(Binarize(Rings(1))).ok());
        SearchBy(s, hood);
        const QImage surface = s.form.Surface().Image();
        s.form.Keys().everyOutline->trigger();
        EveryOutlineMode& mode = s.form.EveryOutlines();
        // A copy taken before the entry is chosen, so what follows is compared with the codes as
        // first found.
        const ChainCode chain = mode.Outlines()[std::size_t(index)].chain;
        auto* tree = s.form.findChild<QTreeWidget*>(QStringLiteral("EveryOutlineTree"));
        // The hole and the block sit below the top level, where findItems looks only when told to
        // recurse.
        QTreeWidgetItem* item = *tree->findItems(mode.Entry(index), Qt::MatchExactly | Qt::MatchRecursive).begin();
        tree->setCurrentItem(item);
        QCOMPARE(mode.Chosen(), index);

        const TraceState& trace = s.form.Trace();
        QCOMPARE(QPoint(trace.StartX, trace.StartY), chain.start);
        std::vector<std::uint8_t> eight;
        // The trace state holds eight-neighbour codes even after a four-neighbour search, so the
        // expected codes are converted here. The steps keep the neighbourhood's own codes and are
        // compared unconverted further down.
        for (const std::uint8_t c : chain.codes)
            eight.push_back(std::uint8_t(hood == Connectivity::Four ? EightCode(c) : c));
        // Only the first ChainLength entries of ChainCodes belong to this outline.
        QCOMPARE(
            Digits(std::vector<std::uint8_t>(trace.ChainCodes.begin(), trace.ChainCodes.begin() + trace.ChainLength)),
            Digits(eight));
        QVERIFY(s.form.LastReport().startsWith(mode.Entry(index) + u'\n'));
        QVERIFY(s.form.Report().Report().startsWith(mode.Entry(index)));

        const StepMode& steps = s.form.Steps();
        QCOMPARE(steps.Count(), int(chain.codes.size()));
        QCOMPARE(steps.Steps().steps.front().at, chain.start);
        std::vector<std::uint8_t> took;
        for (const TraceStep& step : steps.Steps().steps)
            took.push_back(std::uint8_t(step.took));
        QCOMPARE(Digits(took), Digits(chain.codes));

        s.form.Keys().copy->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), s.form.LastReport());
        // Enter on the entry: the box with its number of codes.
        const auto box = AcceptNextBox();
        // The answer to the box is set up before the key is pressed, because a modal box would
        // hold up keyClick until something closed it.
        QTest::keyClick(tree, Qt::Key_Return);
        QVERIFY(box->shown);
        QCOMPARE(box->text, ChainLengthMessage(int(chain.codes.size())));
        QCOMPARE(s.form.Surface().Image(), surface);
        QVERIFY(mode.Active());
    }

    // A drawing that changes what searches read takes the outlines away; a
    // larger window does not.
    void aChangedDrawingTakesThemAway_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("kept");
        QTest::newRow("a larger window") << u"resize"_s << true;
        QTest::newRow("a black block drawn") << u"draw"_s << false;
        QTest::newRow("a search") << u"search"_s << false;
    }
    void aChangedDrawingTakesThemAway()
    {
        QFETCH(QString, change);
        QFETCH(bool, kept);
        Shown s;
        s.form.resize(700, 500);
        // Drawn, not a picture: a search's magnified outline is then read too.
        s.form.Surface().Clear();
        s.form.Surface().DrawImage(QPoint(10, 10), Rings(1));
        s.form.Keys().everyOutline->trigger();
        EveryOutlineMode& mode = s.form.EveryOutlines();
        QVERIFY(mode.Active());
        if (change == u"resize") {
            s.form.resize(1000, 700);
        } else if (change == u"draw") {
            // Well away from the ring, which covers 12 to 37 both ways: a change anywhere on the
            // surface counts, not just one that touches an outline.
            s.form.Surface().FillRect(QRect(300, 300, 5, 5), clBlack);
        } else {
            // Column 20 crosses the ring and row 5 is above its top row, 12, so a search going
            // down from the click meets black.
            QTest::mouseClick(&s.form, Qt::LeftButton, {}, QPoint(20, 5));
            const auto box = AcceptNextBox();
            QTest::mouseClick(s.Button("btn90Degree"), Qt::LeftButton);
            QVERIFY(box->shown);
        }
        // Lets the event loop run before the mode is looked at, so the row that keeps the outlines
        // also gets time to lose them wrongly.
        QTest::qWait(50);
        QCOMPARE(mode.Active(), kept);
        if (!kept && change == u"draw")
            QVERIFY(s.form.Report().Status().contains(u"F5"_s));
    }
};

QTEST_MAIN(EveryOutlineWindowTest)
#include "test_every_outline_window.moc"
