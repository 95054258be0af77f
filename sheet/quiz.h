#pragma once
// Exercises as a Moodle XML question file, the format Moodle and other
// learning platforms import: one short-answer question each, its picture
// carried inside the file.
#include "exercise/exercise.h"
#include "platform/result.h"

#include <QByteArray>
#include <QStringList>

#include <vector>

namespace lunaqir {

// The ways of writing an answer a short answer accepts: the digits alone,
// one space between each, and groups of ten; each once.
QStringList AcceptedAnswers(const QString& digits);
// Refused for the draw kind, whose answer is a picture.
Result<QByteArray> MoodleQuiz(const std::vector<Exercise>& exercises);

} // namespace lunaqir
