#pragma once
// An exercise on one outline: a small shape, its marked start pixel (with
// background above it), the rule and direction it is traced by, and what
// is asked, with its answer. Generated ones are named by an id (id.h) that
// gives the same exercise on every machine and in every later release.
#include "exercise/shape.h"
#include "platform/result.h"
#include "trace/boundary_tracer.h"
#include "trace/chain_code.h"
#include "trace/trace_steps.h"

#include <QPoint>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace lunaqir {

// Next: the first codes given, the one after them asked. Stop: the
// first-return rule on an outline it leaves before the end. Resample: the
// outline's pixels taken to a coarser grid of nodes, its code asked.
enum class ExerciseKind : std::uint8_t { Code, Difference, ShapeNumber, Normalise, Draw, Next, Stop, Resample };
inline constexpr ExerciseKind kAllKinds[] = {
    ExerciseKind::Code, ExerciseKind::Difference, ExerciseKind::ShapeNumber, ExerciseKind::Normalise,
    ExerciseKind::Draw, ExerciseKind::Next,       ExerciseKind::Stop,        ExerciseKind::Resample};
// The resample kind's node spacings.
inline constexpr int kMinSpacing = 2, kMaxSpacing = 3;
// Tracer: as the tracer walks, black on the left. Reverse: the same outline
// from the same start the other way: the codes reversed, each plus 4 mod 8.
enum class Travel : std::uint8_t { Tracer, Reverse };

inline constexpr int kMinExerciseSize = 6, kMaxExerciseSize = 24;
inline constexpr int kMaxExerciseSeed = 99999;
// Raised whenever the same id would give another shape; an id names its
// version when it is not the first, and every version stays readable,
// since printed sheets rely on their ids. Version 2 asks only about whole
// outlines, on eight or four neighbours.
inline constexpr int kGeneratorVersion = 2;
inline constexpr int kFirstGeneratorVersion = 1;

struct ExerciseChoice {
    ExerciseKind kind = ExerciseKind::Code;
    int size = 10; // pixels a side, the margin included
    TraceRule rule = TraceRule::FirstReturn;
    Travel travel = Travel::Tracer;
    int seed = 0;
    int version = kGeneratorVersion;
    // Four neighbours are traced by the textbook rule alone; version 1 has eight only.
    Connectivity connectivity = Connectivity::Eight;
    int spacing = 0; // the resample kind's node spacing; 0 for the others

    bool operator==(const ExerciseChoice&) const = default;
};

struct Exercise {
    QString id; // empty for one made from a file
    ExerciseKind kind = ExerciseKind::Code;
    TraceRule rule = TraceRule::FirstReturn;
    Travel travel = Travel::Tracer;
    Connectivity connectivity = Connectivity::Eight;
    Shape shape;
    QPoint start;
    // The outline from the start by the rule, in the exercise's direction.
    std::vector<std::uint8_t> code;
    int given = 0; // next: how many of the codes are given
    int spacing = 0; // resample: pixels between nodes
    // stop: the whole outline by the textbook rule, in the same direction.
    std::vector<std::uint8_t> whole;

    ChainCode Chain() const { return {start, code, TraceEnd::Start, connectivity}; }
    Tracing HowTraced() const { return {rule, connectivity}; }
};

// The shape of (size, seed) is the same whatever the kind, rule and direction.
Exercise MakeExercise(const ExerciseChoice& choice);
// Refused unless `start` is black with background above and the outline
// from it closes by the exercise's rule (by both, on eight neighbours).
Result<Exercise> ExerciseOn(const Shape& shape, QPoint start, ExerciseKind kind, Tracing how, Travel travel);

// The outline from `start`, traced from the pixel above it, in `travel`'s
// direction; nothing unless it closes. `steps` as the tracer walked it.
std::optional<std::vector<std::uint8_t>> OutlineCode(const Shape& shape, QPoint start, Tracing how, Travel travel,
                                                     TraceSteps* steps = nullptr);

// The code the exercise gives, as digits; empty for the kinds that give none.
QString GivenCode(const Exercise& exercise);
// The nodes the outline's pixels go to in turn, repeats dropped, from the
// start pixel's; each pixel to the nearest node, ties to the smaller
// coordinate. Nothing unless each node is an eight-neighbour of the next
// on the coarse grid.
std::optional<std::vector<QPoint>> ResampledNodes(const ChainCode& outline, int spacing);
// The coarse code of those nodes, one code a step of `spacing` pixels.
std::vector<std::uint8_t> ResampledCode(const std::vector<QPoint>& nodes, int spacing);
// The answer: digits, or for draw the shape's rows joined by line breaks.
QString ExerciseAnswer(const Exercise& exercise);
// What a draw answer must be: the given code's pixels and what they enclose.
Shape DrawAnswer(const Exercise& exercise);

} // namespace lunaqir
