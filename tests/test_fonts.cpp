#include "ant/ant_walk.h"
#include "trace/boundary_tracer.h"
#include "desktop/font_dialog.h"
#include "platform/font.h"
#include "tests/modal.h"
#include "tests/pump.h"
#include "tests/surface.h"

#include <QFontDialog>
#include <QFontInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QtTest>

#include <cctype>

#include <sys/mman.h>
#include <unistd.h>

Q_DECLARE_METATYPE(lunaqir::Font)

namespace lunaqir {
// For QCOMPARE's report.
char* toString(const Font& f)
{
    return QTest::toString(QStringLiteral("%1, %2 px%3%4")
                               .arg(f.Name)
                               .arg(f.PixelHeight)
                               .arg(f.Bold ? QStringLiteral(", bold") : QString())
                               .arg(f.Italic ? QStringLiteral(", italic") : QString()));
}
} // namespace lunaqir

using namespace lunaqir;
using namespace Qt::StringLiterals;
using namespace lunaqir::test;

namespace {

const QString kDefaultText = QStringLiteral("我邊HWAmS");

Font MakeFont(const QString& name, int pixels, bool bold = false, bool italic = false)
{
    Font f;
    f.Name = name;
    f.PixelHeight = pixels;
    f.Bold = bold;
    f.Italic = italic;
    return f;
}

// The font the form starts with, and what "Show Text" draws in.
Font StartFont()
{
    return MakeFont(QStringLiteral("標楷體"), 96, true);
}

// Every pixel is pure black or pure white: no grey edges for the tracer to miss.
bool OnlyBlackAndWhite(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y) & 0xFFFFFF;
            if (p != 0 && p != 0xFFFFFF)
                return false;
        }
    return true;
}

QRect InkedBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == 0)
                box |= QRect(x, y, 1, 1);
    return box;
}

QRect InkedBox(const Canvas& c, const QRect& area)
{
    QRect box;
    for (const auto& [x, y] : BlackPixels(c, area))
        box |= QRect(x, y, 1, 1);
    return box;
}

// The side of the square the walk copies, as the walk measures it.
int AntCell(const Font& font)
{
    Canvas c(100, 100);
    c.SetFont(font);
    AntState ant;
    Pump pump;
    AntWalk(c, TraceState{}, ant, pump, [] { return false; });
    return ant.AntCell;
}

// What the font dialog showed when it opened, and what was done with it.
struct Seen {
    bool shown = false;
    QFont current;
    QString style;
    QString styleShown;
};

QListWidget* Styles(QFontDialog* d)
{
    return d->findChild<QListWidget*>(QStringLiteral("fontStyles"));
}

QListView* Families(QFontDialog* d)
{
    auto* grid = qobject_cast<QGridLayout*>(d->layout());
    return grid ? qobject_cast<QListView*>(grid->itemAtPosition(2, 0)->widget()) : nullptr;
}

// Runs the dialog on `font`; `act` plays the user, then OK (or Cancel).
std::pair<bool, Font> RunDialog(const Font& font, Seen& seen, std::function<void(QFontDialog*)> act, bool accept = true)
{
    Answerer answerer;
    answerer.poller = AnswerNextModal([&](QWidget* w) {
        auto* d = qobject_cast<QFontDialog*>(w);
        if (!d) {
            w->close();
            return;
        }
        seen.shown = true;
        seen.current = d->currentFont();
        if (QListWidget* styles = Styles(d)) {
            seen.style = styles->currentItem() ? styles->currentItem()->text() : QString();
            // Above the list, the line that names the style.
            for (auto* edit : d->findChildren<QLineEdit*>())
                if (edit->focusProxy() == styles && edit->isVisibleTo(d))
                    seen.styleShown = edit->text();
        }
        if (act)
            act(d);
        accept ? d->accept() : d->reject();
    });
    FontDialog dialog(font);
    const bool confirmed = dialog.Execute(nullptr);
    return {confirmed, dialog.Font};
}

void PickStyle(QFontDialog* d, const QString& style)
{
    QListWidget* styles = Styles(d);
    QVERIFY(styles);
    const auto items = styles->findItems(style, Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    styles->setCurrentItem(items.first());
}

void PickFamily(QFontDialog* d, const QString& family)
{
    QListView* families = Families(d);
    QVERIFY(families);
    const QModelIndexList hits =
        families->model()->match(families->model()->index(0, 0), Qt::DisplayRole, family, 1, Qt::MatchExactly);
    QCOMPARE(hits.size(), 1);
    families->setCurrentIndex(hits.first());
}

// Resident kilobytes of the font files mapped in.
int FontFilesResidentKiB()
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return -1;
    int total = 0;
    bool face = false;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        if (!line.isEmpty() && std::isxdigit(static_cast<unsigned char>(line.front())) && line.contains('-'))
            face = line.endsWith(".ttf") || line.endsWith(".otf") || line.endsWith(".ttc");
        else if (face && line.startsWith("Rss:"))
            total += line.mid(4).trimmed().split(' ').front().toInt();
    }
    return total;
}

