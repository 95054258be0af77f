// A picture is traced as it was brought in: whatever the window drew since
// (magnified outlines, the ant's copy, ants), a search reads the picture
// alone and agrees with `lunaqir trace`. Typed text keeps its one surface.
#include "ant/ant_walk.h"
#include "trace/boundary_tracer.h"
#include "trace/direction.h"
#include "trace/magnified.h"
#include "tests/form_fixture.h"
#include "tests/modal.h"
#include "picture/picture.h"
#include "tests/pictures.h"
#include "tests/pump.h"
#include "tests/surface.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <random>

using namespace lunaqir;
using namespace lunaqir::test;

namespace {

std::vector<std::uint8_t> Codes(const TraceState& t)
{
    return {t.ChainCodes.begin(), t.ChainCodes.begin() + t.ChainLength};
}

// Presses "Vatremo" from window pixel `at`; the box's number, or -1 for no box.
int SearchFrom(Shown& s, QPoint at)
{
    QTest::mouseClick(&s.form, Qt::LeftButton, {}, at);
    const auto seen = AcceptNextBox(0);
    QTest::mouseClick(s.Button("btn90Degree"), Qt::LeftButton);
    if (!seen->shown)
        return -1;
    return seen->text.section(u':', 1).trimmed().toInt();
}

// A 300 x 420 picture: a 40 x 40 square, and a 10 x 251 bar that the
// square's magnified outline crosses in the window.
QImage SquareAndBar()
{
    QImage image(300, 420, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.fillRect(20, 20, 40, 40, Qt::black);
    p.fillRect(100, 150, 10, 251, Qt::black);
    return image;
}

// Blobs and specks of random sizes: outlines with holes, tips and corners.
QImage RandomPicture(std::mt19937& rng)
{
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    QImage image(pick(20, 320), pick(20, 280), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (int i = pick(1, 12); i > 0; --i) {
        const QRect r(pick(-10, image.width()), pick(-10, image.height()), pick(1, 90), pick(1, 90));
        if (pick(0, 1))
            p.drawEllipse(r);
        else
            p.drawRect(r);
    }
    p.setBrush(Qt::white);
    for (int i = pick(0, 6); i > 0; --i)
        p.drawEllipse(QRect(pick(0, image.width()), pick(0, image.height()), pick(2, 30), pick(2, 30)));
    p.end();
    for (int i = pick(0, 60); i > 0; --i)
        image.setPixel(pick(0, image.width() - 1), pick(0, image.height() - 1), pick(0, 1) ? 0xFF000000u : 0xFFFFFFFFu);
    return Binarize(image);
}

// The window reads exactly what the picture alone gives: the scan's column,
// every outline pixel and its eight neighbours are on the client area and
// off the panel.
bool WithinWhatTheWindowReads(const Canvas& window, const QImage& picture, QPoint from, const Outline& alone)
{
    const QPoint at = kPictureOrigin;
    const int bottom = alone.found == Outline::Found::NoBlack ? picture.height() - 1 : alone.start.y();
    for (int y = from.y(); y <= bottom; ++y)
        if (!window.Visible(from.x() + at.x(), y + at.y()))
            return false;
    if (alone.found == Outline::Found::NoBlack)
        return from.y() >= 0;
    QPoint p = alone.start;
    auto around = [&](QPoint q) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (!window.Visible(q.x() + dx + at.x(), q.y() + dy + at.y()))
                    return false;
        return true;
    };
    if (!around(p))
        return false;
    for (const std::uint8_t c : alone.codes) {
        p += QPoint(DirDX[c], DirDY[c]);
        if (!around(p))
            return false;
    }
    return true;
}

} // namespace

class PictureTracedTest : public QObject {
    Q_OBJECT
private slots:
    void squareThenBarAsOnTheCommandLine()
    {
        Shown s;
        s.form.resize(900, 640);
        const QImage picture = Binarize(SquareAndBar());
        QVERIFY(s.form.ShowPicture(picture).ok());
        QCOMPARE(SearchFrom(s, QPoint(10 + 40, 10 + 5)), 156);
        QCOMPARE(Codes(s.form.Trace()), TraceAlone(picture, QPoint(40, 5)).codes);
        // The square's magnified outline now crosses the bar on the screen.
        QCOMPARE(s.form.Surface().Image().pixel(10 + 105, Magnified(30, 30).y()), qRgb(0, 0, 0));
        QCOMPARE(SearchFrom(s, QPoint(10 + 104, 10 + 140)), 518);
        QCOMPARE(Codes(s.form.Trace()), TraceAlone(picture, QPoint(104, 140)).codes);
    }

