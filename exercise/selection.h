#pragma once
// Which exercises a sheet, a quiz, a page or practice asks: seeds counted
// on from the first, kept only where the outline's length is in the range
// asked for and its shape number is new, so that no two ask the same.
#include "exercise/exercise.h"
#include "platform/result.h"

#include <optional>
#include <vector>

namespace lunaqir {

struct LengthRange {
    int low = 0, high = 0; // codes, both included
    bool operator==(const LengthRange&) const = default;
};
// A range that follows the size: from a side's pixels to three sides', or
// for resample that in steps of `spacing`.
LengthRange DefaultLength(int size, ExerciseKind kind = ExerciseKind::Code, int spacing = 0);
// The codes the length counts: the outline's, or for resample the coarse code's.
int OutlineLength(const Exercise& exercise);
// Read from "MIN-MAX"; refused with a sentence.
Result<LengthRange> ReadLengthRange(const QString& text);
inline constexpr int kMaxOutlineLength = 999;
// How many seeds are tried before a request is refused.
inline constexpr int kMaxExerciseAttempts = 10'000;

struct ExerciseSet {
    std::vector<ExerciseKind> kinds{ExerciseKind::Code}; // taken in turn
    int count = 12;
    int seed = 0; // the first seed tried; the next ones count on from it
    int size = 10;
    TraceRule rule = TraceRule::FirstReturn;
    Travel travel = Travel::Tracer;
    Connectivity connectivity = Connectivity::Eight;
    int spacing = 2; // for resample
    std::optional<LengthRange> length; // nothing: DefaultLength(size, kind)

    LengthRange Length(ExerciseKind kind = ExerciseKind::Code) const
    {
        return length.value_or(DefaultLength(size, kind, spacing));
    }
};

// "On grids of 10 × 10 pixels, with outlines of 10 to 30 codes."
QString SetWords(const ExerciseSet& set);

// The choice behind seed `seed` for the set's exercise number `index`.
ExerciseChoice ChoiceIn(const ExerciseSet& set, int index, int seed);
// Refused, in one sentence, when the range or the distinct shape numbers
// are not met within kMaxExerciseAttempts seeds.
Result<std::vector<Exercise>> ChooseExercises(const ExerciseSet& set);

} // namespace lunaqir
