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

enum class ExerciseKind : std::uint8_t { Code, Difference, ShapeNumber, Normalise, Draw };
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
// The answer: digits, or for draw the shape's rows joined by line breaks.
QString ExerciseAnswer(const Exercise& exercise);
// What a draw answer must be: the given code's pixels and what they enclose.
Shape DrawAnswer(const Exercise& exercise);

} // namespace lunaqir
