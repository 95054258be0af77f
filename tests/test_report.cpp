// The chain-code report of small shapes whose measures are worked out by
// hand, compared field by field, in text and in JSON.
#include "trace/boundary_tracer.h"
#include "report/chain_report.h"
#include "tests/surface.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <algorithm>

#include <random>

using namespace lunaqir;
using namespace Qt::StringLiterals;
using namespace lunaqir::test;

// Checks chain codes and their report against tables worked out beforehand. Shapes are drawn as
// rows of text with # for black; SurfaceFromArt makes a surface of them, FollowOutline traces it
// from a click point, and MakeReport takes the outline, whose measures are then read back from
// ReportJson and ReportText. On eight neighbours code 0 steps right and each higher code turns 45
// degrees further counter-clockwise on the screen; on four neighbours the turn is 90 degrees. Two
// tests use random input from a fixed seed in place of a table.
class ReportTest : public QObject {
    Q_OBJECT
private slots:
    // Typed codes as every reader takes them: lenient between the digits,
    // and a refusal naming the first character that is no code.
    void typedCodesRead_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("four");
        QTest::addColumn<QString>("codes"); // empty: refused
        // Only a part of the refusal, looked up with contains, so a row can give just the words
        // that matter to it.
        QTest::addColumn<QString>("why");
        QTest::newRow("spaced, commas, lines") << u" 0 1,2\n3\t4\r"_s << false << u"01234"_s << QString();
        // Places count from 1 and include the separators: in "012 8" the space is the fourth
        // character and the 8 the fifth.
        QTest::newRow("an 8") << u"012 8"_s << false << QString() << u"8 at character 5 is not a code"_s;
        QTest::newRow("a letter") << u"01x"_s << false << QString() << u"\"x\" at character 3"_s;
        // Separators alone hold no code, and that is refused rather than read as a chain of length
        // 0.
        QTest::newRow("empty") << u" , "_s << false << QString() << u"the answer is empty"_s;
        QTest::newRow("four: 0 to 3") << u"0123"_s << true << u"0123"_s << QString();
        QTest::newRow("four: a 4") << u"0124"_s << true << QString() << u"they run from 0 to 3"_s;
        // Each character is a valid code, so the length, one over the limit, is the only ground
        // for refusing it.
        QTest::newRow("too long") << QString(kMaxTypedLength + 1, u'0') << false << QString()
                                  << u"at most 100000 are read"_s;
    }
    void typedCodesRead()
    {
        QFETCH(QString, typed);
        QFETCH(bool, four);
        QFETCH(QString, codes);
        QFETCH(QString, why);
        const Result<ChainCode> read = ChainCode::Read(typed, four ? Connectivity::Four : Connectivity::Eight);
        // An empty codes column can stand for a refusal because text without any code is itself
        // refused, so no accepted row needs it.
        QCOMPARE(read.ok(), !codes.isEmpty());
        if (read.ok())
            QCOMPARE(Digits(read.value()), codes);
        else
            QVERIFY2(read.why().contains(why), qPrintable(read.why()));
    }

    // The algebra of one code, on eight and four neighbours alike.
    void codeAlgebra_data()
    {
        QTest::addColumn<QString>("codes");
        QTest::addColumn<bool>("four");
        // Each code minus the one before it, modulo 8 or 4; the first takes the last as the one
        // before. For 164 that is 1 - 4 = 5, 6 - 1 = 5 and 4 - 6 = 6, modulo 8. The shape number
        // is the smallest rotation of these digits.
        QTest::addColumn<QString>("difference");
        QTest::addColumn<QString>("shapeNumber");
        QTest::addColumn<QString>("normalised");
        // The codes from last to first, each turned half round. 164 backwards is 461, and adding 4
        // modulo 8 gives 025. On four neighbours 2 is added modulo 4, so 3012 becomes 2103 and
        // then 0321.
        QTest::addColumn<QString>("reversed");
        QTest::addColumn<int>("twiceArea");
        // A 2 x 2 square counter-clockwise on the screen from its top left.
        QTest::newRow("square, eight") << u"6024"_s << false << u"2222"_s << u"2222"_s << u"0246"_s << u"0642"_s << 2;
        QTest::newRow("square, four") << u"3012"_s << true << u"1111"_s << u"1111"_s << u"0123"_s << u"0321"_s << 2;
        // Up-right, down, left: a triangle of half a square pixel. It runs clockwise on the
        // screen, which counts as negative, so twice its area is -1, a whole number where the area
        // itself is not.
        QTest::newRow("three pixels, clockwise")
            << u"164"_s << false << u"556"_s << u"556"_s << u"164"_s << u"025"_s << -1;
        // Out and back encloses nothing, so the area has no sign to turn, and the reversed code
        // equals the code itself.
        QTest::newRow("there and back") << u"04"_s << false << u"44"_s << u"44"_s << u"04"_s << u"04"_s << 0;
    }
    void codeAlgebra()
    {
        QFETCH(QString, codes);
        QFETCH(bool, four);
        QFETCH(QString, difference);
        QFETCH(QString, shapeNumber);
        QFETCH(QString, normalised);
        QFETCH(QString, reversed);
        QFETCH(int, twiceArea);
        ChainCode chain = ChainCode::Read(codes, four ? Connectivity::Four : Connectivity::Eight).value();
        chain.start = QPoint(5, 5);
        // The difference of the first code to the last and the shared start of both directions
        // make sense only for a chain that returns to its start, so each row must be a closed one.
        QVERIFY(chain.Closes());
        QCOMPARE(Digits(chain.FirstDifference()), difference);
        QCOMPARE(Digits(chain.ShapeNumber()), shapeNumber);
        QCOMPARE(Digits(chain.Normalised()), normalised);
        const ChainCode back = chain.Reversed();
        QCOMPARE(Digits(back), reversed);
        QCOMPARE(back.start, chain.start);
        QCOMPARE(chain.TwiceSignedArea(), std::int64_t(twiceArea));
        QCOMPARE(back.TwiceSignedArea(), -chain.TwiceSignedArea());
        // Walked back, the same pixels.
        auto byPlace = [](QPoint a, QPoint b) { return std::pair(a.x(), a.y()) < std::pair(b.x(), b.y()); };
        // The way back meets the pixels in another order, so both lists are sorted first.
        // Duplicates stay in, so a pixel passed twice must appear twice in both. QPoint has no
        // operator<, hence byPlace.
        std::vector<QPoint> there = chain.Points(), again = back.Points();
        std::sort(there.begin(), there.end(), byPlace);
        std::sort(again.begin(), again.end(), byPlace);
        QCOMPARE(again, there);
    }

    // An even code is 1 long and an odd one the square root of 2, so 2 even and 4 odd codes give 2
    // + 5.657, rounded to 7.66. Areas are measured between pixel centres: the 4 x 3 rectangle has
    // 3 x 2 = 6.
    void measuresOfSmallShapes_data()
    {
        QTest::addColumn<QStringList>("art");
        QTest::addColumn<QPoint>("click");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("codes");
        QTest::addColumn<QString>("ended");
        QTest::addColumn<int>("even");
        QTest::addColumn<int>("odd");
        QTest::addColumn<double>("perimeter");
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<QString>("difference"); // empty: not closed
        QTest::addColumn<QString>("shape");
        QTest::addColumn<double>("area");

        // QRect counts its second corner point as inside, so right and bottom are the last black
        // column and row, not one past them.
        const auto box = [](int l, int t, int r, int b) { return QRect(QPoint(l, t), QPoint(r, b)); };
        QTest::newRow("2 x 2 square") << QStringList{u"##"_s, u"##"_s} << QPoint(0, -1) << 1000 << "6024"
                                      << "start" << 4 << 0 << 4.0 << box(0, 0, 1, 1) << "2222"
                                      << "2222" << 1.0;
        QTest::newRow("4 x 3 rectangle") << QStringList{u"####"_s, u"####"_s, u"####"_s} << QPoint(1, -1) << 1000
                                         << "4660002244"
                                         << "start" << 10 << 0 << 10.0 << box(0, 0, 3, 2) << "0202002020"
                                         << "0020200202" << 6.0;
        QTest::newRow("diagonal bar") << QStringList{u"##"_s, u".##"_s, u"..##"_s} << QPoint(0, -1) << 1000 << "770334"
                                      << "start" << 2 << 4 << 7.66 << box(0, 0, 3, 2) << "301301"
                                      << "013013" << 2.0;
        // The click lies in the hole, and the search goes down to the black pixel (3, 4). From
        // there the outline runs clockwise along the black around the hole, so its area is
        // negative: a box of 4 x 3 less four corner triangles of 0.5 each is 10.
        QTest::newRow("ring's hole") << QStringList{u"#######"_s, u"#######"_s, u"##...##"_s,
                                                    u"##...##"_s, u"#######"_s, u"#######"_s}
                                     << QPoint(3, 2) << 1000 << "4321007654"
                                     << "start" << 6 << 4 << 11.66 << box(1, 1, 5, 4) << "0777707777"
                                     << "0777707777" << -10.0;
        QTest::newRow("two pixels") << QStringList{u"##"_s} << QPoint(0, -1) << 1000 << "04"
                                    << "start" << 2 << 0 << 2.0 << box(0, 0, 1, 0) << "44"
                                    << "44" << 0.0;
        // The first five of the rectangle's ten codes, which end at (2, 2) and leave the chain
        // open. The empty columns say that the report must leave out what needs a closed outline;
        // the 0.0 is the area that its text must not show.
        QTest::newRow("cut by the limit")
            << QStringList{u"####"_s, u"####"_s, u"####"_s} << QPoint(1, -1) << 5 << "46600"
            << "limit" << 5 << 0 << 5.0 << box(0, 0, 2, 2) << ""
            << "" << 0.0;
    }
    void measuresOfSmallShapes()
    {
        QFETCH(QStringList, art);
        QFETCH(QPoint, click);
        QFETCH(int, limit);
        QFETCH(QString, codes);
        QFETCH(QString, ended);
        QFETCH(int, even);
        QFETCH(int, odd);
        QFETCH(double, perimeter);
        QFETCH(QRect, bounds);
        QFETCH(QString, difference);
        QFETCH(QString, shape);
        QFETCH(double, area);

        // Room around the shape, so that no step could leave the surface.
        QStringList padded{u""_s};
        for (const QString& row : art)
            padded << u' ' + row;
        const Canvas canvas = SurfaceFromArt(padded, 12, 12);
        // The padding moved the shape by (1, 1), so the click moves with it. The start is moved
        // back before the report is made, which keeps the table in the coordinates of the art as
        // drawn.
        const Outline o = FollowOutline(canvas, click + QPoint(1, 1), limit);
        QCOMPARE(o.found, Outline::Found::Traced);
        ChainReport r = MakeReport({o.start - QPoint(1, 1), o.codes, o.ended}, limit);

        const QJsonObject json = QJsonDocument::fromJson(ReportJson(r)).object();
        QCOMPARE(json[u"codes"].toString(), codes);
        QCOMPARE(json[u"length"].toInt(), codes.size());
        QCOMPARE(json[u"ended"].toString(), ended);
        QCOMPARE(json[u"even"].toInt(), even);
        QCOMPARE(json[u"odd"].toInt(), odd);
        // QCOMPARE allows doubles only a tiny relative difference, so the JSON must hold the
        // rounded 7.66, not 7.65685.
        QCOMPARE(json[u"perimeter"].toDouble(), perimeter);
        // The outer parentheses are needed: the preprocessor would take the commas inside the
        // braces as further arguments of the macro.
        QCOMPARE(json[u"bounds"].toArray(), (QJsonArray{bounds.left(), bounds.top(), bounds.right(), bounds.bottom()}));
        QCOMPARE(json[u"start"].toArray(), (QJsonArray{r.start.x(), r.start.y()}));
        QCOMPARE(json.contains(u"first_difference"_s), !difference.isEmpty());
        QCOMPARE(json.contains(u"area"_s), !difference.isEmpty());
        if (!difference.isEmpty()) {
            QCOMPARE(json[u"first_difference"].toString(), difference);
            QCOMPARE(json[u"shape_number"].toString(), shape);
            QCOMPARE(json[u"area"].toDouble(), area);
        }

        const QString text = ReportText(r);
        QVERIFY(text.contains(QStringLiteral("perimeter: %1\n").arg(perimeter, 0, 'f', 2)));
        QVERIFY(text.contains(QStringLiteral("Bounds: left %1, top %2, right %3, bottom %4\n")
                                  .arg(bounds.left())
                                  .arg(bounds.top())
                                  .arg(bounds.right())
                                  .arg(bounds.bottom())));
        // Compared with the expected answer rather than just verified, so the check works both
        // ways: a closed chain must show its area and an open one must not.
        QCOMPARE(text.contains(QStringLiteral("Area: %1\n").arg(area, 0, 'f', 1)), !difference.isEmpty());
        QCOMPARE(text.contains(QStringLiteral("Shape number:\n0  ") + shape + u'\n'), !difference.isEmpty());
    }

    // Four-neighbour codes: one pixel a code, differences mod 4.
    void measuresOfFourNeighbourCodes_data()
    {
        QTest::addColumn<QStringList>("art");
        QTest::addColumn<QPoint>("click");
        QTest::addColumn<QString>("codes");
        QTest::addColumn<QString>("difference");
        QTest::addColumn<QString>("shape");
        QTest::addColumn<double>("area");
        QTest::newRow("2 x 2 square") << QStringList{u"##"_s, u"##"_s} << QPoint(0, -1) << "3012"
                                      << "1111"
                                      << "1111" << 1.0;
        // From (1, 0) the steps are left, down, right, right, up, left. The differences start with
        // 2 - 2 = 0, 3 - 2 = 1 and 0 - 3 = 1, modulo 4.
        QTest::newRow("3 x 2 block") << QStringList{u"###"_s, u"###"_s} << QPoint(1, -1) << "230012"
                                     << "011011"
                                     << "011011" << 2.0;
        // Every arm is gone out and back: no area at all.
        QTest::newRow("plus sign") << QStringList{u".#."_s, u"###"_s, u".#."_s} << QPoint(1, -1) << "32031021"
                                   << "23232323"
                                   << "23232323" << 0.0;
        // An outline without codes still makes a full report: the text must give a perimeter of 0
        // and an area of 0.0.
        QTest::newRow("a lone pixel") << QStringList{u"#"_s} << QPoint(0, -1) << ""
                                      << ""
                                      << "" << 0.0;
    }
    void measuresOfFourNeighbourCodes()
    {
        QFETCH(QStringList, art);
        QFETCH(QPoint, click);
        QFETCH(QString, codes);
        QFETCH(QString, difference);
        QFETCH(QString, shape);
        QFETCH(double, area);
        // A limit of 0 does not mean no codes: the eight codes of the plus sign must come back
        // whole. The clicks at y = -1 lie above the surface.
        const Outline o = FollowOutline(SurfaceFromArt(art), click, 0, Connectivity::Four);
        QCOMPARE(Digits(o.codes), codes);
        const ChainReport r = MakeReport(o, 0);

        const QJsonObject json = QJsonDocument::fromJson(ReportJson(r)).object();
        QCOMPARE(json[u"connectivity"].toInt(), 4);
        QVERIFY(!json.contains(u"rule"_s));
        // Without diagonal moves each code is one pixel long, so the perimeter is just the number
        // of codes.
        QCOMPARE(json[u"perimeter"].toDouble(), double(codes.size()));
        QCOMPARE(json[u"first_difference"].toString(), difference);
        QCOMPARE(json[u"shape_number"].toString(), shape);
        QCOMPARE(json[u"area"].toDouble(), area);

        const QString text = ReportText(r);
        QVERIFY2(text.startsWith(u"Neighbours: four"_s), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Perimeter: %1, one pixel a code\n").arg(codes.size())),
                 qPrintable(text));
        QVERIFY(!text.contains(u"odd codes"_s));
        QVERIFY(text.contains(QStringLiteral("Area: %1\n").arg(area, 0, 'f', 1)));
        // The eight-neighbour report names no neighbourhood.
        const ChainReport eight = MakeReport(FollowOutline(SurfaceFromArt(art), click, 0), 0);
        QVERIFY(!QJsonDocument::fromJson(ReportJson(eight)).object().contains(u"connectivity"_s));
        QVERIFY(!ReportText(eight).contains(u"Neighbours"_s));
    }

    // Each diagonal move of an eight-neighbour code as the two axis moves
    // through a black pixel, horizontal first when it can be.
    void fourConnectedPath_data()
    {
        QTest::addColumn<QStringList>("art");
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<QString>("codes");
        QTest::addColumn<QString>("path");
        // An even code halved is the four-neighbour code of the same direction: 4, left, becomes
        // 2, and 6, down, becomes 3.
        QTest::newRow("axis moves as they are") << QStringList{u"###"_s, u"#.."_s} << QPoint(0, 0) << "00446"
                                                << "00223";
        QTest::newRow("down-right, across first") << QStringList{u"##"_s, u".#"_s} << QPoint(0, 0) << "7"
                                                  << "03";
        // From (0, 0) the pixel to the right is background and the one below is black, so the down
        // step, 3, has to come before the step right, 0.
        QTest::newRow("down-right, down when across is background")
            << QStringList{u"#."_s, u"##"_s} << QPoint(0, 0) << "7"
            << "30";
        QTest::newRow("both black, across first") << QStringList{u"##"_s, u"##"_s} << QPoint(1, 1) << "3"
                                                  << "21";
        QTest::newRow("up-right") << QStringList{u".#"_s, u"##"_s} << QPoint(0, 1) << "1"
                                  << "01";
        QTest::newRow("down-left, down first") << QStringList{u".#"_s, u"##"_s} << QPoint(1, 0) << "5"
                                               << "32";
        // Both pixels beside the diagonal are background, so there is no black way round. Such a
        // move gives a single x instead of two digits, here once on the way out and once on the
        // way back.
        QTest::newRow("touching at a corner") << QStringList{u"#."_s, u".#"_s} << QPoint(0, 0) << "73"
                                              << "xx";
        // The thick diagonal bar: the whole outline.
        QTest::newRow("diagonal bar") << QStringList{u"##"_s, u".##"_s, u"..##"_s} << QPoint(0, 0) << "770334"
                                      << "0303021212";
    }
    // The codes are put into the chain digit by digit and not traced, so that a row can hold a
    // single move that is no complete outline.
    void fourConnectedPath()
    {
        QFETCH(QStringList, art);
        QFETCH(QPoint, start);
        QFETCH(QString, codes);
        QFETCH(QString, path);
        ChainCode chain;
        chain.start = start;
        for (const QChar c : codes)
            chain.codes.push_back(std::uint8_t(c.digitValue()));
        QCOMPARE(chain.FourConnectedPath(SurfaceFromArt(art)), path);
    }

    // On outlines traced from random surfaces, a path with no gap walks on
    // black pixels alone and ends where the eight-neighbour code ends.
    void fourConnectedPathWalksOnBlack()
    {
        // The numbers of mt19937 are fixed by the standard and are cut down here by remainder, not
        // by a distribution, so each library draws the same surfaces.
        std::mt19937 rng(5);
        int whole = 0;
        for (int round = 0; round < 1000; ++round) {
            QStringList art;
            const int w = 3 + int(rng() % 12), h = 3 + int(rng() % 12);
            for (int y = 0; y < h; ++y) {
                QString row;
                for (int x = 0; x < w; ++x)
                    row += rng() % 100 < 60 ? u'#' : u'.';
                art += row;
            }
            const Canvas canvas = SurfaceFromArt(art);
            const Outline o = FollowOutline(canvas, QPoint(int(rng() % unsigned(w)), -1), 0);
            if (o.found != Outline::Found::Traced)
                continue;
            const QString path = o.FourConnectedPath(canvas);
            const QByteArray where = "round " + QByteArray::number(round);
            // An x is no code, and Read would refuse the path. Such outlines are left to the tests
            // with fixed shapes.
            if (path.contains(u'x'))
                continue;
            ++whole;
            ChainCode four = ChainCode::Read(path, Connectivity::Four).value();
            four.start = o.start;
            // Each odd code is a diagonal and becomes two moves, each even code stays one. The
            // diagonal bar's 770334 has 6 codes, 4 of them odd, so its path has 10.
            QVERIFY2(
                four.codes.size()
                    == o.codes.size()
                           + std::size_t(std::count_if(o.codes.begin(), o.codes.end(), [](auto c) { return c % 2; })),
                where);
            for (const QPoint p : four.Points())
                QVERIFY2(canvas.Black(p.x(), p.y()), where);
            QVERIFY2(four.Points().back() == o.Points().back(), where);
        }
        // Rounds without an outline or with a gap in the path are skipped. This makes sure that
        // enough were left for the checks above to mean something.
        QVERIFY(whole > 100);
    }

    void fourConnectedPathInTheReport()
    {
        // Two blocks that meet at one corner: the outline crosses there.
        const QStringList art{u"##.."_s, u"##.."_s, u"..##"_s, u"..##"_s};
        const Canvas canvas = SurfaceFromArt(art);
        const Outline o = FollowOutline(canvas, QPoint(0, -1), 0);
        ChainReport r = MakeReport(o, 0);
        // fourPath is optional and not filled in by MakeReport. Until the caller sets it, the
        // report says nothing about such a path.
        QVERIFY(!ReportText(r).contains(u"Four-connected path"_s));
        r.fourPath = o.FourConnectedPath(canvas);
        QVERIFY(r.fourPath->contains(u'x'));
        const QString text = ReportText(r);
        QVERIFY2(text.contains(u"\nFour-connected path (each diagonal move as two axis moves through a black "
                               "pixel):\n0  "_s
                               + r.fourPath->left(10)),
                 qPrintable(text));
        // The outline crosses the corner on the way out and again on the way back, but the line
        // explaining x must appear just once.
        QCOMPARE(text.count(u"x: a diagonal move between pixels that touch only at a corner"_s), 1);
        QCOMPARE(QJsonDocument::fromJson(ReportJson(r)).object()[u"four_path"].toString(), *r.fourPath);

        // The same outline laid over another surface, where the pixels (2, 1) and (1, 2) beside
        // the crossing are black. Each diagonal now has a way round, so both the x and its
        // explanation must go.
        r.fourPath = o.FourConnectedPath(SurfaceFromArt({"##..", "###.", ".###", "..##"}));
        QVERIFY(!r.fourPath->contains(u'x'));
        QVERIFY(!ReportText(r).contains(u"x: "_s));
    }

    void howATraceEndedInWords_data()
    {
        QTest::addColumn<int>("ended");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<QString>("words");
        QTest::newRow("start") << int(TraceEnd::Start) << qint64(1000) << "back at the start pixel";
        QTest::newRow("limit") << int(TraceEnd::Limit) << qint64(1000) << "stopped at the 1000-code limit";
        QTest::newRow("left") << int(TraceEnd::Left) << qint64(1000) << "stepped out of the window";
        QTest::newRow("lost") << int(TraceEnd::Lost) << qint64(1000) << "lost the boundary";
    }
    // Each row uses the same two codes, 0 and 4, which do return to the start. The words must
    // therefore come from the stated end and the limit, not from where the codes lead.
    void howATraceEndedInWords()
    {
        QFETCH(int, ended);
        QFETCH(qint64, limit);
        QFETCH(QString, words);
        const QString text = ReportText(MakeReport({QPoint(3, 4), {0, 4}, TraceEnd(ended)}, limit));
        QVERIFY2(text.contains(QStringLiteral("Codes: 2, ") + words + u'\n'), qPrintable(text));
        QVERIFY(text.startsWith(QStringLiteral("Start pixel: (3, 4)\n")));
    }

    void codesInGroupsOfTen()
    {
        QString digits;
        // 123 digits fill two lines of fifty and leave 23 for a third, so full lines and a short
        // last group are both covered. With i % 8 each digit is a valid code.
        for (int i = 0; i < 123; ++i)
            digits += QChar(u'0' + i % 8);
        const QStringList lines = GroupedDigits(digits).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        // The number in front is the place of the line's first digit, counted from 0 and padded to
        // the width of the largest, 100. Comparing the whole line also rules out a space after the
        // last group.
        QCOMPARE(lines[0], QStringLiteral("  0  ") + digits.mid(0, 10) + u' ' + digits.mid(10, 10) + u' '
                               + digits.mid(20, 10) + u' ' + digits.mid(30, 10) + u' ' + digits.mid(40, 10));
        QVERIFY(lines[1].startsWith(QStringLiteral(" 50  ") + digits.mid(50, 10) + u' '));
        QCOMPARE(lines[2],
                 QStringLiteral("100  ") + digits.mid(100, 10) + u' ' + digits.mid(110, 10) + u' ' + digits.mid(120));
    }

    void smallestRotationAgreesWithTryingThemAll()
    {
        std::mt19937 rng(7);
        for (int n = 0; n < 2000; ++n) {
            // At most 14 codes of up to three values: small enough to try each rotation, and full
            // of repeats and ties. With one value all rotations are equal, and with length 1 there
            // is just one.
            const int length = 1 + int(rng() % 14), alphabet = 1 + int(rng() % 3);
            std::vector<std::uint8_t> s(std::size_t(length), 0);
            for (std::uint8_t& code : s)
                code = std::uint8_t(rng() % unsigned(alphabet));
            const QString digits = Digits(s);
            // The plain way to the same answer: each rotation is built and the smallest kept. All
            // have the same length and one digit a code, so comparing the strings orders them as
            // comparing the codes would.
            QString best = digits;
            for (int k = 1; k < length; ++k)
                best = std::min(best, digits.mid(k) + digits.left(k));
            QCOMPARE(Digits(SmallestRotation(s)), best);
        }
    }
};

QTEST_GUILESS_MAIN(ReportTest)
#include "test_report.moc"
