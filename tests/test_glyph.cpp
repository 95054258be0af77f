/*
 * Checks where turned text is placed and how it is drawn. RotatedTextOrigin is tested alone, on
 * numbers for a box 20 wide and 11 high, for the corner the text starts from. RotatedTextOut then
 * draws on a real canvas made by Surface, and Inked finds where the ink lies. The drawing tests
 * also check what a call leaves behind: the brush as it was, and the font still turned.
 */
#include "glyph/rotated_text.h"

#include <QtTest>

using namespace lunaqir;
using namespace Qt::StringLiterals;

namespace {

// Grows a box over the pixels of exactly this colour, so blended shades at the edges of letters
// don't count. With no such pixel the box stays empty.
QRect Inked(const Canvas& c, TColor ink)
{
    QRect box;
    for (int y = 0; y < c.ClientHeight(); ++y)
        for (int x = 0; x < c.ClientWidth(); ++x)
            if (c.Pixel(x, y) == ink)
                box |= QRect(x, y, 1, 1);
    return box;
}

Canvas Surface(const QString& face, int pixels)
{
    Canvas c(400, 400);
    Font f;
    f.Name = face;
    f.PixelHeight = pixels;
    c.SetFont(f);
    return c;
}

} // namespace

class GlyphTest : public QObject {
    Q_OBJECT
private slots:
    void placement_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("angle");
        QTest::addColumn<QPoint>("dxdy");
        QTest::addColumn<QPoint>("expected");
        // A box 20 wide and 11 high, bottom centre on (700, 500).
        const QList<std::pair<int, QPoint>> turned = {
            {0, {690, 489}},  {90, {688, 509}},  {-90, {710, 489}}, {180, {709, 511}},  {-180, {710, 510}},
            {45, {685, 499}}, {-45, {700, 485}}, {135, {699, 514}}, {-135, {714, 500}},
        };
        // At 45 degrees the corner's offset (-10, -11) turns to about (-14.85, -0.71). It lands on
        // (685.15, 499.29) and is cut, not rounded, to (685, 499).
        for (const auto& [angle, at] : turned)
            QTest::addRow("bottom centre at %d", angle) << 700 << 500 << 8 << angle << QPoint() << at;
        // In single precision the sine of 30 degrees and the cosine of 60 are
        // exactly a half: the top centre lands on 695, not 694.
        QTest::newRow("top centre at 60") << 700 << 500 << 2 << 60 << QPoint() << QPoint(695, 508);
        QTest::newRow("top-right at -60") << 700 << 500 << 3 << -60 << QPoint() << QPoint(690, 482);
        QTest::newRow("top centre at 30") << 700 << 500 << 2 << 30 << QPoint() << QPoint(691, 505);
        QTest::newRow("top-left") << 700 << 500 << 1 << 0 << QPoint() << QPoint(700, 500);
        QTest::newRow("centre") << 700 << 500 << 5 << 0 << QPoint() << QPoint(690, 495);
        // The other box points, upright: h/2 of 11 is 5.
        QTest::newRow("top centre") << 700 << 500 << 2 << 0 << QPoint() << QPoint(690, 500);
        QTest::newRow("top-right") << 700 << 500 << 3 << 0 << QPoint() << QPoint(680, 500);
        QTest::newRow("middle-left") << 700 << 500 << 4 << 0 << QPoint() << QPoint(700, 495);
        QTest::newRow("middle-right") << 700 << 500 << 6 << 0 << QPoint() << QPoint(680, 495);
        QTest::newRow("bottom-left") << 700 << 500 << 7 << 0 << QPoint() << QPoint(700, 489);
        QTest::newRow("bottom-right") << 700 << 500 << 9 << 0 << QPoint() << QPoint(680, 489);
        // Anchor 0 takes dx and dy as the corner itself, so without a turn the point (700, 500)
        // has no effect.
        QTest::newRow("corner given") << 700 << 500 << 0 << 0 << QPoint(30, 40) << QPoint(30, 40);
        // The given corner still turns about the anchor point.
        QTest::newRow("corner given, turned") << 100 << 100 << 0 << 90 << QPoint(110, 100) << QPoint(100, 90);
        QTest::newRow("code 11 as 0") << 700 << 500 << 11 << 0 << QPoint(30, 40) << QPoint(30, 40);
        QTest::newRow("negative as 0") << 700 << 500 << -3 << 0 << QPoint(30, 40) << QPoint(30, 40);
        // With code 10, dx and dy tell where in the box the anchor point lies, so they are
        // subtracted: 700 - 5 = 695 and 500 - 3 = 497.
        QTest::newRow("offset") << 700 << 500 << 10 << 0 << QPoint(5, 3) << QPoint(695, 497);
    }
    void placement()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, anchor);
        QFETCH(int, angle);
        QFETCH(QPoint, dxdy);
        QFETCH(QPoint, expected);
        QCOMPARE(RotatedTextOrigin(x, y, 20, 11, TextAnchor(anchor), angle, dxdy.x(), dxdy.y()), expected);
    }

    // Where the drawn text lies about its anchor, as seen on screen.
    void turnsCounterClockwise_data()
    {
        QTest::addColumn<int>("angle");
        QTest::addColumn<QString>("where");
        QTest::newRow("upright, above") << 0 << "above";
        QTest::newRow("upside down, below") << 180 << "below";
        QTest::newRow("reading down, to the right") << -90 << "right";
        QTest::newRow("reading up, to the left") << 90 << "left";
    }
    void turnsCounterClockwise()
    {
        QFETCH(int, angle);
        QFETCH(QString, where);
        Canvas c = Surface(u"Arial"_s, 30);
        // Anchor 8 puts the bottom centre on (200, 200), so upright text lies above that point and
        // a turn of 90 swings it to the left. A row of H has no descenders and is even on both
        // sides, so the middle of the ink stays within 3 pixels of the anchor.
        RotatedTextOut(c, 200, 200, QStringLiteral("HHHH"), 8, angle, 0, 0);
        const QRect ink = Inked(c, clBlack);
        QVERIFY(!ink.isEmpty());
        if (where == u"above"_s)
            QVERIFY(ink.bottom() < 200 && std::abs(ink.center().x() - 200) <= 3);
        if (where == u"below"_s)
            QVERIFY(ink.top() > 200 && std::abs(ink.center().x() - 200) <= 3);
        if (where == u"right"_s)
            QVERIFY(ink.left() > 200 && std::abs(ink.center().y() - 200) <= 3);
        if (where == u"left"_s)
            QVERIFY(ink.right() < 200 && std::abs(ink.center().y() - 200) <= 3);
    }

    void neverPaintsTheBoxAndKeepsTheBrush_data()
    {
        QTest::addColumn<bool>("solid");
        QTest::newRow("solid brush") << true;
        QTest::newRow("clear brush") << false;
    }
    void neverPaintsTheBoxAndKeepsTheBrush()
    {
        QFETCH(bool, solid);
        Canvas c = Surface(u"Arial"_s, 30);
        // On a red ground a filled text box would show up as white, so finding no white shows that
        // the box isn't painted, even with a solid brush.
        c.Clear(clRed);
        c.SetBrush(solid ? BrushStyle::Solid : BrushStyle::Clear);
        RotatedTextOut(c, 200, 200, QStringLiteral("Ant"), 5, 45, 0, 0);
        QCOMPARE(c.Brush(), solid ? BrushStyle::Solid : BrushStyle::Clear);
        QVERIFY(Inked(c, clWhite).isEmpty());
        QVERIFY(!Inked(c, clBlack).isEmpty());
    }

    void keepsTheFirstFontTurned()
    {
        Canvas c = Surface(u"Liberation Serif"_s, 25);
        c.CurrentFont().Bold = true;
        RotatedTextOut(c, 100, 100, QStringLiteral("A"), 8, 45, 0, 0);
        // Escapement counts tenths of a degree. The font stays turned on the canvas, and the next
        // call sets the angle anew instead of adding to it: -1350, not 450 - 1350 = -900.
        QCOMPARE(c.CurrentFont().Escapement, 450);
        RotatedTextOut(c, 100, 100, QStringLiteral("A"), 8, -135, 0, 0);
        QCOMPARE(c.CurrentFont().Name, QStringLiteral("Liberation Serif"));
        QCOMPARE(c.CurrentFont().PixelHeight, 25);
        QVERIFY(c.CurrentFont().Bold);
        QCOMPARE(c.CurrentFont().Escapement, -1350);
    }
};

// Fonts need a running GUI application, which this macro creates before the tests run.
QTEST_MAIN(GlyphTest)
#include "test_glyph.moc"