    // Random pictures and random use of the window, then one search against
    // the picture alone. LUNAQIR_SEED repeats one run.
    void windowAgreesWithTheCommandLine_data()
    {
        QTest::addColumn<unsigned>("seed");
        const QByteArray fixed = qgetenv("LUNAQIR_SEED");
        if (!fixed.isEmpty()) {
            QTest::newRow(fixed.constData()) << fixed.toUInt();
            return;
        }
        for (unsigned seed = 1; seed <= 40; ++seed)
            QTest::addRow("seed %u", seed) << seed;
    }
    void windowAgreesWithTheCommandLine()
    {
        QFETCH(unsigned, seed);
        std::mt19937 rng(seed);
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        Shown s;
        Pump pump(Pump::Events::Handled);
        s.form.SetMessagePump(&pump);
        s.form.resize(pick(360, 1100), pick(260, 760));
        const QImage picture = RandomPicture(rng);
        QVERIFY(s.form.ShowPicture(picture).ok());
        const QByteArray where = "seed " + QByteArray::number(seed);

        auto aimAtPicture = [&] {
            return QPoint(pick(0, picture.width() - 1) + 10, pick(-5, picture.height() - 1) + 10);
        };
        for (int action = pick(6, 24); action > 0; --action) {
            switch (pick(0, 6)) {
            case 0:
            case 1:
                SearchFrom(s, aimAtPicture());
                break;
            case 2: { // a walk, stopped after a few steps
                int steps = pick(0, 12);
                pump.onPump = [&](int) {
                    if (steps-- == 0)
                        QTest::mouseClick(s.Button("bbtnStop"), Qt::LeftButton);
                };
                s.Child<QCheckBox>("chkAntTraces")->setChecked(pick(0, 1));
                QTest::mouseClick(s.Button("bbtnAnt"), Qt::LeftButton);
                pump.onPump = nullptr;
                break;
            }
            case 3: { // the panel dragged somewhere
                QWidget* panel = s.Panel();
                const QPoint press(pick(0, panel->width() - 1), pick(0, 12));
                QTest::mousePress(panel, Qt::LeftButton, {}, press);
                QTest::mouseMove(panel, press + QPoint(pick(-600, 600), pick(-400, 400)));
                QTest::mouseRelease(panel, Qt::LeftButton, {}, press);
                break;
            }
            case 4:
                s.form.resize(pick(300, 1100), pick(200, 760));
                break;
            case 5:
                s.form.ToggleMarkers();
                break;
            case 6:
                s.form.TogglePicture();
                break;
            }
        }

        // A search point whose whole trace the window can read.
        for (int tries = 0; tries < 200; ++tries) {
            const QPoint at = aimAtPicture();
            const Outline alone = TraceAlone(picture, at - kPictureOrigin);
            if (!WithinWhatTheWindowReads(s.form.Surface(), picture, at - kPictureOrigin, alone))
                continue;
            const int told = SearchFrom(s, at);
            const TraceState& t = s.form.Trace();
            const QByteArray what =
                where + " at (" + QByteArray::number(at.x()) + ", " + QByteArray::number(at.y()) + ")";
            QVERIFY2((told >= 0) == (alone.found == Outline::Found::Traced), what.constData());
            if (told < 0)
                return;
            QVERIFY2(QPoint(t.StartX, t.StartY) == alone.start + kPictureOrigin, what.constData());
            QVERIFY2(Codes(t) == alone.codes, what.constData());
            QVERIFY2(t.Ended == alone.ended, what.constData());
            return;
        }
        QSKIP("no search point here that the window reads whole");
    }

