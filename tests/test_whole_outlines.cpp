// Exercises of the second version walk whole outlines: each one's code
// against the textbook's tracing and the outer border, both written out
// again here from the book, over a thousand seeds at four sizes.
#include "exercise/exercise.h"
#include "exercise/id.h"

#include <QtTest>

#include <cmath>
#include <optional>
#include <set>

using namespace lunaqir;
using namespace Qt::StringLiterals;

namespace {

using Pixels = std::set<std::pair<int, int>>;

// Counter-clockwise from east, y down: the book's eight directions.
constexpr int kDx[8] = {1, 1, 0, -1, -1, -1, 0, 1}, kDy[8] = {0, -1, -1, -1, 0, 1, 1, 1};

bool BlackAt(const Shape& s, int x, int y)
{
    return x >= 0 && y >= 0 && x < s.width && y < s.height && s.Black(QPoint(x, y));
}

// The pixels a code visits, walked with the table above; empty when it
// steps on background or does not come back.
Pixels Walked(const Exercise& e)
{
    const bool four = e.connectivity == Connectivity::Four;
    int x = e.start.x(), y = e.start.y();
    Pixels seen{{x, y}};
    for (const std::uint8_t c : e.code) {
        const int d = four ? 2 * c : c;
        x += kDx[d];
        y += kDy[d];
        if (!BlackAt(e.shape, x, y))
            return {};
        seen.insert({x, y});
    }
    return QPoint(x, y) == e.start ? seen : Pixels{};
}

// Moore-neighbour tracing with Jacob's stopping criterion, as the book has
// it: from the background pixel above the start, round each pixel
// clockwise from where it was entered; ended when the first move from the
// start is made again.
Pixels Moore(const Shape& s, QPoint start)
{
    // Clockwise on the screen from the west: w, nw, n, ne, e, se, s, sw.
    static constexpr int kCx[8] = {-1, -1, 0, 1, 1, 1, 0, -1}, kCy[8] = {0, -1, -1, -1, 0, 1, 1, 1};
    auto index = [](int dx, int dy) {
        for (int i = 0; i < 8; ++i)
            if (kCx[i] == dx && kCy[i] == dy)
                return i;
        return -1;
    };
    Pixels seen{{start.x(), start.y()}};
    QPoint p = start, back = start + QPoint(0, -1);
    std::optional<QPoint> firstMove;
    for (int guard = 0; guard < 8 * s.width * s.height + 8; ++guard) {
        const int from = index(back.x() - p.x(), back.y() - p.y());
        const QPoint left = p;
        bool moved = false;
        for (int k = 1; k <= 8; ++k) {
            const int i = (from + k) % 8;
            const QPoint q = p + QPoint(kCx[i], kCy[i]);
            if (BlackAt(s, q.x(), q.y())) {
                const int j = (from + k - 1) % 8;
                back = p + QPoint(kCx[j], kCy[j]);
                p = q;
                moved = true;
                break;
            }
        }
        if (!moved)
            return seen; // a pixel alone
        if (!firstMove)
            firstMove = p;
        else if (left == start && p == *firstMove)
            return seen;
        seen.insert({p.x(), p.y()});
    }
    return {};
}

// Black pixels beside the background outside every hole: the background
// filled from beyond the grid in `backgroundFour`'s sense, then each black
// pixel with such a neighbour in that sense.
Pixels OuterBorder(const Shape& s, bool backgroundFour)
{
    const int w = s.width + 2, h = s.height + 2;
    std::vector<char> outside(std::size_t(w) * std::size_t(h), 0);
    auto at = [w](int x, int y) { return std::size_t(y + 1) * std::size_t(w) + std::size_t(x + 1); };
    std::vector<QPoint> todo{{-1, -1}};
    outside[0] = 1;
    auto near = [&](int dx, int dy) { return (dx || dy) && (!backgroundFour || dx == 0 || dy == 0); };
    while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = p.x() + dx, y = p.y() + dy;
                if (!near(dx, dy) || x < -1 || y < -1 || x > s.width || y > s.height || BlackAt(s, x, y)
                    || outside[at(x, y)])
                    continue;
                outside[at(x, y)] = 1;
                todo.push_back({x, y});
            }
    }
    Pixels border;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (BlackAt(s, x, y) && near(dx, dy) && outside[at(x + dx, y + dy)])
                        border.insert({x, y});
    return border;
}

// The pixels of the exercise's code in walking order, the start first.
std::vector<QPoint> Path(const Exercise& e)
{
    std::vector<QPoint> path{e.start};
    for (const std::uint8_t c : e.code) {
        const int d = e.connectivity == Connectivity::Four ? 2 * c : c;
        path.push_back(path.back() + QPoint(kDx[d], kDy[d]));
    }
    return path;
}

