/*
 * Builds chain codes from typed digits or from the window's trace and works out geometry and
 * invariants from them. Position questions are answered by stepping from the start through the
 * codes with Neighbour, and nothing derived is cached, so a changed code or start cannot leave
 * stale results. The shape number and the normalised codes ignore position and rest on one
 * least-rotation search. Filling and area also need the path to close, which typed codes are not
 * checked for.
 */
#include "trace/chain_code.h"

#include "platform/words.h"
#include "trace/direction.h"

#include <algorithm>
#include <set>
#include <utility>

namespace lunaqir {

TypedCodeWords CodeReadingWords()
{
    // The order here must match the fields of TypedCodeWords: all are strings, so swapping the two
    // range messages would still compile.
    return {Words::tr("the answer has %1 characters; at most %2 are read"), Words::tr("the answer is empty"),
            Words::tr("%1 at character %2 is not a code: codes run from 0 to 7"),
            Words::tr("%1 at character %2 is not a four-neighbour code: they run from 0 to 3"),
            Words::tr("\"%1\" at character %2 is not a code digit (0 to 7)")};
}

// The start stays at the default (0, 0), and a path that does not close is accepted. Separators
// count towards the length limit and the reported place: in "0, 9" the 9 is at character 4.
Result<ChainCode> ChainCode::Read(const QString& typed, Connectivity connectivity)
{
    using R = Result<ChainCode>;
    const TypedCodeWords words = CodeReadingWords();
    if (typed.size() > kMaxTypedLength)
        return R::Refused(words.tooLong.arg(typed.size()).arg(kMaxTypedLength));
    ChainCode chain;
    chain.connectivity = connectivity;
    const QChar last = connectivity == Connectivity::Four ? u'3' : u'7';
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const QChar c = typed[i];
        if (c == u' ' || c == u',' || c == u'\n' || c == u'\r' || c == u'\t')
            continue;
        if (c >= u'0' && c <= last) {
            chain.codes.push_back(std::uint8_t(c.unicode() - u'0'));
            continue;
        }
        // Digits past the range get their own message; other characters fall through to the one
        // below.
        if (c >= u'0' && c <= u'9')
            return R::Refused(
                (connectivity == Connectivity::Four ? words.beyondThree : words.beyondSeven).arg(c).arg(i + 1));
        return R::Refused(words.notCode.arg(Shown(QString(c))).arg(i + 1));
    }
    if (chain.codes.empty())
        return R::Refused(words.empty);
    return chain;
}

std::vector<QPoint> ChainCode::Points() const
{
    std::vector<QPoint> points;
    points.reserve(codes.size() + 1);
    points.push_back(start);
    for (const std::uint8_t code : codes)
        points.push_back(Neighbour(points.back(), code, connectivity));
    return points;
}

QRect ChainCode::Bounds() const
{
    int left = start.x(), right = left, top = start.y(), bottom = top;
    for (const QPoint p : Points()) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    // This QRect constructor takes the bottom right pixel as inside, so a path of no codes gives a
    // 1 by 1 rectangle.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

bool ChainCode::Closes() const
{
    QPoint p = start;
    for (const std::uint8_t c : codes)
        p = Neighbour(p, c, connectivity);
    return p == start;
}

std::optional<QPoint> ChainCode::PassedTwice() const
{
    std::set<std::pair<int, int>> seen{{start.x(), start.y()}};
    QPoint p = start;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        p = Neighbour(p, codes[i], connectivity);
        // Only the last step may land on the start unreported; an earlier return is a repeat, as
        // the start is already in the set.
        if (i + 1 == codes.size() && p == start)
            break;
        if (!seen.insert({p.x(), p.y()}).second)
            return p;
    }
    return std::nullopt;
}

std::int64_t ChainCode::TwiceSignedArea() const
{
    // Shoelace with y taken upward: x_i * (-y_j) - x_j * (-y_i).
    std::int64_t twice = 0;
    QPoint before = start;
    for (const std::uint8_t c : codes) {
        const QPoint p = Neighbour(before, c, connectivity);
        // Widened before multiplying so large coordinates do not overflow int. Codes 0, 2, 4, 6
        // from (0, 0) add 0, 1, 1, 0: twice an area of 1. No closing edge is added, so for an open
        // path the sum is no area.
        twice += std::int64_t(p.x()) * before.y() - std::int64_t(before.x()) * p.y();
        before = p;
    }
    return twice;
}

std::vector<std::uint8_t> ChainCode::FirstDifference() const
{
    const std::size_t n = codes.size();
    const int turn = Directions();
    std::vector<std::uint8_t> difference(n);
    // Adding n - 1 reaches the previous index without going below zero, and adding turn keeps the
    // remainder positive: for codes 0, 2, 4, 6 the first entry is (0 - 6 + 8) % 8 = 2.
    for (std::size_t i = 0; i < n; ++i)
        difference[i] = std::uint8_t((codes[i] - codes[(i + n - 1) % n] + turn) % turn);
    return difference;
}

std::vector<std::uint8_t> ChainCode::ShapeNumber() const
{
    return SmallestRotation(FirstDifference());
}

std::vector<std::uint8_t> ChainCode::Normalised() const
{
    return SmallestRotation(codes);
}

ChainCode ChainCode::Reversed() const
{
    ChainCode back = *this;
    back.start = Points().back();
    back.codes.assign(codes.rbegin(), codes.rend());
    const int half = Directions() / 2;
    // Codes 0, 2 from (0, 0) become 6, 4 from (1, -1).
    for (std::uint8_t& c : back.codes)
        c = std::uint8_t((c + half) % Directions());
    return back;
}