    // Shapes in a picture, far from the first character cell: the square
    // copied is as large as the outline's longer side needs.
    void antWalksThePicturesOwnOutline_data()
    {
        QTest::addColumn<QRect>("shape");
        QTest::addColumn<int>("clickX");
        QTest::newRow("a small block") << QRect(120, 90, 12, 7) << 125;
        // Taller, and wider, than the square the first character needs.
        QTest::newRow("a tall bar") << QRect(120, 10, 5, 140) << 122;
        QTest::newRow("a wide bar") << QRect(20, 100, 150, 5) << 80;
    }
    void antWalksThePicturesOwnOutline()
    {
        QFETCH(QRect, shape);
        QFETCH(int, clickX);
        Shown s;
        Pump pump(Pump::Events::Handled);
        s.form.SetMessagePump(&pump);
        s.form.resize(1200, 900);
        QImage picture(200, 160, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter(&picture).fillRect(shape, Qt::black);
        QVERIFY(s.form.ShowPicture(Binarize(picture)).ok());
        QVERIFY(SearchFrom(s, QPoint(10 + clickX, 10 + shape.top() - 10)) > 0);
        const TraceState t = s.form.Trace();
        const QRect bounds = shape.translated(10, 10);
        QCOMPARE(QPoint(t.StartX, t.StartY), QPoint(10 + clickX, 10 + shape.top()));

        s.Child<QCheckBox>("chkAntTraces")->setChecked(false);
        QTest::mouseClick(s.Button("bbtnAnt"), Qt::LeftButton);
        const Canvas& c = s.form.Surface();
        const QRect copied = AntSourceSquare(c, t, s.form.Ant(), AntSquare::Outline);
        QVERIFY(copied.contains(bounds));
        const int side = 3 * copied.width();
        // Where the copy went: off the enlarged outline, which it must not cover.
        const int left = s.form.Ant().copy.left(), top = s.form.Ant().copy.top();
        QCOMPARE(s.form.Ant().copy.size(), QSize(side, side));
        // The copy holds the shape's magnified outline, in its place within
        // the copied square, and not the picture under it.
        const QPoint from = Magnified(copied.left(), copied.top());
        PixelSet inCopy;
        for (const auto& [x, y] : MagnifiedPath(t.StartX, t.StartY, t))
            inCopy.emplace(x - from.x() + left, y - from.y() + top);
        // What the surface shows, past the copy's edges too.
        const QImage shown =
            c.Shown(QRect(QPoint(0, 0), c.MemorySize().expandedTo(QSize(left + side + 61, top + side + 61))));
        int black = 0;
        for (const auto& [x, y] : inCopy) {
            // The last ant, in red, may cover a few.
            const QRgb p = shown.pixel(x, y);
            QVERIFY2(p == qRgb(0, 0, 0) || p == qRgb(255, 0, 0), qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
            black += p == qRgb(0, 0, 0);
        }
        QVERIFY(black >= int(inCopy.size()) * 4 / 5);
        // The walk, its traces wiped each step, ends on the copy of the start
        // pixel: the one ant left is there, and no ant was left outside the
        // copy, where no step wipes it (the outline's edge is the copy's
        // edge only if the square leaves no room for the ant).
        const QPoint end(left + 3 * (t.StartX - copied.left()), top + 3 * (t.StartY - copied.top()));
        QRect red;
        for (int y = std::max(top - 60, 0); y < std::min(top + side + 60, shown.height()); ++y)
            for (int x = std::max(left - 60, 0); x < std::min(left + side + 60, shown.width()); ++x)
                if (shown.pixel(x, y) == qRgb(255, 0, 0)) {
                    QVERIFY2(QRect(left, top, side, side).contains(x, y),
                             qPrintable(QStringLiteral("an ant left at (%1, %2)").arg(x).arg(y)));
                    red |= QRect(x, y, 1, 1);
                }
        QVERIFY(!red.isEmpty());
        QVERIFY2(
            red.adjusted(-3, -3, 3, 3).contains(end),
            qPrintable(
                QStringLiteral("ant at %1,%2 %3x%4").arg(red.x()).arg(red.y()).arg(red.width()).arg(red.height())));
        // Just past the copy's edge nothing was copied.
        for (int i = 0; i < side; i += 7) {
            QCOMPARE(shown.pixel(left + side, top + i), qRgb(255, 255, 255));
            QCOMPARE(shown.pixel(left + i, top + side), qRgb(255, 255, 255));
        }
    }

    void antCopiesTheDrawingAloneOnWhite()
    {
        Shown s;
        Pump pump(Pump::Events::Handled);
        s.form.SetMessagePump(&pump);
        s.form.resize(1200, 900);
        // A picture black all over, under where the copy goes.
        QImage dark(1000, 700, QImage::Format_RGB32);
        dark.fill(Qt::black);
        QPainter(&dark).fillRect(100, 100, 30, 30, Qt::white); // a hole to trace
        QVERIFY(s.form.ShowPicture(Binarize(dark)).ok());
        QVERIFY(SearchFrom(s, QPoint(10 + 115, 10 + 115)) > 0);
        QTest::mouseClick(s.Button("bbtnAnt"), Qt::LeftButton);
        // The copy is the outline on white, over the black picture: no black
        // but the outline's own pixels.
        const TraceState& t = s.form.Trace();
        const PixelSet path = MagnifiedPath(t.StartX, t.StartY, t);
        const QRect copied = AntSourceSquare(s.form.Surface(), t, s.form.Ant(), AntSquare::Outline);
        const int side = 3 * copied.width();
        const QPoint from = Magnified(copied.left(), copied.top());
        QCOMPARE(s.form.Ant().copy.size(), QSize(side, side));
        const QImage copy = s.form.Surface().Shown(s.form.Ant().copy);
        int black = 0, white = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const QRgb p = copy.pixel(x, y);
                if (p == qRgb(0, 0, 0)) {
                    ++black;
                    QVERIFY2(path.count({x + from.x(), y + from.y()}),
                             qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
                }
                white += p == qRgb(255, 255, 255);
            }
        QVERIFY(black >= int(path.size()) * 4 / 5);
        QVERIFY(white > side * side / 2);
    }

    void f2HidesThePictureButNotWhatASearchReads()
    {
        Shown s;
        s.form.resize(900, 600);
        const QImage picture = Binarize(SquareAndBar());
        QVERIFY(s.form.ShowPicture(picture).ok());
        QVERIFY(s.form.PictureShown());
        QCOMPARE(s.form.grab(QRect(30, 30, 1, 1)).toImage().pixel(0, 0), qRgb(0, 0, 0));
        s.form.TogglePicture();
        QVERIFY(!s.form.PictureShown());
        QCOMPARE(s.form.grab(QRect(30, 30, 1, 1)).toImage().pixel(0, 0), qRgb(255, 255, 255));
        QCOMPARE(SearchFrom(s, QPoint(50, 15)), 156);
        // The magnified outline shows, the picture does not; the save is what is shown.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("hidden.png"));
        const Result<> written = s.form.SaveDrawing(path);
        QVERIFY2(written.ok(), qPrintable(written.why()));
        const QImage saved(path);
        QCOMPARE(saved.pixel(30, 30), qRgb(255, 255, 255));
        QCOMPARE(saved.pixel(Magnified(30, 30).x(), Magnified(30, 30).y()), qRgb(0, 0, 0));
        s.form.TogglePicture();
        QVERIFY(s.form.SaveDrawing(path).ok());
        QCOMPARE(QImage(path).pixel(30, 30), qRgb(0, 0, 0));
    }

    void reportGivesTheStartInThePicture()
    {
        Shown s;
        s.form.resize(900, 600);
        QVERIFY(s.form.ShowPicture(Binarize(SquareAndBar())).ok());
        SearchFrom(s, QPoint(50, 15));
        QVERIFY2(s.form.LastReport().contains(
                     QStringLiteral("Start pixel: (50, 30)\nStart pixel in the picture: (40, 20)\n")),
                 qPrintable(s.form.LastReport()));
        // Typed text has no picture to speak of.
        s.Child<QLineEdit>("edShow")->setText(QStringLiteral("H"));
        QTest::mouseClick(s.Button("btnShowText"), Qt::LeftButton);
        QVERIFY(!s.form.Surface().HasPicture());
        QVERIFY(SearchFrom(s, QPoint(30, 5)) > 0);
        QVERIFY(!s.form.LastReport().contains(QStringLiteral("in the picture")));
    }

    // With typed text the search reads what the window drew: an earlier
    // magnified outline is a shape like any other, three times as long.
    void typedTextTracesItsOwnMagnifiedOutline()
    {
        Shown s;
        s.form.resize(1200, 900);
        s.form.FontDialog1().Font.PixelHeight = 40; // three times its outline stays under 1000 codes
        s.Child<QLineEdit>("edShow")->setText(QStringLiteral("H"));
        QTest::mouseClick(s.Button("btnShowText"), Qt::LeftButton);
        const Canvas& c = s.form.Surface();
        QPoint top;
        for (int x = 10; x < 120 && top.isNull(); ++x)
            for (int y = 10; y < 120; ++y)
                if (c.Pixel(x, y) == clBlack) {
                    top = QPoint(x, y);
                    break;
                }
        QVERIFY(!top.isNull());
        const int first = SearchFrom(s, top - QPoint(0, 3));
        QVERIFY(first > 20);
        QCOMPARE(s.form.Trace().Ended, TraceEnd::Start);
        const QPoint zoomed = Magnified(top.x(), top.y());
        const int again = SearchFrom(s, zoomed - QPoint(0, 3));
        QVERIFY2(again >= 3 * first * 9 / 10 && again <= 3 * first * 11 / 10,
                 qPrintable(QStringLiteral("%1 then %2").arg(first).arg(again)));
    }
};

QTEST_MAIN(PictureTracedTest)
#include "test_picture_traced.moc"
