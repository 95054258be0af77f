#pragma once
// A chain code as one value: where it starts, its codes in walking order,
// the neighbourhood they count in and how the trace that made it ended,
// with everything a lesson does with one: typed digits read, the path's
// pixels, bounds and area, the first difference and the shape number, the
// start normalised, the path reversed, drawn back into pixels, and an
// eight-neighbour code's four-neighbour path. Every room asks this value.
#include "platform/canvas.h"
#include "platform/result.h"
#include "trace/bitmap.h"
#include "trace/direction.h"
#include "trace/trace_state.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace lunaqir {

// The most characters of typed codes read: a longer text is refused.
inline constexpr qsizetype kMaxTypedLength = 100'000;

struct ChainCode {
    QPoint start;
    std::vector<std::uint8_t> codes;
    TraceEnd ended = TraceEnd::Start;
    Connectivity connectivity = Connectivity::Eight; // what the codes count in

    // Typed digits, read leniently: spaces, commas, tabs and line breaks
    // between them are skipped. Refused with a sentence naming the first
    // character that is no code and its place, when empty, or when longer
    // than kMaxTypedLength.
    static Result<ChainCode> Read(const QString& typed, Connectivity connectivity = Connectivity::Eight);

    // 8, or 4 for four-neighbour codes.
    int Directions() const { return connectivity == Connectivity::Four ? 4 : 8; }
    // The pixels the code visits in walking order, the start first: one
    // more than there are codes.
    std::vector<QPoint> Points() const;
    // The smallest rectangle holding them.
    QRect Bounds() const;
    // Whether the path ends where it began.
    bool Closes() const;
    // The first pixel the path comes to a second time, its return to the
    // start at the very end aside.
    std::optional<QPoint> PassedTwice() const;
    // Twice the area the path through the pixel centres encloses, y taken
    // upward (shoelace): above 0 counter-clockwise on the screen, below 0
    // clockwise, such as round a hole.
    std::int64_t TwiceSignedArea() const;
    double SignedArea() const { return double(TwiceSignedArea()) / 2.0; }

    // Each code minus the one before it, mod 8 (or 4), the first against the last.
    std::vector<std::uint8_t> FirstDifference() const;
    // The first difference's smallest rotation: the same from any start pixel.
    std::vector<std::uint8_t> ShapeNumber() const;
    // Begun where its codes read as the smallest number.
    std::vector<std::uint8_t> Normalised() const;
    // The same path walked the other way: the codes reversed, each turned
    // half round, from where it ended (the start, for a closed path).
    ChainCode Reversed() const;

    // The visited pixels on a grid of `size`, the start placed where it is;
    // with `fill`, a closed path also fills every pixel it winds round.
    Bitmap Drawn(QSize size, bool fill) const;
    // An eight-neighbour path on `canvas` as four-neighbour moves: each
    // diagonal as the two axis moves through a black pixel, the horizontal
    // one first when its pixel is black; "x" where neither pixel is black
    // and the outline touches itself at a corner.
    QString FourConnectedPath(const Canvas& canvas) const;

    bool operator==(const ChainCode&) const = default;
};

// The window's last trace as such a value.
ChainCode ChainOf(const TraceState& state);

// The codes as digits, "0" to "7" (or "0" to "3"), in walking order.
QString Digits(std::span<const std::uint8_t> codes);
inline QString Digits(const ChainCode& chain)
{
    return Digits(chain.codes);
}
QString Digits(const TraceState& state);

// Where the rotation of `codes` that is smallest as a sequence begins (Booth's, linear).
std::size_t SmallestRotationAt(std::span<const std::uint8_t> codes);
std::vector<std::uint8_t> SmallestRotation(std::span<const std::uint8_t> codes);
// Where `rotation` begins in `codes` read round, or -1 when it is none of its rotations.
qsizetype RotationOffset(const QString& digits, const QString& rotation);

// What the reading of typed codes refuses, as templates: %1 the character,
// %2 its place (%1 the length and %2 the limit for the long one); for a
// reader with no C++ of its own, such as the practice page's script.
struct TypedCodeWords {
    QString tooLong, empty, beyondSeven, beyondThree, notCode;
};
TypedCodeWords CodeReadingWords();

} // namespace lunaqir