Bitmap ChainCode::Drawn(QSize size, bool fill) const
{
    Bitmap drawn(size.width(), size.height());
    const std::vector<QPoint> points = Points();
    for (const QPoint p : points)
        drawn.Set(p, true);
    if (!fill || !Closes())
        return drawn;
    // Winding numbers along each row. A step changes y by at most one, so a
    // step across row y crosses it at the end that lies on it; no pixel off
    // the path lies on the path, so none is ever on the boundary.
    std::vector<int> crossings(std::size_t(size.width() + 1) * std::size_t(size.height()), 0);
    auto at = [&](int x, int y) -> int& {
        return crossings[std::size_t(y) * std::size_t(size.width() + 1) + std::size_t(x)];
    };
    for (std::size_t i = 1; i < points.size(); ++i) {
        const QPoint a = points[i - 1], b = points[i];
        if (a.y() == b.y())
            continue;
        const QPoint low = a.y() < b.y() ? a : b; // the end on row min(y)
        if (low.y() < 0 || low.y() >= size.height())
            continue;
        // Crossings left of the picture land in column 0, which the sweep never reads: no pixel
        // lies to their left.
        const int x = std::clamp(low.x(), 0, size.width());
        // Down counts 1 and up -1, so the two sides of a loop cancel for pixels outside it,
        // whichever way it is walked.
        at(x, low.y()) += a.y() < b.y() ? 1 : -1;
    }
    for (int y = 0; y < size.height(); ++y) {
        int winding = 0; // of the crossings right of x
        for (int x = size.width() - 1; x >= 0; --x) {
            winding += at(x + 1, y);
            if (winding != 0)
                drawn.Set(QPoint(x, y), true);
        }
    }
    return drawn;
}

QString ChainCode::FourConnectedPath(const Canvas& canvas) const
{
    QString path;
    path.reserve(qsizetype(codes.size()) * 2);
    QPoint at = start;
    for (const std::uint8_t code : codes) {
        if (code % 2 == 0) {
            path += QChar(u'0' + code / 2);
        } else {
            // Code 3, up and left, gives across 2 and upDown 1: "21" when the left pixel is black,
            // "12" when only the upper one is.
            const int across = DirDX[code] > 0 ? 0 : 2, upDown = DirDY[code] < 0 ? 1 : 3;
            if (canvas.Black(at.x() + DirDX[code], at.y())) {
                path += QChar(u'0' + across);
                path += QChar(u'0' + upDown);
            } else if (canvas.Black(at.x(), at.y() + DirDY[code])) {
                path += QChar(u'0' + upDown);
                path += QChar(u'0' + across);
            } else {
                path += u'x';
            }
        }
        at = Neighbour(at, code);
    }
    return path;
}

ChainCode ChainOf(const TraceState& s)
{
    // Clamped so that the end iterator stays within the array whatever length the state holds.
    const auto length = std::size_t(std::clamp(s.ChainLength, 0, kChainCapacity));
    return {QPoint(s.StartX, s.StartY),
            {s.ChainCodes.begin(), s.ChainCodes.begin() + length},
            s.Ended,
            Connectivity::Eight};
}

QString Digits(std::span<const std::uint8_t> codes)
{
    QString text(qsizetype(codes.size()), Qt::Uninitialized);
    for (std::size_t i = 0; i < codes.size(); ++i)
        text[qsizetype(i)] = QChar(u'0' + codes[i]);
    return text;
}

QString Digits(const TraceState& s)
{
    return Digits(std::span(s.ChainCodes.data(), std::size_t(std::clamp(s.ChainLength, 0, kChainCapacity))));
}

std::size_t SmallestRotationAt(std::span<const std::uint8_t> s)
{
    // Booth's least rotation: linear, as outlines from pictures run long.
    const std::size_t n = s.size();
    if (n == 0)
        return 0;
    // For the candidate start k, f holds the index where the longest prefix that is also a suffix
    // ends, -1 for none. The codes are read twice round so that rotations running over the end are
    // compared too.
    std::vector<std::ptrdiff_t> f(2 * n, -1);
    std::ptrdiff_t k = 0;
    auto at = [&](std::ptrdiff_t i) { return s[std::size_t(i) % n]; };
    for (std::ptrdiff_t j = 1; j < std::ptrdiff_t(2 * n); ++j) {
        const std::uint8_t sj = at(j);
        std::ptrdiff_t i = f[std::size_t(j - k - 1)];
        while (i != -1 && sj != at(k + i + 1)) {
            // The i + 1 codes before j match the candidate's beginning and the next is smaller, so
            // the rotation starting at those codes beats it. For 2, 0, 1 the answer is 1.
            if (sj < at(k + i + 1))
                k = j - i - 1;
            i = f[std::size_t(i)];
        }
        if (sj != at(k + i + 1)) { // i == -1
            if (sj < at(k))
                k = j;
            f[std::size_t(j - k)] = -1;
        } else {
            f[std::size_t(j - k)] = i + 1;
        }
    }
    return std::size_t(k) % n;
}

std::vector<std::uint8_t> SmallestRotation(std::span<const std::uint8_t> codes)
{
    const std::size_t k = SmallestRotationAt(codes);
    std::vector<std::uint8_t> rotated(codes.begin() + std::ptrdiff_t(k), codes.end());
    rotated.insert(rotated.end(), codes.begin(), codes.begin() + std::ptrdiff_t(k));
    return rotated;
}

qsizetype RotationOffset(const QString& digits, const QString& rotation)
{
    // Without this a shorter piece would also be found in the doubled text.
    if (digits.size() != rotation.size())
        return -1;
    // Doubled, the digits contain each of their rotations: "4602" is at 2 in "02460246". Repeating
    // digits give the first place.
    return (digits + digits).indexOf(rotation);
}

} // namespace lunaqir