QImage Drawn(const Font& font, const QString& text)
{
    Canvas c(700, 160);
    c.SetFont(font);
    c.TextOut(10, 10, text);
    return c.Image();
}

} // namespace

class FontsTest : public QObject {
    Q_OBJECT
private slots:
    // Fonts' pages are given back and read again as glyphs need them;
    // nothing drawn changes, and a page the process wrote to is kept.
    void fontPagesGivenBackAndReadAgain()
    {
        const QImage before = Drawn(StartFont(), kDefaultText);
        QVERIFY(FontFilesResidentKiB() > 0);

        QTemporaryDir dir;
        QFile own(dir.filePath(QStringLiteral("own.ttf")));
        QVERIFY(own.open(QIODevice::ReadWrite));
        own.write(QByteArray(4096, 'a'));
        own.flush();
        auto* written = static_cast<char*>(mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE, own.handle(), 0));
        QVERIFY(written != MAP_FAILED);
        written[0] = 'b';

        QVERIFY(ReleaseFontPages() >= 1);
        QCOMPARE(FontFilesResidentKiB(), int(sysconf(_SC_PAGESIZE) / 1024)); // only the page written to is left
        QCOMPARE(written[0], 'b');
        munmap(written, 4096);

        QCOMPARE(Drawn(StartFont(), kDefaultText), before);
        // A size never drawn reads its glyphs from the file again, and draws
        // as that size drawn once more does.
        Font other = StartFont();
        other.PixelHeight = 71;
        const QImage fresh = Drawn(other, u"螞蟻"_s);
        QVERIFY(FontFilesResidentKiB() > 0);
        QVERIFY(fresh != Drawn(StartFont(), u"螞蟻"_s));
        QCOMPARE(Drawn(other, u"螞蟻"_s), fresh);
    }

    void standInForTheKai()
    {
        QCOMPARE(QFontInfo(StartFont().ToQFont()).family(), QStringLiteral("AR PL KaitiM Big5"));
    }

    void standInsDrawTheNamedFaces_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("standIn");
        QTest::newRow("標楷體") << QStringLiteral("標楷體") << QStringLiteral("AR PL KaitiM Big5");
        QTest::newRow("Arial") << QStringLiteral("Arial") << QStringLiteral("Liberation Sans");
    }
    void standInsDrawTheNamedFaces()
    {
        QFETCH(QString, face);
        QFETCH(QString, standIn);
        QCOMPARE(QFontInfo(MakeFont(standIn, 40).ToQFont()).family(), standIn); // installed
        Canvas named(300, 80), direct(300, 80);
        named.SetFont(MakeFont(face, 40));
        direct.SetFont(MakeFont(standIn, 40));
        named.TextOut(0, 0, QStringLiteral("我邊HW"));
        direct.TextOut(0, 0, QStringLiteral("我邊HW"));
        QCOMPARE(named.Image(), direct.Image());
        QCOMPARE(named.CurrentFont().Name, face);
    }

    // The stand-in's cell at height -96 is 96 pixels high, and each glyph
    // lies inside its cell as drawn at (10, 10). Regular: synthetic bold
    // grows a glyph by a 24th of its height up and to the right.
    void glyphsLieInTheirCells_data()
    {
        QTest::addColumn<QString>("character");
        for (const QChar c : kDefaultText + QStringLiteral("攤愛你螞蟻"))
            QTest::newRow(QString(c).toUtf8().constData()) << QString(c);
    }
    void glyphsLieInTheirCells()
    {
        QFETCH(QString, character);
        Canvas c(300, 200);
        c.SetFont(MakeFont(QStringLiteral("標楷體"), 96, false));
        c.TextOut(10, 10, character);
        const QRect cell(10, 10, c.TextWidth(character), c.TextHeight(character));
        const QRect inked = InkedBox(c, QRect(0, 0, 300, 200));
        QVERIFY(!inked.isEmpty());
        QVERIFY2(cell.contains(inked), qPrintable(QStringLiteral("ink %1,%2 to %3,%4 outside the cell to %5,%6")
                                                      .arg(inked.left())
                                                      .arg(inked.top())
                                                      .arg(inked.right())
                                                      .arg(inked.bottom())
                                                      .arg(cell.right())
                                                      .arg(cell.bottom())));
        QCOMPARE(cell.height(), 96);
    }

    void textIsAlignedAndAliased_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("growth");
        QTest::newRow("Chinese") << QStringLiteral("標楷體") << QStringLiteral("我邊") << false << 0;
        // The Kai face has no bold of its own: Qt thickens its strokes by a
        // 24th of the height, up and to the right, a little past the cell.
        QTest::newRow("Chinese, bold") << QStringLiteral("標楷體") << QStringLiteral("我邊") << true << 4;
        QTest::newRow("Latin, bold") << QStringLiteral("Arial") << QStringLiteral("HWAmS") << true << 0;
    }
    void textIsAlignedAndAliased()
    {
        QFETCH(QString, face);
        QFETCH(QString, text);
        QFETCH(bool, bold);
        QFETCH(int, growth);
        Canvas c(400, 200);
        c.SetFont(MakeFont(face, 96, bold));
        c.TextOut(10, 10, text);
        QVERIFY(OnlyBlackAndWhite(c.Image()));
        const QRect cell(10, 10, c.TextWidth(text), c.TextHeight(text));
        const QRect inked = InkedBox(c.Image());
        QVERIFY(!inked.isEmpty());
        QVERIFY2(cell.adjusted(0, -growth, growth, 0).contains(inked),
                 qPrintable(QStringLiteral("%1 outside the cell").arg(face)));
        // A 96-pixel face fills most of its cell.
        QVERIFY(inked.height() > 60);
    }

    // "Show Text" in the start font, then a search on the first character:
    // its outline, magnified, lies in the square that "Red Ant" copies, and
    // so does every stroke of that character.
    void firstCharacterFitsTheWalksSquare()
    {
        Canvas c(1000, 800);
        c.SetFont(StartFont());
        c.TextOut(10, 10, kDefaultText);
        const int side = 3 * AntCell(StartFont());
        const QRect square(MagnifiedOriginX, MagnifiedOriginY, side, side);

        // Everything left of the second character and above the magnified outline.
        const QRect firstCell(0, 0, 10 + c.TextWidth(kDefaultText.left(1)), MagnifiedOriginY);
        const PixelSet ink = BlackPixels(c, firstCell);
        QVERIFY(!ink.empty());
        for (const auto& [x, y] : ink)
            QVERIFY2(square.contains(Magnified(x, y)) && square.contains(Magnified(x, y) + QPoint(2, 2)),
                     qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));

        TraceState s;
        s.ClickX = InkedBox(c, firstCell).right(); // the rightmost stroke
        s.ClickY = 0;
        QVERIFY(TraceBoundary(c, s).has_value());
        QVERIFY(s.ChainLength > 20);
        QCOMPARE(QPoint(s.ClickX, s.ClickY), QPoint(s.StartX, s.StartY));
        for (const auto& [x, y] : MagnifiedPath(s.StartX, s.StartY, s))
            QVERIFY2(square.contains(x, y), qPrintable(QStringLiteral("magnified %1,%2").arg(x).arg(y)));
    }

    // The Kai face has no bold of its own; bold must still be drawn, at the
    // form's 96 pixels as well as at small sizes.
    void boldIsDrawnAtAnySize_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::newRow("16 pixels") << 16;
        QTest::newRow("96 pixels") << 96;
        QTest::newRow("200 pixels") << 200;
    }
    void boldIsDrawnAtAnySize()
    {
        QFETCH(int, pixels);
        int inked[2] = {};
        for (bool bold : {false, true}) {
            Canvas c(3 * pixels, 2 * pixels);
            c.SetFont(MakeFont(QStringLiteral("標楷體"), pixels, bold));
            c.TextOut(0, 0, QStringLiteral("我"));
            inked[bold] = CountPixels(c, QRect(0, 0, 3 * pixels, 2 * pixels), clBlack);
        }
        QVERIFY(inked[0] > 0);
        QVERIFY2(inked[1] > inked[0] * 11 / 10,
                 qPrintable(QStringLiteral("%1 against %2").arg(inked[1]).arg(inked[0])));
    }

    void sizesInPoints_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("points");
        QTest::newRow("96 px") << 96 << 72;
        QTest::newRow("11 px") << 11 << 8;
        QTest::newRow("16 px") << 16 << 12;
        QTest::newRow("48 px") << 48 << 36;
        QTest::newRow("2 px rounds up") << 2 << 2;
    }
    void sizesInPoints()
    {
        QFETCH(int, pixels);
        QFETCH(int, points);
        Font f = MakeFont(u"Arial"_s, pixels);
        QCOMPARE(f.Size(), points);
        f.Escapement = 450;
        f.SetSize(8);
        QCOMPARE(f.PixelHeight, 11);
        QCOMPARE(f.Escapement, 0);
        QCOMPARE(MulDiv(-3, 1, 2), -2);
        QCOMPARE(MulDiv(3, 1, 2), 2);
    }

    // On opening, the dialog shows our font: the stand-in's face, the height
    // in points, and the style, in its list and in its sample.
    void dialogShowsTheFont_data()
    {
        QTest::addColumn<Font>("font");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("style");
        QTest::newRow("start font") << StartFont() << "AR PL KaitiM Big5" << 72 << "Bold";
        QTest::newRow("regular Kai") << MakeFont(u"標楷體"_s, 96, false) << u"AR PL KaitiM Big5"_s << 72
                                     << u"Regular"_s;
        QTest::newRow("Kai, italic") << MakeFont(u"標楷體"_s, 48, false, true) << u"AR PL KaitiM Big5"_s << 36
                                     << u"Italic"_s;
        QTest::newRow("Arial") << MakeFont(u"Arial"_s, 16, false) << u"Liberation Sans"_s << 12 << u"Regular"_s;
        QTest::newRow("face with its own bold")
            << MakeFont(u"Liberation Serif"_s, 32, true, true) << u"Liberation Serif"_s << 24 << u"Bold Italic"_s;
    }
    void dialogShowsTheFont()
    {
        QFETCH(Font, font);
        QFETCH(QString, family);
        QFETCH(int, points);
        QFETCH(QString, style);
        Seen seen;
        const auto [confirmed, after] = RunDialog(font, seen, nullptr, false);
        QVERIFY(seen.shown);
        QVERIFY(!confirmed);
        QCOMPARE(after, font);
        QCOMPARE(seen.style, style);
        QCOMPARE(seen.styleShown, style);
        QCOMPARE(seen.current.family(), family);
        QCOMPARE(seen.current.pointSize(), points);
        QCOMPARE(seen.current.bold(), font.Bold);
        QCOMPARE(seen.current.italic(), font.Italic);
    }

    // What a confirmed choice gives: any face in any of the four styles.
    void confirmedChoice_data()
    {
        QTest::addColumn<Font>("font");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("style");
        QTest::addColumn<Font>("expected");
        const Font start = StartFont();
        QTest::newRow("unchanged") << start << QString() << QString() << start;
        QTest::newRow("regular Kai") << start << QString() << u"Regular"_s << MakeFont(u"標楷體"_s, 96, false);
        QTest::newRow("bold again") << MakeFont(u"標楷體"_s, 96, false) << QString() << u"Bold"_s << start;
        QTest::newRow("bold italic Kai") << start << QString() << u"Bold Italic"_s
                                         << MakeFont(u"標楷體"_s, 96, true, true);
        // A new face keeps the style chosen, as it keeps the size.
        QTest::newRow("another face, still bold")
            << start << u"Liberation Serif"_s << QString() << MakeFont(u"Liberation Serif"_s, 96, true);
        QTest::newRow("another face, regular")
            << start << "Liberation Serif" << u"Regular"_s << MakeFont(u"Liberation Serif"_s, 96, false);
        QTest::newRow("back from a real bold to the Kai")
            << MakeFont(u"Liberation Serif"_s, 32, true) << u"AR PL KaitiM Big5"_s << QString()
            << MakeFont(u"AR PL KaitiM Big5"_s, 32, true);
    }
    void confirmedChoice()
    {
        QFETCH(Font, font);
        QFETCH(QString, family);
        QFETCH(QString, style);
        QFETCH(Font, expected);
        Seen seen;
        const auto [confirmed, after] = RunDialog(font, seen, [&](QFontDialog* d) {
            if (!family.isEmpty())
                PickFamily(d, family);
            if (!style.isEmpty())
                PickStyle(d, style);
        });
        QVERIFY(confirmed);
        QCOMPARE(after, expected);
    }

    // A font set on the dialog from code brings its own style.
    void fontSetFromCodeBringsItsStyle_data()
    {
        QTest::addColumn<bool>("bold");
        QTest::newRow("regular") << false;
        QTest::newRow("bold") << true;
    }
    void fontSetFromCodeBringsItsStyle()
    {
        QFETCH(bool, bold);
        Seen seen;
        const auto [confirmed, after] = RunDialog(StartFont(), seen, [&](QFontDialog* d) {
            QFont f(QStringLiteral("Liberation Serif"));
            f.setPointSize(24);
            f.setBold(bold);
            d->setCurrentFont(f);
        });
        QVERIFY(confirmed);
        QCOMPARE(after, MakeFont(u"Liberation Serif"_s, 32, bold));
    }
};

QTEST_MAIN(FontsTest)
#include "test_fonts.moc"
