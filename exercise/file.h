#pragma once
// An exercise as a JSON object: what `lunaqir exercise --json` writes and
// `lunaqir check` reads back.
#include "exercise/exercise.h"
#include "platform/result.h"

#include <QJsonObject>

namespace lunaqir {

// Larger than any exercise file, even one with a shape 1000 pixels a side.
inline constexpr qint64 kMaxExerciseFileBytes = qint64(1) << 22;

QJsonObject ExerciseObject(const Exercise& exercise, bool withAnswer);
// An exercise file as ExerciseObject writes it; the id may be missing.
Result<Exercise> ReadExercise(const QJsonObject& object);

} // namespace lunaqir
