#pragma once
// Marking an answer, one function for the window and the command line: the
// answer read leniently, then one verdict with one sentence on what differs.
// The practice page is its second reader: it marks in the browser with the
// near misses, limits and sentence templates given here (MarkingWords), so
// a change to the order or the words below changes the page with it.
#include "exercise/exercise.h"
#include "platform/result.h"
#include "trace/chain_code.h"

#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace lunaqir {

inline constexpr qsizetype kMaxAnswerLength = kMaxTypedLength;

// In order of precedence: the first that fits is the verdict.
enum class Mistake : std::uint8_t {
    None,
    OtherStart,
    OtherDirection,
    OtherRule,
    OtherConnectivity,
    TooShort,
    TooLong,
    WrongCode
};

struct Verdict {
    bool correct = false;
    Mistake mistake = Mistake::None;
    std::optional<qsizetype> position; // 1-based: the first wrong, missing or extra code (or pixel)
    QString given, expected; // the single codes there; empty for none
    QString explanation;
};

// The answer's codes (digits 0-7, or for draw '#' and '.') with spaces,
// commas and line breaks taken out; refused when empty, too long, or with
// any other character, named with its 1-based position. A four-neighbour
// exercise reads 4-7 too, to tell an eight-neighbour answer by them.
Result<QString> ReadAnswer(const QString& text, ExerciseKind kind);
Result<Verdict> Mark(const Exercise& exercise, const QString& answer);

// A sentence with its %1, %2 … filled from `args`, each number once, as
// the page's script fills the same templates.
using TemplateArgs = std::map<int, QString>;
QString Filled(const QString& text, const TemplateArgs& args);

// An answer that Mark names before it counts codes: the exercise's own
// begun elsewhere, walked the other way, or by the other rule.
struct NearMiss {
    Mistake mistake = Mistake::None;
    QString answer;
    bool anyRotation = false; // begun at any digit of it
    // For OtherStart of the code kind a template of where it began: %1, %2
    // the pixel, %3 the codes before it, %4, %5 the start pixel.
    QString sentence;
    bool sentenceAtOffset = false;
};

// Why a position of a wrong answer is wrong: one template, its arguments
// that are the same at every position, and those of each position; the
// digit (or mark) typed goes in as `given`.
struct PositionWords {
    QString text;
    TemplateArgs fixed;
    std::vector<TemplateArgs> each;
    int given = 2;
};

// Everything marking compares with and says: for Mark and for the page.
struct MarkingWords {
    QString expected;
    std::vector<NearMiss> nearMisses; // in Mark's order
    PositionWords wrong;
    QString unit; // "codes" or "pixels"
    // %1 the answer's length, %2 the unit, %3 the length needed, %4 the
    // first place that differs, %5 what was typed there, %6 the answer's:
    // of another length and already wrong before its end, then cut short,
    // then too long.
    QString lengthAndWrong, missing, extra;
    QString correct;
    // For four neighbours, an answer holding a code 4 to 7 that no near
    // miss is: %1 the code, %2 its number. Empty on eight.
    QString eightCode;
};
MarkingWords MarkingWordsFor(const Exercise& exercise);
// What reading a draw answer refuses: %1 the character, %2 its place.
QString NotAPixelWords();

QString MistakeKey(Mistake mistake); // "wrong_code", …; empty for none
QJsonObject VerdictObject(const Verdict& verdict);

} // namespace lunaqir
