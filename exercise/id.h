#pragma once
// An exercise's id, such as C7-12, and the words its choices are named by
// on the command line and in exercise files.
#include "exercise/exercise.h"
#include "platform/result.h"

#include <QString>

#include <optional>

namespace lunaqir {

// "C7-12": kind letter, size, M for the textbook rule, R for reverse, a dash
// and the seed, for the first version; later ones also name the neighbours,
// E or F, after R, and their version: "C10E-12-V2". The resample kind G
// gives its spacing after the neighbours: "G10E2-12-V2".
QString ExerciseId(const ExerciseChoice& choice);
// Case-insensitive; refused with a sentence when it names no exercise.
Result<ExerciseChoice> ReadExerciseId(const QString& id);

// "code", "difference", "shape-number", "normalise", "draw", "next", "stop", "resample"
QString KindKey(ExerciseKind kind);
std::optional<ExerciseKind> KindFromKey(const QString& key);
QString ExerciseRuleKey(TraceRule rule); // "first-return", "textbook"
std::optional<TraceRule> ExerciseRuleFromKey(const QString& key); // "moore" too
QString TravelKey(Travel travel); // "tracer", "reverse"
std::optional<Travel> TravelFromKey(const QString& key);
QString ConnectivityKey(Connectivity connectivity); // "eight", "four"
std::optional<Connectivity> ConnectivityFromKey(const QString& key);

} // namespace lunaqir
