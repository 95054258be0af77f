#pragma once
// An exercise on one outline: a small shape, its marked start pixel (with
// background above it), the rule and direction it is traced by, and what
// is asked. Generated ones are named by an id such as C7-12 that gives the
// same exercise on every machine and in every later release.
#include "exercise/shape.h"
#include "platform/result.h"
#include "trace/trace_steps.h"

#include <QJsonObject>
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
// version when it is not the first.
inline constexpr int kGeneratorVersion = 1;

struct ExerciseChoice {
    ExerciseKind kind = ExerciseKind::Code;
    int size = 10; // pixels a side, the margin included
    TraceRule rule = TraceRule::FirstReturn;
    Travel travel = Travel::Tracer;
    int seed = 0;
    int version = kGeneratorVersion;

    bool operator==(const ExerciseChoice&) const = default;
};

// "C7-12": kind letter, size, M for the textbook rule, R for reverse, a dash
// and the seed; "-V2" after it for a later generator.
QString ExerciseId(const ExerciseChoice& choice);
// Case-insensitive; refused with a sentence when it names no exercise.
Result<ExerciseChoice> ReadExerciseId(const QString& id);

QString KindKey(ExerciseKind kind); // "code", "difference", "shape-number", "normalise", "draw"
std::optional<ExerciseKind> KindFromKey(const QString& key);
QString ExerciseRuleKey(TraceRule rule); // "first-return", "textbook"
std::optional<TraceRule> ExerciseRuleFromKey(const QString& key); // "moore" too
QString TravelKey(Travel travel); // "tracer", "reverse"
std::optional<Travel> TravelFromKey(const QString& key);

struct Exercise {
    QString id; // empty for one made from a file
    ExerciseKind kind = ExerciseKind::Code;
    TraceRule rule = TraceRule::FirstReturn;
    Travel travel = Travel::Tracer;
    Shape shape;
    QPoint start;
    // The outline from the start by the rule, in the exercise's direction.
    std::vector<std::uint8_t> code;
};

// The shape of (size, seed) is the same whatever the kind, rule and direction.
Exercise MakeExercise(const ExerciseChoice& choice);
// Refused unless `start` is black with background above and the outline
// from it closes by both rules.
Result<Exercise> ExerciseOn(const Shape& shape, QPoint start, ExerciseKind kind, TraceRule rule, Travel travel);

// The outline from `start`, traced from the pixel above it, in `travel`'s
// direction; nothing unless it closes. `steps` as the tracer walked it.
std::optional<std::vector<std::uint8_t>> OutlineCode(const Shape& shape, QPoint start, TraceRule rule, Travel travel,
                                                     TraceSteps* steps = nullptr);
std::vector<std::uint8_t> Reversed(const std::vector<std::uint8_t>& code);

// The code the exercise gives, as digits; empty for the kinds that give none.
QString GivenCode(const Exercise& exercise);
// The answer: digits, or for draw the shape's rows joined by line breaks.
QString ExerciseAnswer(const Exercise& exercise);
// What a draw answer must be: the given code's pixels and what they enclose.
Shape DrawAnswer(const Exercise& exercise);
QString CircularFirstDifference(const std::vector<std::uint8_t>& code);

// "counter-clockwise on the screen", "clockwise" or "there and back".
QString TravelWords(const std::vector<std::uint8_t>& code);
QString Question(const Exercise& exercise);
// The id, the shape with S at the start, the question, the given code and
// the eight codes' directions; the answer too when asked.
QString ExerciseText(const Exercise& exercise, bool withAnswer);
QJsonObject ExerciseObject(const Exercise& exercise, bool withAnswer);
// An exercise file as ExerciseObject writes it; the id may be missing.
Result<Exercise> ReadExercise(const QJsonObject& object);
// The shape drawn as a grid, `cell` pixels a pixel, the start marked.
QImage ExercisePicture(const Exercise& exercise, int cell = 24);

} // namespace lunaqir
