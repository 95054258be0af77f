// Exercises on one outline: the fixed random numbers and the ids they stand
// behind, the questions' words, the marking of right and wrong answers, and
// codes drawn back into shapes and traced again.
#include "exercise/exercise.h"
#include "exercise/file.h"
#include "exercise/id.h"
#include "exercise/question.h"
#include "exercise/marking.h"
#include "exercise/random.h"
#include "exercise/shape.h"
#include "platform/canvas.h"
#include "trace/boundary_tracer.h"
#include "trace/chain_code.h"
#include "trace/direction.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

using namespace lunaqir;
using namespace Qt::StringLiterals;

namespace {

// ShapeFromRows can refuse its input, for instance rows of unequal length, and the result is
// opened here without asking. A fixture must therefore be rectangular, or the test breaks before
// it checks anything.
Shape Rows(std::initializer_list<const char*> rows)
{
    QStringList list;
    for (const char* row : rows)
        list += QString::fromUtf8(row);
    return ShapeFromRows(list).value();
}

// A refused fixture is a mistake in the test itself, so qFatal ends the whole run with the reason
// instead of failing one row. It covers the mark cases and the question cases alike, which can
// then take the returned exercise as valid.
Exercise On(const Shape& shape, QPoint start, ExerciseKind kind, TraceRule rule = TraceRule::FirstReturn,
            Travel travel = Travel::Tracer)
{
    const Result<Exercise> e = ExerciseOn(shape, start, kind, rule, travel);
    if (!e.ok())
        qFatal("%s", qPrintable(e.why()));
    return e.value();
}

// Nothing is checked: a character other than a digit would wrap into some unrelated byte. Callers
// pass literals made of the digits 0 to 7, so "7531" becomes the four codes 7, 5, 3, 1.
std::vector<std::uint8_t> Codes(const QString& digits)
{
    std::vector<std::uint8_t> codes;
    for (const QChar c : digits)
        codes.push_back(std::uint8_t(c.unicode() - u'0'));
    return codes;
}

// A 3 x 3 block: eight codes round it.
Shape Square()
{
    // Black runs from (1, 1) to (3, 3). The outline visits eight of the nine pixels and the middle
    // one, (2, 2), is merely enclosed, which is what the filled and unfilled drawings below differ
    // by.
    return Rows({".....", ".###.", ".###.", ".###.", "....."});
}

// Two blocks and a bridge one pixel high: the bridge pixel is passed twice,
// and the first-return rule stops after the left block.
Shape Bridge()
{
    // The bridge pixel is (3, 2). The textbook walk from it is 346601702245: after code 6 it is
    // back on (3, 2), and only after code 12 is the outline whole.
    return Rows({".......", ".##.##.", ".#####.", ".##.##.", "......."});
}

// A ring: the hole's outline is walked clockwise.
Shape Ring()
{
    // The hole is the single white pixel (3, 3). A start at (3, 4), just below it, has white above
    // and so puts the walk on the hole's rim, not on the outer outline.
    return Rows({".......", ".#####.", ".#####.", ".##.##.", ".#####.", ".#####.", "......."});
}

// One pixel thick: there and back.
Shape Stroke()
{
    // From (1, 1) the walk is 000444, which encloses no area. Reversed, with every code turned by
    // 4, it is 000444 again, so the direction of travel cannot show.
    return Rows({"......", ".####.", "......"});
}

// A column of the current row, read where it is used.
template <class T>
const T& Fetched(const char* column)
{
    // qData compares the type id with the column's, so T has to be exactly the type given to
    // addColumn. The reference points into the current row's own data and is good for that row's
    // run alone.
    return *static_cast<const T*>(QTest::qData(column, ::qMetaTypeId<T>()));
}

} // namespace

// The macro specialises a Qt template, so these lines must stand outside every namespace and ahead
// of the first addColumn or Fetched that uses the type.
Q_DECLARE_METATYPE(ExerciseKind)
Q_DECLARE_METATYPE(Shape)
Q_DECLARE_METATYPE(Mistake)
Q_DECLARE_METATYPE(TraceRule)
Q_DECLARE_METATYPE(Travel)

class ExerciseTest : public QObject {
    Q_OBJECT

private slots:
    // splitmix64's published first outputs: what every id rests on.
    void randomNumbersAreSplitmix()
    {
        // Each Next moves the state on, so the order of the three comparisons is part of the
        // check. A change to the seeding or to the mixing shows at the first of them.
        ExerciseRandom r(0);
        QCOMPARE(r.Next(), 0xE220A8397B1DCDAFu);
        QCOMPARE(r.Next(), 0x6E789E6AA1B965F4u);
        QCOMPARE(r.Next(), 0x06C45D188009454Fu);
    }

    // Both ends belong to the range, giving six values. Over 60000 draws each is due 10000 times
    // with a standard deviation of about 91, so the margin of 500 is more than five of those. The
    // seed is fixed, so the outcome is the same on every run.
    void rangesAreEvenAndBounded()
    {
        ExerciseRandom r(7);
        std::array<int, 6> seen{};
        for (int i = 0; i < 60000; ++i) {
            const int v = r.Between(3, 8);
            // A failed QVERIFY returns from the test, so a value outside 3 to 8 never reaches the
            // array index below.
            QVERIFY(v >= 3 && v <= 8);
            ++seen[std::size_t(v - 3)];
        }
        for (const int count : seen)
            QVERIFY2(count > 9500 && count < 10500, qPrintable(QString::number(count)));
    }

