#pragma once
// A class's answers marked, each as `lunaqir check` marks it, and what a
// teacher reads from them: each student's score and verdicts, each
// exercise's share right and its most common mistake, and the mistakes of
// the whole class counted by kind. Only a student's first answer to an
// exercise counts: the page saves every try in order.
#include "classroom/answers_file.h"
#include "exercise/marking.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <utility>
#include <vector>

namespace lunaqir {

// What Mark calls a mistake, or "unreadable" for an answer that is no code.
inline const QString kUnreadable = QStringLiteral("unreadable");

struct MarkedAnswer {
    AnswerRow row;
    QString id; // as the exercise names itself
    Verdict verdict;
    QString mistake; // empty when right
};

struct StudentMarks {
    QString name;
    std::vector<MarkedAnswer> answers; // in the order first answered
    int Right() const;
};

struct ExerciseMarks {
    QString id;
    int marked = 0, right = 0;
    QString commonMistake; // empty when none was made
};

struct ClassMarks {
    std::vector<StudentMarks> students; // in the order first seen
    std::vector<ExerciseMarks> exercises; // the same
    std::vector<std::pair<QString, int>> mistakes; // every kind, in marking's order
    std::vector<Unread> skipped;
    int Marked() const;
};

// The kinds of mistake in the order marking tries them, then kUnreadable.
const std::vector<QString>& MistakeKinds();
// "wrong code", in the language loaded.
QString MistakeWords(const QString& kind);

ClassMarks MarkClass(const AnswerRows& rows);

QJsonObject ClassMarksJson(const ClassMarks& marks);
// One answer a row, with the student's score beside it: for a spreadsheet.
QByteArray ClassReportCsv(const ClassMarks& marks);
// One HTML file with nothing outside it: tables to sort, charts as SVG.
QString ClassReportHtml(const ClassMarks& marks);
// A few lines for a terminal.
QString ClassReportText(const ClassMarks& marks);
// "answers.csv:4: why", or "answers.csv: why" for a whole file.
QString UnreadLine(const Unread& unread);

} // namespace lunaqir