// Resampling as the book does it: each pixel to its nearest node, a tie to
// the smaller coordinate; repeats dropped, round the end too; one code a
// step between nodes. Empty when two nodes in turn are not neighbours.
QString Resampled(const std::vector<QPoint>& path, int t)
{
    auto nearest = [t](int v) { return t * int(std::ceil(double(v) / t - 0.5)); };
    std::vector<QPoint> nodes;
    for (const QPoint p : path) {
        const QPoint n(nearest(p.x()), nearest(p.y()));
        if (nodes.empty() || n != nodes.back())
            nodes.push_back(n);
    }
    while (nodes.size() > 1 && nodes.back() == nodes.front())
        nodes.pop_back();
    QString code;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const QPoint d = nodes[(i + 1) % nodes.size()] - nodes[i];
        int found = -1;
        for (int c = 0; c < 8; ++c)
            if (kDx[c] * t == d.x() && kDy[c] * t == d.y())
                found = c;
        if (found < 0)
            return {};
        code += QChar(u'0' + found);
    }
    return code;
}

} // namespace

class WholeOutlinesTest : public QObject {
    Q_OBJECT
private slots:
    void everyOutlineIsWhole_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<Connectivity>("connectivity");
        for (const int size : {6, 10, 16, 24}) {
            QTest::addRow("eight neighbours, size %d", size) << size << Connectivity::Eight;
            QTest::addRow("four neighbours, size %d", size) << size << Connectivity::Four;
        }
    }
    // Seeds 0 to 999: the first-return rule, and on four neighbours the one
    // rule, come back to the start only after every pixel of the outer border,
    // which is what the textbook's tracing visits.
    void everyOutlineIsWhole()
    {
        QFETCH(int, size);
        QFETCH(Connectivity, connectivity);
        const bool four = connectivity == Connectivity::Four;
        QStringList cutShort;
        for (int seed = 0; seed < 1000; ++seed) {
            ExerciseChoice choice;
            choice.size = size;
            choice.seed = seed;
            choice.connectivity = connectivity;
            choice.rule = four ? TraceRule::Moore : TraceRule::FirstReturn;
            const Exercise e = MakeExercise(choice);
            const Pixels walked = Walked(e);
            const Pixels border = OuterBorder(e.shape, !four);
            bool whole = !walked.empty() && walked == border;
            if (!four)
                whole = whole && Moore(e.shape, e.start) == border;
            if (!whole)
                cutShort += e.id;
        }
        QVERIFY2(cutShort.isEmpty(), qPrintable(cutShort.join(u' ')));
    }

    // The later kinds over the same seeds: next asks a code of a whole
    // outline, with given codes before and after it; resample's nodes are
    // a whole outline's, resampled again here; stop, and only stop, asks
    // outlines the first-return rule leaves before the end.
    void laterKinds_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<ExerciseKind>("kind");
        QTest::addColumn<int>("spacing");
        for (const int size : {6, 10, 16, 24}) {
            QTest::addRow("next, size %d", size) << size << ExerciseKind::Next << 0;
            QTest::addRow("stop, size %d", size) << size << ExerciseKind::Stop << 0;
            QTest::addRow("resample by 2, size %d", size) << size << ExerciseKind::Resample << 2;
            QTest::addRow("resample by 3, size %d", size) << size << ExerciseKind::Resample << 3;
        }
    }
    void laterKinds()
    {
        QFETCH(int, size);
        QFETCH(ExerciseKind, kind);
        QFETCH(int, spacing);
        QStringList wrong;
        for (int seed = 0; seed < 1000; ++seed) {
            ExerciseChoice choice;
            choice.kind = kind;
            choice.size = size;
            choice.seed = seed;
            choice.spacing = spacing;
            const Exercise e = MakeExercise(choice);
            const Pixels border = OuterBorder(e.shape, true);
            const Pixels walked = Walked(e);
            bool good = Moore(e.shape, e.start) == border;
            const QString code = [&] {
                QString digits;
                for (const std::uint8_t c : e.code)
                    digits += QChar(u'0' + c);
                return digits;
            }();
            switch (kind) {
            case ExerciseKind::Next:
                good = good && walked == border && e.given >= 2 && e.given <= code.size() - 2
                       && ExerciseAnswer(e) == code.mid(e.given, 1);
                break;
            case ExerciseKind::Stop:
                good = good && !walked.empty() && walked != border && ExerciseAnswer(e) == code;
                break;
            case ExerciseKind::Resample:
                good = good && walked == border && !Resampled(Path(e), spacing).isEmpty()
                       && ExerciseAnswer(e) == Resampled(Path(e), spacing);
                break;
            default:
                break;
            }
            if (!good)
                wrong += e.id;
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u' ')));
    }
};

QTEST_GUILESS_MAIN(WholeOutlinesTest)
#include "test_whole_outlines.moc"