    // The values streamed into a row must follow the order of these columns. The canonical column
    // is the spelling the program writes back, which differs from the id wherever the reader is
    // more lenient than the writer.
    void idsReadAndWrite_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("canonical");
        QTest::addColumn<ExerciseKind>("kind");
        QTest::addColumn<int>("size");
        QTest::addColumn<TraceRule>("rule");
        QTest::addColumn<Travel>("travel");
        QTest::addColumn<int>("seed");
        QTest::addColumn<int>("version");
        QTest::addColumn<Connectivity>("connectivity");
        const Connectivity eight = Connectivity::Eight, four = Connectivity::Four;
        // With no letters after the size, the id means first-return, tracer's direction, eight
        // neighbours and version 1. Each default is spelled out here so that changing one fails
        // this row.
        QTest::newRow("plain") << u"C7-12"_s << u"C7-12"_s << ExerciseKind::Code << 7 << TraceRule::FirstReturn
                               << Travel::Tracer << 12 << 1 << eight;
        // Upper and lower case read alike. The letters after the size keep a fixed order, M for
        // the textbook rule and then R for walking back.
        QTest::newRow("lower case") << u"f24mr-99999"_s << u"F24MR-99999"_s << ExerciseKind::Difference << 24
                                    << TraceRule::Moore << Travel::Reverse << 99999 << 1 << eight;
        QTest::newRow("reverse alone") << u"S6R-0"_s << u"S6R-0"_s << ExerciseKind::ShapeNumber << 6
                                       << TraceRule::FirstReturn << Travel::Reverse << 0 << 1 << eight;
        // Version 1 may be named, but it is dropped on writing, so N10-5-V1 and N10-5 are one
        // exercise with one canonical id.
        QTest::newRow("version 1 named") << u"N10-5-V1"_s << u"N10-5"_s << ExerciseKind::Normalise << 10
                                         << TraceRule::FirstReturn << Travel::Tracer << 5 << 1 << eight;
        QTest::newRow("draw") << u"D12M-300"_s << u"D12M-300"_s << ExerciseKind::Draw << 12 << TraceRule::Moore
                              << Travel::Tracer << 300 << 1 << eight;
        // From version 2 on the neighbours are part of the id: E for eight, F for four. The
        // version suffix is then kept in the canonical form.
        QTest::newRow("version 2") << u"C10E-12-V2"_s << u"C10E-12-V2"_s << ExerciseKind::Code << 10
                                   << TraceRule::FirstReturn << Travel::Tracer << 12 << 2 << eight;
        QTest::newRow("version 2, every letter")
            << u"n24mre-99999-v2"_s << u"N24MRE-99999-V2"_s << ExerciseKind::Normalise << 24 << TraceRule::Moore
            << Travel::Reverse << 99999 << 2 << eight;
        // F counts by its place: the first is the kind, Difference, the second is four neighbours.
        // The rule reads as Moore although no M is written, since four neighbours imply it.
        QTest::newRow("four neighbours") << u"F8F-3-V2"_s << u"F8F-3-V2"_s << ExerciseKind::Difference << 8
                                         << TraceRule::Moore << Travel::Tracer << 3 << 2 << four;
        QTest::newRow("next") << u"X10E-5-V2"_s << u"X10E-5-V2"_s << ExerciseKind::Next << 10 << TraceRule::FirstReturn
                              << Travel::Tracer << 5 << 2 << eight;
        QTest::newRow("stop, walked back") << u"h12re-40-v2"_s << u"H12RE-40-V2"_s << ExerciseKind::Stop << 12
                                           << TraceRule::FirstReturn << Travel::Reverse << 40 << 2 << eight;
        // The digit after E is the spacing of the nodes. No column holds it, so it is checked
        // through the canonical id, which would come out different if the 3 were lost.
        QTest::newRow("resample, every third") << u"G16ME3-7-V2"_s << u"G16ME3-7-V2"_s << ExerciseKind::Resample << 16
                                               << TraceRule::Moore << Travel::Tracer << 7 << 2 << eight;
        // Four neighbours have the textbook rule alone: its letter says nothing more.
        QTest::newRow("four neighbours, the rule named")
            << u"D16MRF-70-V2"_s << u"D16RF-70-V2"_s << ExerciseKind::Draw << 16 << TraceRule::Moore << Travel::Reverse
            << 70 << 2 << four;
    }
    // Goes from text to choice, back to text, and on to a made exercise. Comparing field by field
    // before comparing ids shows which part was misread.
    void idsReadAndWrite()
    {
        QFETCH(QString, id);
        QFETCH(QString, canonical);
        const Result<ExerciseChoice> choice = ReadExerciseId(id);
        QVERIFY2(choice.ok(), qPrintable(choice.why()));
        QCOMPARE(choice.value().kind, Fetched<ExerciseKind>("kind"));
        QCOMPARE(choice.value().size, Fetched<int>("size"));
        QCOMPARE(choice.value().rule, Fetched<TraceRule>("rule"));
        QCOMPARE(choice.value().travel, Fetched<Travel>("travel"));
        QCOMPARE(choice.value().seed, Fetched<int>("seed"));
        QCOMPARE(choice.value().version, Fetched<int>("version"));
        QCOMPARE(choice.value().connectivity, Fetched<Connectivity>("connectivity"));
        QCOMPARE(ExerciseId(choice.value()), canonical);
        // The longest form would be a resample id with every letter, such as G24MRE3-99999-V2,
        // which is exactly 16 characters. Another letter or digit in the format would break this
        // bound.
        QVERIFY(canonical.size() <= 16);
        // The exercise carries the canonical spelling, not the one typed, so two spellings of one
        // id give equal exercises.
        QCOMPARE(MakeExercise(choice.value()).id, canonical);
    }

    // The second column is a part of the message, not the whole. A size out of range and an
    // unknown version have messages of their own; the other rows are refused as not being an id at
    // all.
    void idsThatNameNothing_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("said");
        QTest::newRow("too small") << u"C5-1"_s << u"the size is 6 to 24"_s;
        QTest::newRow("too large") << u"C25-1"_s << u"the size is 6 to 24"_s;
        // X is a kind, Next, but one that needs version 2, so without a version it is as unknown
        // as any other letter.
        QTest::newRow("no such kind") << u"X7-1"_s << u"not an exercise id"_s;
        // Five digits are the most a seed may have: 99999 is read in the table above, while 100000
        // is refused as a malformed id, not as a value out of range.
        QTest::newRow("seed too large") << u"C7-100000"_s << u"not an exercise id"_s;
        QTest::newRow("later version") << u"C7E-12-V3"_s << u"versions 1 to 2"_s;
        QTest::newRow("version 2 without its neighbours") << u"C7-12-V2"_s << u"not an exercise id"_s;
        QTest::newRow("neighbours without a version") << u"C7E-12"_s << u"not an exercise id"_s;
        QTest::newRow("version 1 with neighbours") << u"C7F-12-V1"_s << u"not an exercise id"_s;
        // The neighbours come after the direction, so C7RE-12-V2 would have the letters in order
        // and C7ER-12-V2 does not. A fixed order leaves one spelling for each exercise.
        QTest::newRow("neighbours before the direction") << u"C7ER-12-V2"_s << u"not an exercise id"_s;
        QTest::newRow("a later kind of version 1") << u"X10-5"_s << u"not an exercise id"_s;
        QTest::newRow("resample without its spacing") << u"G10E-5-V2"_s << u"not an exercise id"_s;
        QTest::newRow("a spacing for another kind") << u"C10E2-5-V2"_s << u"not an exercise id"_s;
        // Spacings 2 and 3 are read elsewhere in these tables; 4 is the first beyond them.
        QTest::newRow("resample every fourth") << u"G10E4-5-V2"_s << u"not an exercise id"_s;
        QTest::newRow("resample on four neighbours") << u"G10F2-5-V2"_s << u"not an exercise id"_s;
        // The stop kind asks where the first-return rule breaks off, so the textbook letter M
        // contradicts the question.
        QTest::newRow("stop by the textbook rule") << u"H10ME-5-V2"_s << u"not an exercise id"_s;
        QTest::newRow("no seed") << u"C7-"_s << u"not an exercise id"_s;
        QTest::newRow("empty") << QString() << u"not an exercise id"_s;
        QTest::newRow("rule after direction") << u"C7RM-1"_s << u"not an exercise id"_s;
    }
    void idsThatNameNothing()
    {
        QFETCH(QString, id);
        const Result<ExerciseChoice> choice = ReadExerciseId(id);
        QVERIFY(!choice.ok());
        QVERIFY2(choice.why().contains(Fetched<QString>("said")), qPrintable(choice.why()));
    }

    // Written down once from the generator: if a row here changes, an id
    // printed on someone's exam sheet now names another exercise.
    void generatorIsStable_data()
    {
        // Each row fixes the picture, the start and the answer together. A change in the random
        // numbers, in how they are drawn upon, or in the tracing shows up here.
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("shape");
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<QString>("answer");
        // The id doubles as the row's name, so a failure names the exercise and a single id can be
        // run by itself. Plain arrays of literals keep the pictures readable in the source.
        auto row = [](const char* id, QPoint start, const char* answer, std::initializer_list<const char*> shape) {
            QStringList rows;
            for (const char* r : shape)
                rows += QString::fromLatin1(r);
            QTest::newRow(id) << QString::fromLatin1(id) << rows << start << QString::fromLatin1(answer);
        };
        // A blob whose start the first-return rule meets again at once.
        row("C6-0", {3, 1}, "4467072224", {"......", ".####.", ".####.", "..###.", "....#.", "......"});
        // A start passed twice: the first-return rule stops after a small loop.
        row("C7-12", {3, 3}, "164", {".......", "...#...", "....#..", ".#####.", "..###..", "...#...", "......."});
        // Three pixels of a two-by-two block.
        row("C14-21", {5, 2}, "502",
            {"..............", "..............", ".....#........", "....##........", "..............", "..............",
             "..............", "..............", "..............", "..............", "..............", "..............",
             "..............", ".............."});
        // Shapes with a hole.
        row("F9-4", {5, 2}, "00002000020000200002",
            {".........", ".........", ".######..", ".######..", ".##..##..", ".######..", ".######..", ".######..",
             "........."});
        // From (5, 1) the walk goes four left, six down, four right and six up. Each corner is a
        // turn of 2 and each straight step a 0, and the smallest rotation begins with a longest
        // run of zeros, five of them.
        row("S10-77", {5, 1}, "00000200020000020002",
            {"..........", ".#####....", ".#####....", ".#..##....", ".#..##....", ".#####....", ".#####....",
             ".#####....", "..........", ".........."});
        // Two places in the code begin with 00. The rotation 0013 is smaller than 0044, so it
        // wins. The leading zeros stay, since the answer is a string of digits, not a number.
        row("N12M-5", {2, 7}, "00132171004435445657",
            {"............", "............", "............", "............", "............", "......#.....",
             "...#######..", "..###.#.....", "..###.......", ".#####......", "..###.......", "............"});
        // The answer to a drawing is the rows joined by line breaks, with none after the last.
        // This shape has no hole, and its drawing equals the shape itself.
        row("D8R-31", {2, 1}, "........\n..#####.\n...###..\n..###...\n.#####..\n..###...\n..#####.\n........",
            {"........", "..#####.", "...###..", "..###...", ".#####..", "..###...", "..#####.", "........"});
        // The picture holds two separate pieces. The 24 codes go round the one that contains the
        // start and say nothing of the small one at the top left.
        row("C16-2024", {5, 4}, "355657677766002213221333",
            {"................", ".##.............", ".#..............", ".#..#...........", "...###..........",
             "..#####.........", "..######........", ".########.......", "..######........", "..######........",
             "...#####........", "....#####.......", ".....###........", ".....###........", ".....###........",
             "................"});
        // Thin lines: there and back.
        row("C24MR-99999", {20, 5}, "6665666622356656565621212122121212",
            {"........................", "........................", "........................",
             "........................", "........................", "....................#...",
             "....................#...", "...................##...", "...................##...",
             "..................##....", "..................##....", ".................#.#....",
             ".................#.#....", ".................#.#....", "................#.......",
             "................#.......", "...............#........", "...............#........",
             "..............#.........", "..............#.........", "........................",
             "........................", "........................", "........................"});
        // From (9, 9) the codes 2, 2 climb the stem to (9, 7) and 6, 6 come down the same pixels,
        // before 5 returns to (8, 10). Again a second piece is left alone.
        row("C13-9", {8, 10}, "71322665",
            {".............", ".............", ".............", ".............", ".............", ".............",
             ".............", ".#.......#...", ".#.......#...", ".##......#...", ".#......###..", ".#.......#...",
             "............."});
        // The start (7, 6) is on the upper left slope of the right-hand piece. Seven codes take it
        // down, along the bottom and up to the tip at (8, 5), from where 5 leads back.
        row("C10-40", {7, 6}, "5702225",
            {"..........", "..........", "..........", "..........", "..........", "........#.", "...#...##.",
             "...#..###.", "..###..##.", ".........."});
        // The second version: whole outlines, on eight or four neighbours.
        row("C10E-0-V2", {3, 2}, "66600002224444",
            {"..........", "..........", "...#####..", "...#..##..", "...#####..", "...#####..", "..........",
             "..........", "..........", ".........."});
        // On four neighbours the code from (4, 1) is 23300112. Differences are taken modulo 4, and
        // the first compares 2 with the last code, also 2: that gives 0, then 1 at every corner,
        // 01010101.
        row("F8F-3-V2", {4, 1}, "01010101",
            {"........", "...###..", "...###..", "...###..", "........", "........", "........", "........"});
        // Walked back, a square corner turns by -2, which modulo 8 is written 6. That is why this
        // shape number has sixes where those of the tracer's direction have twos.
        row("S16MRE-40-V2", {11, 2}, "00000060006000001270006060007100006",
            {"................", "..#####.........", "..###########...", "..#####.#####...", "........#####...",
             "........#####...", "........#####...", "........#####...", "........#####...", "........#####...",
             "................", "................", "................", "................", "................",
             "................"});
        // Walking back goes clockwise: six steps right to (8, 2), seven down, seven left, seven
        // up, and a last 0 from the corner (1, 2) to the start, 28 codes in all.
        row("C12RF-77-V2", {2, 2}, "0000003333333222222211111110",
            {"............", "............", ".########...", ".########...", ".#.....##...", ".#.....##...",
             ".#.....##...", ".#.....##...", ".########...", ".########...", "............", "............"});
        // The white pixel (2, 2) has black to its left, right and above, but it is open below. The
        // outline does not enclose it, so it stays white in the drawing.
        row("D6E-5-V2", {4, 1}, "......\n.####.\n.#.##.\n...##.\n...##.\n......",
            {"......", ".####.", ".#.##.", "...##.", "...##.", "......"});
        // The later kinds: the next code, where the first-return rule stops, nodes every 2 pixels.
        row("X10E-5-V2", {3, 6}, "2",
            {"..........", "......#...", ".....#....", ".....#....", "....#.....", "....##....", "...###....",
             "....#.....", "....#.....", ".........."});
        // After 14 codes the walk is back on (6, 4), having gone round the upper part alone. The
        // piece hanging below, in rows 5 to 8, has not been touched, so the stop falls well before
        // the whole outline.
        row("H10E-17-V2", {6, 4}, "31043535762177",
            {"..........", "...#.#....", "..######..", "...#.#....", "...#..#...", ".....###..", "....#####.",
             ".....####.", "......##..", ".........."});
        // Each code is a step between neighbouring nodes, two pixels apart. The ten steps cancel
        // out, three right against three left and three up against three down, so the resampled
        // outline closes as well.
        row("G12E2-5-V2", {6, 6}, "0202425476",
            {"............", "........#...", "......#####.", ".....######.", "......#####.", ".......##...",
             "......###...", ".......#....", "............", "............", "............", "............"});
    }
    // The shape is compared first, then the start, then the answer. As the first failure ends the
    // test, it tells whether the generator, the choice of start or the tracing has changed.
    void generatorIsStable()
    {
        QFETCH(QString, id);
        const Exercise e = MakeExercise(ReadExerciseId(id).value());
        QCOMPARE(e.shape.Rows(), Fetched<QStringList>("shape"));
        QCOMPARE(e.start, Fetched<QPoint>("start"));
        QCOMPARE(ExerciseAnswer(e), Fetched<QString>("answer"));
    }

    // Kind, rule and direction change the question, never the shape.
    void oneShapeForEverySeed()
    {
        // Size and seed are equal while kind, rule and direction all differ. If any of those three
        // drew a random number before the shape was finished, the two pictures would part.
        const Exercise code = MakeExercise({ExerciseKind::Code, 11, TraceRule::FirstReturn, Travel::Tracer, 42});
        const Exercise draw = MakeExercise({ExerciseKind::Draw, 11, TraceRule::Moore, Travel::Reverse, 42});
        QCOMPARE(draw.shape, code.shape);
        QCOMPARE(draw.start, code.start);
    }

    // Every exercise of the first version, of every size, keeps what it promises.
    void generatedExercisesHold()
    {
        // The loops below run over 19 sizes with 60 seeds each, 1140 exercises. Since the seeds
        // are fixed, these counts do not vary from run to run.
        int triangles = 0, passedTwice = 0, holes = 0, thin = 0;
        for (int size = kMinExerciseSize; size <= kMaxExerciseSize; ++size)
            for (int seed = 0; seed < 60; ++seed) {
                // The textbook rule is needed here: it walks the whole outline, so a start may
                // turn up in the middle of its own code, and it finds its way round a hole's rim.
                const Exercise e = MakeExercise({ExerciseKind::Code, size, TraceRule::Moore, Travel::Tracer, seed, 1});
                const QString where = e.id;
                QCOMPARE(e.shape.width, size);
                QCOMPARE(e.shape.height, size);
                const QStringList rows = e.shape.Rows();
                // A white margin on all four sides means that every black pixel has its neighbours
                // inside the picture. The look at the pixel above the start, a few lines on,
                // relies on it too.
                QVERIFY2(!rows.first().contains(u'#') && !rows.last().contains(u'#'), qPrintable(where));
                for (const QString& row : rows)
                    QVERIFY2(row.front() == u'.' && row.back() == u'.', qPrintable(where));
                // Black with white above is the condition every start has to meet; a stored
                // exercise that breaks it is refused on reading.
                QVERIFY2(e.shape.Black(e.start) && !e.shape.Black(e.start - QPoint(0, 1)), qPrintable(where));
                QVERIFY2(e.Chain().Closes(), qPrintable(where));
                triangles += e.code.size() == 3;
                const std::vector<QPoint> points = ChainCode{e.start, e.code, TraceEnd::Start}.Points();
                // The points of a closed code have the start at both ends, so those two are left
                // out of the count. What remains is a visit on the way, as for the bridge, where
                // the start is also the seventh of 13 points. The code must have at least one step
                // for this range to be valid.
                passedTwice += std::count(points.begin() + 1, points.end() - 1, e.start) > 0;
                const QString words = TravelWords(e.Chain());
                holes += words == u"clockwise";
                thin += words == u"there and back";
            }
        // The cases that teach come up, each more than now and then.
        QVERIFY2(triangles >= 20, qPrintable(QString::number(triangles)));
        // The least counts are floors, not exact figures: a generator that stopped producing one
        // of these cases would otherwise still pass every check above.
        QVERIFY2(passedTwice >= 50, qPrintable(QString::number(passedTwice)));
        QVERIFY2(holes >= 20, qPrintable(QString::number(holes)));
        QVERIFY2(thin >= 50, qPrintable(QString::number(thin)));
    }

    // The same block is asked for in both directions to show that the words follow the walk, not
    // the shape. The stroke gets the same words both ways.
    void directionInWords_data()
    {
        QTest::addColumn<Shape>("shape");
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<Travel>("travel");
        QTest::addColumn<QString>("words");
        QTest::newRow("a block") << Square() << QPoint(1, 1) << Travel::Tracer << u"counter-clockwise on the screen"_s;
        QTest::newRow("a block reversed") << Square() << QPoint(1, 1) << Travel::Reverse << u"clockwise"_s;
        // The tracer goes round a hole in the opposite sense to an outer outline, so a hole's rim
        // is clockwise in the tracer's direction, just as the block is when reversed.
        QTest::newRow("round a hole") << Ring() << QPoint(3, 4) << Travel::Tracer << u"clockwise"_s;
        QTest::newRow("a stroke") << Stroke() << QPoint(1, 1) << Travel::Tracer << u"there and back"_s;
        QTest::newRow("a stroke reversed") << Stroke() << QPoint(1, 1) << Travel::Reverse << u"there and back"_s;
    }
    void directionInWords()
    {
        QFETCH(Shape, shape);
        QFETCH(QPoint, start);
        // The first-return rule finds no heading on a hole's rim.
        const Exercise e = On(shape, start, ExerciseKind::Code, TraceRule::Moore, Fetched<Travel>("travel"));
        QCOMPARE(TravelWords(e.Chain()), Fetched<QString>("words"));
        // The words must also reach the text the learner sees. As "clockwise" is part of
        // "counter-clockwise", it is the exact comparison above that tells those two apart.
        QVERIFY(Question(e).contains(Fetched<QString>("words")));
    }

    // Reverse is the same outline from the same pixel the other way.
    void reverseWalksBack()
    {
        // The bridge from its middle pixel is the hard case: the start is passed halfway, so going
        // back must swap the two loops as well as the steps. A block would not show a mistake
        // there.
        const Exercise tracer = On(Bridge(), QPoint(3, 2), ExerciseKind::Code, TraceRule::Moore);
        const Exercise back = On(Bridge(), QPoint(3, 2), ExerciseKind::Code, TraceRule::Moore, Travel::Reverse);
        std::vector<QPoint> there = ChainCode{tracer.start, tracer.code, TraceEnd::Start}.Points();
        const std::vector<QPoint> again = ChainCode{back.start, back.code, TraceEnd::Start}.Points();
        // Both lists hold 13 points and begin and end on the start, because the walk closes. That
        // is why a plain reversal lines them up with no shift.
        std::reverse(there.begin(), there.end());
        QCOMPARE(again, there);
    }

    // One block serves all five kinds. The given column is empty for the kinds that show a shape,
    // and holds the code for those that begin from one.
    void answersOfEachKind_data()
    {
        QTest::addColumn<ExerciseKind>("kind");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("answer");
        QTest::newRow("code") << ExerciseKind::Code << QString() << u"66002244"_s;
        // Each digit is a code less the one before it, modulo 8, with the last code standing
        // before the first: 6 - 4 = 2, 6 - 6 = 0, 0 - 6 = 2, and so on.
        QTest::newRow("difference") << ExerciseKind::Difference << u"66002244"_s << u"20202020"_s;
        // The shape number is the smallest rotation of the differences, so 20202020 becomes
        // 02020202.
        QTest::newRow("shape number") << ExerciseKind::ShapeNumber << QString() << u"02020202"_s;
        QTest::newRow("normalise") << ExerciseKind::Normalise << u"66002244"_s << u"00224466"_s;
        QTest::newRow("draw") << ExerciseKind::Draw << u"66002244"_s << u".....\n.###.\n.###.\n.###.\n....."_s;
    }
    void answersOfEachKind()
    {
        QFETCH(ExerciseKind, kind);
        const Exercise e = On(Square(), QPoint(1, 1), kind);
        QCOMPARE(GivenCode(e), Fetched<QString>("given"));
        QCOMPARE(ExerciseAnswer(e), Fetched<QString>("answer"));
    }

    // The later kinds on the block: the next code after three given, the
    // bridge where the first-return rule stops, and the block's nodes.
    void answersOfTheLaterKinds()
    {
        Exercise next = On(Square(), QPoint(1, 1), ExerciseKind::Next);
        // The answer is worked out when asked for, so a field set after the exercise was built
        // still counts. Of 66002244 the first three codes are shown and the fourth, 0, is asked
        // for.
        next.given = 3;
        QCOMPARE(GivenCode(next), u"660"_s);
        QCOMPARE(ExerciseAnswer(next), u"0"_s);
        const Exercise stop = On(Bridge(), QPoint(3, 2), ExerciseKind::Stop);
        // From (3, 2) the codes 5, 2, 0 lead to (2, 3), (2, 2) and back to the start. The whole
        // outline has 12 codes, which the next line makes sure is kept beside the short one.
        QCOMPARE(ExerciseAnswer(stop), u"520"_s);
        QVERIFY(stop.whole.size() > stop.code.size());
        // A 5 x 5 block from (1, 1): nodes every 2 pixels at (0|2|4, 0|2|4).
        Exercise resample = On(Rows({".......", ".#####.", ".#####.", ".#####.", ".#####.", ".#####.", "......."}),
                               QPoint(1, 1), ExerciseKind::Resample);
        // The block's full outline has 16 codes, four to a side. At every second pixel a side has
        // two steps, and the answer is the same eight codes as for the 3 x 3 block.
        resample.spacing = 2;
        QCOMPARE(ExerciseAnswer(resample), u"66002244"_s);
    }

    // The two kinds are kept differently: a code exercise is rebuilt from its shape, a drawing
    // from its given code. Both have to come back to the same code and the same answer.
    void exerciseFileReadsBack()
    {
        for (const ExerciseKind kind : {ExerciseKind::Code, ExerciseKind::Draw}) {
            Exercise e = MakeExercise({kind, 14, TraceRule::Moore, Travel::Reverse, 777});
            QJsonObject object = ExerciseObject(e, false);
            // The answer is written only on request, so that an exercise can be handed out without
            // giving its solution away.
            QVERIFY(!object.contains(u"answer"_s));
            object.remove(u"id"_s); // as one made from a picture is kept
            const Result<Exercise> read = ReadExercise(object);
            QVERIFY2(read.ok(), qPrintable(read.why()));
            QCOMPARE(read.value().code, e.code);
            QCOMPARE(ExerciseAnswer(read.value()), ExerciseAnswer(e));
        }
        const QJsonObject withAnswer =
            ExerciseObject(MakeExercise({ExerciseKind::Draw, 8, TraceRule::FirstReturn, Travel::Tracer, 1}), true);
        QVERIFY(withAnswer.value(u"answer"_s).isArray());
    }

    // Each row replaces one entry of a valid file by a bad value. The said column is the part of
    // the message that tells the reader which entry is wrong and why.
    void badExerciseFiles_data()
    {
        QTest::addColumn<ExerciseKind>("kind");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("said");
        const auto code = ExerciseKind::Code, draw = ExerciseKind::Draw;
        QTest::newRow("kind") << code << u"kind"_s << QJsonValue(u"colour"_s) << u"kind"_s;
        QTest::newRow("rule") << code << u"rule"_s << QJsonValue(u"left-hand"_s) << u"rule"_s;
        QTest::newRow("ragged shape") << code << u"shape"_s << QJsonValue(QJsonArray{u"....."_s, u".##."_s})
                                      << u"row 2"_s;
        QTest::newRow("start on white") << code << u"start"_s << QJsonValue(QJsonArray{0, 0}) << u"not black"_s;
        // (1, 2) is black, but so is (1, 1) above it, so this start meets one half of the
        // condition and fails the other.
        QTest::newRow("black above the start") << code << u"start"_s << QJsonValue(QJsonArray{1, 2}) << u"above"_s;
        QTest::newRow("draw, no code given") << draw << u"given"_s << QJsonValue(u"12x"_s) << u"digits 0 to 7"_s;
        // From (1, 1) the first 4 reaches (0, 1), still on the grid, and the second reaches (-1,
        // 1). The message names the first point outside, not the end of the code.
        QTest::newRow("draw, off the grid")
            << draw << u"given"_s << QJsonValue(u"4444"_s) << u"leaves the exercise's grid at (-1, 1)"_s;
    }
    void badExerciseFiles()
    {
        // The object is written by the program itself and then altered in one place, so whatever
        // ReadExercise complains about comes from that entry.
        QJsonObject o = ExerciseObject(On(Square(), QPoint(1, 1), Fetched<ExerciseKind>("kind")), false);
        o.insert(Fetched<QString>("key"), Fetched<QJsonValue>("value"));
        const Result<Exercise> read = ReadExercise(o);
        QVERIFY(!read.ok());
        QVERIFY2(read.why().contains(Fetched<QString>("said")), qPrintable(read.why()));
    }

    // A row fills either the read column or the refused one. An empty refused text means the
    // answer must be accepted, and the test branches on that.
    void answersReadLeniently_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<ExerciseKind>("kind");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("refused");
        QTest::newRow("spaces, commas, lines") << u" 0 1,2\r\n3\t"_s << ExerciseKind::Code << u"0123"_s << QString();
        // Positions count from 1 and include the separators: in "01 28" the 8 is the fifth
        // character, though only the fourth digit.
        QTest::newRow("an eight") << u"01 28"_s << ExerciseKind::Code << QString() << u"8 at character 5"_s;
        QTest::newRow("a nine") << u"9"_s << ExerciseKind::Difference << QString() << u"9 at character 1"_s;
        QTest::newRow("a letter") << u"0a"_s << ExerciseKind::Code << QString() << u"\"a\" at character 2"_s;
        QTest::newRow("a minus") << u"-1"_s << ExerciseKind::Normalise << QString() << u"\"-\" at character 1"_s;
        QTest::newRow("empty") << QString() << ExerciseKind::Code << QString() << u"empty"_s;
        QTest::newRow("blank") << u" ,\n"_s << ExerciseKind::Code << QString() << u"empty"_s;
        // The limit is 100000 characters: one more is refused with the count in the message, and
        // the row after this one shows that exactly the limit is still read.
        QTest::newRow("too long") << QString(kMaxAnswerLength + 1, u'0') << ExerciseKind::Code << QString()
                                  << u"100001 characters"_s;
        QTest::newRow("just long enough")
            << QString(kMaxAnswerLength, u'0') << ExerciseKind::Code << QString(kMaxAnswerLength, u'0') << QString();
        // Line breaks are dropped from a drawing too, so the reader does not check the length of
        // its rows. The pixels are matched against the grid by their number in reading order.
        QTest::newRow("draw rows") << u"#.\n.#"_s << ExerciseKind::Draw << u"#..#"_s << QString();
        QTest::newRow("a digit in a drawing")
            << u"#.0"_s << ExerciseKind::Draw << QString() << u"\"0\" at character 3"_s;
    }
    void answersReadLeniently()
    {
        QFETCH(QString, refused);
        const Result<QString> read = ReadAnswer(Fetched<QString>("text"), Fetched<ExerciseKind>("kind"));
        if (refused.isEmpty()) {
            QVERIFY2(read.ok(), qPrintable(read.why()));
            QCOMPARE(read.value(), Fetched<QString>("read"));
        } else {
            QVERIFY(!read.ok());
            QVERIFY2(read.why().contains(refused), qPrintable(read.why()));
        }
    }

    // Where the mistake concerns the whole answer, such as another start or another rule, the
    // position is 0 and no digit is named. Otherwise position, given and expected point at the
    // first difference.
    void verdicts_data()
    {
        QTest::addColumn<Shape>("shape");
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<ExerciseKind>("kind");
        QTest::addColumn<TraceRule>("rule");
        QTest::addColumn<Travel>("travel");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<Mistake>("mistake");
        QTest::addColumn<int>("position"); // 0 for none
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("said");
        const auto fr = TraceRule::FirstReturn, moore = TraceRule::Moore;
        const auto tracer = Travel::Tracer, back = Travel::Reverse;
        const auto code = ExerciseKind::Code, diff = ExerciseKind::Difference, draw = ExerciseKind::Draw;
        const QPoint corner(1, 1), bridge(3, 2);
        // The block's code from (1, 1) is 66002244; walked back, 00664422.
        QTest::newRow("correct") << Square() << corner << code << fr << tracer << u"6600 2244"_s << Mistake::None << 0
                                 << QString() << QString() << u"Correct."_s;
        // 00224466 is the right code turned by two places. The codes left out, 6 and 6, lead from
        // (1, 1) to (1, 3), which is how the message can name the pixel it was begun at.
        QTest::newRow("from another pixel")
            << Square() << corner << code << fr << tracer << u"00224466"_s << Mistake::OtherStart << 0 << QString()
            << QString() << u"begun at (1, 3), the pixel after code 2"_s;
        QTest::newRow("walked the other way")
            << Square() << corner << code << fr << tracer << u"00664422"_s << Mistake::OtherDirection << 0 << QString()
            << QString() << u"walks it counter-clockwise on the screen"_s;
        QTest::newRow("textbook code for first-return")
            << Bridge() << bridge << code << fr << tracer << u"346601702245"_s << Mistake::OtherRule << 0 << QString()
            << QString() << u"the answer by the textbook rule; the exercise asks for the first-return rule"_s;
        // This is 346601702245 turned by two places, so it is off in rule and in start at once.
        // The rule is reported as the mistake, and the start is mentioned in the explanation.
        QTest::newRow("textbook code begun elsewhere, for first-return")
            << Bridge() << bridge << code << fr << tracer << u"660170224534"_s << Mistake::OtherRule << 0 << QString()
            << QString()
            << u"the answer by the textbook rule, begun at another pixel; the exercise asks for the first-return "
               "rule, from the start pixel S at (3, 2)."_s;
        QTest::newRow("first-return code for textbook")
            << Bridge() << bridge << code << moore << tracer << u"520"_s << Mistake::OtherRule << 0 << QString()
            << QString() << u"by the first-return rule"_s;
        // The position is that of the first missing code, 7. There is nothing the learner wrote
        // there, so given stays empty; for an answer that is too long it is expected that stays
        // empty.
        QTest::newRow("too short") << Square() << corner << code << fr << tracer << u"660022"_s << Mistake::TooShort
                                   << 7 << QString() << u"4"_s << u"6 codes where 8 are needed"_s;
        QTest::newRow("too long") << Square() << corner << code << fr << tracer << u"660022440"_s << Mistake::TooLong
                                  << 9 << u"0"_s << QString() << u"from number 9 on they are extra"_s;
        // The length decides the kind of mistake, but the position is the first difference. Here
        // seven codes already part from the right ones at number 2, which is more use than being
        // told the eighth is missing.
        QTest::newRow("short and wrong") << Square() << corner << code << fr << tracer << u"6700224"_s
                                         << Mistake::TooShort << 2 << u"7"_s << u"6"_s << u"already number 2 differs"_s;
        // After 6, 6, 0 the walk stands on (2, 3), having come from the west. The sweep begins one
        // past the way back, at 5, and turns counter-clockwise until it meets black.
        QTest::newRow("wrong code")
            << Square() << corner << code << fr << tracer << u"66012244"_s << Mistake::WrongCode << 4 << u"1"_s
            << u"0"_s
            << u"from (2, 3) the sweep tests 5 (background), 6 (background), 7 (background), 0 (black) and takes "
               "0"_s;
        // The second step walked back leads from (2, 1) to (3, 1). The tracer takes the same edge
        // from (3, 1) with code 4, and turning that round gives 4 + 4 = 0 modulo 8.
        QTest::newRow("wrong code walked back")
            << Square() << corner << code << fr << back << u"01664422"_s << Mistake::WrongCode << 2 << u"1"_s << u"0"_s
            << u"the tracer's step from (3, 1)"_s;
        QTest::newRow("difference, a wrong digit")
            << Square() << corner << diff << fr << tracer << u"20212020"_s << Mistake::WrongCode << 4 << u"1"_s
            << u"0"_s << u"code 4 is 0 and the code before it, code 3, is 0"_s;
        // Circular: the first digit compares the first code with the last.
        QTest::newRow("difference, the first digit")
            << Square() << corner << diff << fr << tracer << u"00202020"_s << Mistake::WrongCode << 1 << u"0"_s
            << u"2"_s << u"code 1 is 6 and the code before it, code 8, is 4"_s;
        QTest::newRow("difference begun elsewhere")
            << Square() << corner << diff << fr << tracer << u"02020202"_s << Mistake::OtherStart << 0 << QString()
            << QString() << u"begun at another digit"_s;
        // 20202020 is the right set of differences, but 02020202 is a smaller rotation. It
        // therefore counts as a wrong start, not as a wrong digit.
        QTest::newRow("shape number not the smallest")
            << Square() << corner << ExerciseKind::ShapeNumber << fr << tracer << u"20202020"_s << Mistake::OtherStart
            << 0 << QString() << QString() << u"not the smallest"_s;
        QTest::newRow("normalise, left as given")
            << Square() << corner << ExerciseKind::Normalise << fr << tracer << u"66002244"_s << Mistake::OtherStart
            << 0 << QString() << QString() << u"not the one that is the smallest number"_s;
        QTest::newRow("normalise, a wrong digit")
            << Square() << corner << ExerciseKind::Normalise << fr << tracer << u"00224476"_s << Mistake::WrongCode << 7
            << u"7"_s << u"6"_s << u"the smallest rotation of the given code is 00224466"_s;
        // Pixels are numbered row by row from 1, so (2, 2) on a grid five wide is 2 x 5 + 2 + 1 =
        // 13.
        QTest::newRow("draw, the inside left out")
            << Square() << corner << draw << fr << tracer << u".....\n.###.\n.#.#.\n.###.\n....."_s
            << Mistake::WrongCode << 13 << u"."_s << u"#"_s
            << u"Pixel (2, 2), number 13 in reading order: you marked ., but the closed code encloses it."_s;
        QTest::newRow("draw, a pixel too many")
            << Square() << corner << draw << fr << tracer << u"#....\n.###.\n.###.\n.###.\n....."_s
            << Mistake::WrongCode << 1 << u"#"_s << u"."_s << u"neither visits nor encloses it"_s;
        // Four rows of five make 20 pixels, so the first missing one is number 21, the first pixel
        // of the bottom row, which is white.
        QTest::newRow("draw, a row missing")
            << Square() << corner << draw << fr << tracer << u".....\n.###.\n.###.\n.###."_s << Mistake::TooShort << 21
            << QString() << u"."_s << u"20 pixels where 25 are needed"_s;
    }
    void verdicts()
    {
        const Exercise e = On(Fetched<Shape>("shape"), Fetched<QPoint>("start"), Fetched<ExerciseKind>("kind"),
                              Fetched<TraceRule>("rule"), Fetched<Travel>("travel"));
        const Result<Verdict> v = Mark(e, Fetched<QString>("answer"));
        // A wrong answer is still a successful marking. Failure is kept for text that cannot be
        // read as an answer, so every row must get past this line.
        QVERIFY2(v.ok(), qPrintable(v.why()));
        QFETCH(Mistake, mistake);
        QCOMPARE(v.value().correct, mistake == Mistake::None);
        QCOMPARE(v.value().mistake, mistake);
        // Positions start at 1, so 0 can stand for "none" in the table without clashing with a
        // real one.
        QCOMPARE(v.value().position.value_or(0), qsizetype(Fetched<int>("position")));
        QCOMPARE(v.value().given, Fetched<QString>("given"));
        QCOMPARE(v.value().expected, Fetched<QString>("expected"));
        QVERIFY2(v.value().explanation.contains(Fetched<QString>("said")), qPrintable(v.value().explanation));
    }

    // Four neighbours: the block's code from (1, 1) is 33001122. An
    // eight-neighbour answer, or any code 4 to 7 in one, is told as such.
    void fourNeighbourVerdicts_data()
    {
        // No given and expected columns here: these rows are about which mistake is recognised and
        // whether the explanation reckons modulo 4.
        QTest::addColumn<ExerciseKind>("kind");
        QTest::addColumn<Connectivity>("connectivity");
        QTest::addColumn<Travel>("travel");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<Mistake>("mistake");
        QTest::addColumn<int>("position"); // 0 for none
        QTest::addColumn<QString>("said");
        const auto code = ExerciseKind::Code, diff = ExerciseKind::Difference;
        const auto four = Connectivity::Four, eight = Connectivity::Eight;
        const auto tracer = Travel::Tracer, back = Travel::Reverse;
        QTest::newRow("correct") << code << four << tracer << u"33001122"_s << Mistake::None << 0 << u"Correct."_s;
        QTest::newRow("the eight-neighbour code")
            << code << four << tracer << u"66002244"_s << Mistake::OtherConnectivity << 0
            << u"This is the answer on eight neighbours"_s;
        QTest::newRow("the eight-neighbour code begun elsewhere")
            << code << four << tracer << u"00224466"_s << Mistake::OtherConnectivity << 0
            << u"the answer on eight neighbours"_s;
        // A 7 cannot occur on four neighbours, so one such digit is enough to name the mistake,
        // although the other seven are right. It takes precedence over a wrong code at number 7.
        QTest::newRow("a diagonal among four codes")
            << code << four << tracer << u"33001172"_s << Mistake::OtherConnectivity << 0
            << u"Your code number 7, 7, is a code of eight neighbours"_s;
        QTest::newRow("the four-neighbour code for eight")
            << code << eight << tracer << u"33001122"_s << Mistake::OtherConnectivity << 0
            << u"This is the answer on four neighbours"_s;
        // The sweep follows the same rule as on eight neighbours: having come from the west, which
        // is 2 here, it begins at 3 and goes on to 0.
        QTest::newRow("a wrong step, from the four-neighbour sweep")
            << code << four << tracer << u"33011122"_s << Mistake::WrongCode << 4
            << u"from (2, 3) the sweep tests 3 (background), 0 (black) and takes 0"_s;
        // The right answer walked back is 00332211. A direction is reversed by adding half the
        // number of directions, so the tracer's 2 becomes 2 + 2 = 0 modulo 4.
        QTest::newRow("a wrong step walked back, mod 4")
            << code << four << back << u"01332211"_s << Mistake::WrongCode << 2 << u"2 + 2 = 0 (mod 4)"_s;
        QTest::newRow("difference, mod 4")
            << diff << four << tracer << u"10121010"_s << Mistake::WrongCode << 4 << u"0 - 0 = 0 (mod 4)"_s;
        // These are the correct differences for eight neighbours. No digit is above 3, so they are
        // recognised as the other tracing's whole answer, not by a digit out of range.
        QTest::newRow("difference, eight's")
            << diff << four << tracer << u"20202020"_s << Mistake::OtherConnectivity << 0 << u"on eight neighbours"_s;
    }
    void fourNeighbourVerdicts()
    {
        QFETCH(Connectivity, connectivity);
        // Four neighbours have a single rule, so the connectivity alone settles the tracing. The
        // eight-neighbour case takes the default.
        const Tracing how = connectivity == Connectivity::Four ? Tracing(Connectivity::Four) : Tracing();
        const Exercise e =
            ExerciseOn(Square(), QPoint(1, 1), Fetched<ExerciseKind>("kind"), how, Fetched<Travel>("travel")).value();
        const Result<Verdict> v = Mark(e, Fetched<QString>("answer"));
        QVERIFY2(v.ok(), qPrintable(v.why()));
        QFETCH(Mistake, mistake);
        QCOMPARE(v.value().mistake, mistake);
        QCOMPARE(v.value().position.value_or(0), qsizetype(Fetched<int>("position")));
        QVERIFY2(v.value().explanation.contains(Fetched<QString>("said")), qPrintable(v.value().explanation));
    }

    // The later kinds' mistakes: the stop kind's whole outline told where the
    // rule stops; next's wrong digit from the sweep; a resampled code from
    // another node.
    void laterKindsVerdicts()
    {
        const Exercise stop = On(Bridge(), QPoint(3, 2), ExerciseKind::Stop);
        // The whole outline, 12 codes, is marked against the three of the stop answer. Its
        // beginning need not agree with them, and the explanation names the place of the stop
        // instead of the first different code.
        const Verdict whole = Mark(stop, Digits(stop.whole)).value();
        QCOMPARE(whole.mistake, Mistake::TooLong);
        QVERIFY2(whole.explanation.contains(u"the first-return rule stops after code 3, back at S (3, 2)"_s),
                 qPrintable(whole.explanation));
        Exercise next = On(Square(), QPoint(1, 1), ExerciseKind::Next);
        next.given = 3;
        const Verdict digit = Mark(next, u"1"_s).value();
        QCOMPARE(digit.mistake, Mistake::WrongCode);
        // The answer is a single digit, so its position is 1, while the explanation counts along
        // the outline: three codes were given, so the digit is code 4.
        QCOMPARE(digit.position.value_or(0), 1);
        QVERIFY2(digit.explanation.startsWith(u"Code 4: you wrote 1, but from (2, 3) the sweep tests"_s),
                 qPrintable(digit.explanation));
        Exercise resample = On(Rows({".......", ".#####.", ".#####.", ".#####.", ".#####.", ".#####.", "......."}),
                               QPoint(1, 1), ExerciseKind::Resample);
        resample.spacing = 2;
        QCOMPARE(Mark(resample, u"00224466"_s).value().mistake, Mistake::OtherStart);
        QCOMPARE(Mark(resample, u"00664422"_s).value().mistake, Mistake::OtherDirection);
        // The nodes run (0, 0), (0, 2), (0, 4), (2, 4), and the fourth code should lead on to (4,
        // 4), a 0. The explanation speaks of nodes because no pixel sweep produces this step.
        const Verdict node = Mark(resample, u"66012244"_s).value();
        QCOMPARE(node.mistake, Mistake::WrongCode);
        QVERIFY2(node.explanation.contains(u"Code 4: you wrote 1, but from the node at (2, 4) the outline's next node "
                                           "is at (4, 4): code 0."_s),
                 qPrintable(node.explanation));
    }

    // Four neighbours in the question's words and the codes' legend.
    void fourNeighbourQuestion()
    {
        const Exercise e =
            ExerciseOn(Square(), QPoint(1, 1), ExerciseKind::Code, Connectivity::Four, Travel::Tracer).value();
        const QString text = ExerciseText(e, true);
        // Code 1 is north here, where on eight neighbours it is north-east. The legend has to
        // change with the connectivity, in its words and in its little compass alike.
        QVERIFY2(text.contains(u"0 east, 1 north, 2 west, 3 south"_s), qPrintable(text));
        QVERIFY2(text.contains(u"    1\n  2 * 0\n    3\n"_s), qPrintable(text));
        QVERIFY(!text.contains(u"north-east"_s));
        QVERIFY(Question(e).contains(u"four-neighbour tracing"_s));
        const QJsonObject o = ExerciseObject(e, false);
        QCOMPARE(o.value(u"connectivity"_s).toString(), u"four"_s);
        // If the connectivity were lost on the way, the block would be traced on eight neighbours
        // and come back as 66002244 instead of 33001122.
        QCOMPARE(ReadExercise(o).value().code, e.code);
    }

    void verdictAsData()
    {
        const Exercise e = On(Square(), QPoint(1, 1), ExerciseKind::Code);
        const QJsonObject right = VerdictObject(Mark(e, ExerciseAnswer(e)).value());
        QCOMPARE(right.value(u"correct"_s).toBool(), true);
        // The keys must be there and hold null: a missing key reads as undefined, for which isNull
        // is false. A consumer finds the same set of keys for right and wrong answers.
        for (const char* key : {"kind_of_mistake", "position", "given", "expected"})
            QVERIFY2(right.value(QLatin1String(key)).isNull(), key);
        // The first three codes, 660, are written and the fourth is missing, so the position is 4.
        // The string index of the expected code is one less, hence mid(3, 1).
        const QJsonObject wrong = VerdictObject(Mark(e, ExerciseAnswer(e).left(3)).value());
        QCOMPARE(wrong.value(u"kind_of_mistake"_s).toString(), u"too_short"_s);
        QCOMPARE(wrong.value(u"position"_s).toInt(), 4);
        QVERIFY(wrong.value(u"given"_s).isNull());
        QCOMPARE(wrong.value(u"expected"_s).toString(), ExerciseAnswer(e).mid(3, 1));
    }

    // The same block code is drawn both ways to show that fill affects the enclosed pixels alone.
    void drawnCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("fill");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("a block, filled") << u"00664422"_s << true
                                         << QStringList{u"....."_s, u".###."_s, u".###."_s, u".###."_s, u"....."_s};
        QTest::newRow("a block, outline")
            << u"00664422"_s << false << QStringList{u"....."_s, u".###."_s, u".#.#."_s, u".###."_s, u"....."_s};
        // Four diagonal steps visit (2, 2), (1, 3), (0, 2) and (1, 1). The pixel in their midst,
        // (1, 2), is enclosed although the steps around it touch only at corners.
        QTest::newRow("a diamond") << u"7531"_s << true
                                   << QStringList{u"....."_s, u".#..."_s, u"###.."_s, u".#..."_s, u"....."_s};
        // 0066 ends on (3, 3) and does not return to (1, 1). It encloses nothing, so asking for a
        // fill changes nothing.
        QTest::newRow("open") << u"0066"_s << true
                              << QStringList{u"....."_s, u".###."_s, u"...#."_s, u"...#."_s, u"....."_s};
    }
    void drawnCodes()
    {
        const ChainCode chain{QPoint(1, 1), Codes(Fetched<QString>("code"))};
        const Shape drawn = chain.Drawn(QSize(5, 5), Fetched<bool>("fill"));
        QCOMPARE(drawn.Rows(), Fetched<QStringList>("rows"));
    }

    // Outer outlines traced on the generator's shapes, drawn back filled at
    // the same start and traced from the same search point.
    void roundTrip_data()
    {
        QTest::addColumn<TraceRule>("rule");
        QTest::newRow("first-return") << TraceRule::FirstReturn;
        QTest::newRow("textbook") << TraceRule::Moore;
    }
    void roundTrip()
    {
        QFETCH(TraceRule, rule);
        int survived = 0;
        QStringList lost;
        for (int i = 0; i < 1000; ++i) {
            // Sizes go round from 6 to 24 as i grows, and the seed is i itself, so the 1000 shapes
            // are all different choices and the same on every run.
            const Exercise e = MakeExercise({ExerciseKind::Code, kMinExerciseSize + i % 19, rule, Travel::Tracer, i});
            // The x of -1 marks "not found yet" and ends both loops as soon as a pixel is taken.
            // The exercise's own start will not do, since it may lie on the rim of a hole.
            QPoint top(-1, -1); // the first black pixel in reading order: on the outer outline
            for (int y = 0; y < e.shape.height && top.x() < 0; ++y)
                for (int x = 0; x < e.shape.width && top.x() < 0; ++x)
                    if (e.shape.Black(QPoint(x, y)))
                        top = QPoint(x, y);
            // The top row is white, and no black lies above the first black pixel, so a search
            // from here meets the outer outline first, in the shape and in its drawing.
            const QPoint from(top.x(), 0);
            TraceSteps steps;
            const Outline traced = FollowOutline(Canvas(e.shape.Image()), from, 0, rule, &steps);
            // Filling closes any holes, which does no harm as only the outer outline is compared.
            // Without it the drawing would be a thin line with an inside of its own.
            const Shape drawn = traced.Drawn(QSize(e.shape.width, e.shape.height), true);
            const Outline again = FollowOutline(Canvas(drawn.Image()), from, 0, rule);
            // Both parts matter: the same codes from another start would describe a shifted shape,
            // so they do not count as surviving.
            if (again.start == traced.start && again.codes == traced.codes) {
                ++survived;
                continue;
            }
            // Only the first-return rule loses one: it stopped on meeting its
            // start again before the whole outline, and the pixel ahead that
            // gave the start its heading is not among those it visited, so
            // the drawing offers the start no heading at all.
            QCOMPARE(rule, TraceRule::FirstReturn);
            // The textbook trace from the same point gives the full length to compare with. Since
            // the check above admits only the first-return rule here, a single loss under the
            // textbook rule fails the test.
            const Outline whole = FollowOutline(Canvas(e.shape.Image()), from, 0, TraceRule::Moore);
            QVERIFY2(traced.codes.size() < whole.codes.size(), qPrintable(e.id));
            const QPoint ahead = Neighbour(traced.start, steps.heading);
            QVERIFY2(!drawn.Black(ahead), qPrintable(e.id));
            QCOMPARE(again.found, Outline::Found::NoHeading);
            // Kept as text and printed after the loop, so that the count comes first and the cases
            // follow it. None of this decides whether the test passes; the checks in the loop do.
            lost +=
                u"%1: %2 of the outline's %3 codes, %4 from %5,%6; its heading %7 pointed at %8,%9, not drawn"_s.arg(
                    e.id, QString::number(traced.codes.size()), QString::number(whole.codes.size()),
                    Digits(traced.codes), QString::number(traced.start.x()), QString::number(traced.start.y()),
                    QString::number(steps.heading), QString::number(ahead.x()), QString::number(ahead.y()));
        }
        qInfo("%s rule: %d of 1000 outer outlines survive the round trip", QTest::currentDataTag(), survived);
        for (const QString& l : lost)
            qInfo("  lost %s", qPrintable(l));
    }
};

// This makes a QCoreApplication, so the tests run without a display and must not come to need a
// window. The moc output is included after the class because a class with Q_OBJECT defined in a
// .cpp file needs it there.
QTEST_GUILESS_MAIN(ExerciseTest)
#include "test_exercise.moc"
