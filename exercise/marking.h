#pragma once
// Marking an answer, one function for the window and the command line: the
// answer read leniently, then one verdict with one sentence on what differs.
#include "exercise/exercise.h"
#include "platform/result.h"

#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <optional>

namespace lunaqir {

inline constexpr qsizetype kMaxAnswerLength = 100'000;

// In order of precedence: the first that fits is the verdict.
enum class Mistake : std::uint8_t { None, OtherStart, OtherDirection, OtherRule, TooShort, TooLong, WrongCode };

struct Verdict {
    bool correct = false;
    Mistake mistake = Mistake::None;
    std::optional<qsizetype> position; // 1-based: the first wrong, missing or extra code (or pixel)
    QString given, expected; // the single codes there; empty for none
    QString explanation;
};

// The answer's codes (digits 0-7, or for draw '#' and '.') with spaces,
// commas and line breaks taken out; refused when empty, too long, or with
// any other character, named with its 1-based position.
Result<QString> ReadAnswer(const QString& text, ExerciseKind kind);
Result<Verdict> Mark(const Exercise& exercise, const QString& answer);

QString MistakeKey(Mistake mistake); // "wrong_code", …; empty for none
QJsonObject VerdictObject(const Verdict& verdict);

} // namespace lunaqir
