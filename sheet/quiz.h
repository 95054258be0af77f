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

inline constexpr int kMinVariants = 2, kMaxVariants = 20;

// The ways of writing an answer a short answer accepts: the digits alone,
// one space between each, and groups of ten; each once.
QStringList AcceptedAnswers(const QString& digits);
// The wrong answers students predictably give, each with what marking
// says of it: the other direction, the other start (a few of them), the
// other rule, the other neighbourhood. None is the right answer, and none
// comes twice.
struct WrongAnswer {
    QString digits;
    QString feedback;
};
std::vector<WrongAnswer> PredictableWrongAnswers(const Exercise& exercise);

// With `variants` above 1, `exercises` hold that many for each question:
// the variant v of question q at v × questions + q, each question a
// category of its own under `category`, from which Moodle's "random
// question" gives each student another. Refused for the draw kind, whose
// answer is a picture.
Result<QByteArray> MoodleQuiz(const std::vector<Exercise>& exercises, int variants = 1, const QString& category = {});

} // namespace lunaqir
