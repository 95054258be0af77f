#pragma once
// What every mode's command line shares: the options each takes, the answer
// to --help and --version, and how bad usage is told. Private to cli/.
#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class QCommandLineParser;
class QTextStream;

namespace lunaqir {

// The trace command's syntax: the same in every language.
inline const QString kTraceUsage =
    QStringLiteral("lunaqir trace PICTURE X Y [--limit N] [--json] [--steps] [--rule first-return|moore]"
                   " [--connectivity 4|8]");

// Practice's syntax, the same in every language.
inline const QString kExerciseUsage = QStringLiteral(
    "lunaqir exercise [ID] [--kind K] [--seed N] [--size S] [--rule R] [--direction D] [--json] [--answer] "
    "[-o PICTURE]");
inline const QString kCheckUsage = QStringLiteral("lunaqir check ID|EXERCISE.json ANSWER [--json]");
inline const QString kWorksheetUsage = QStringLiteral(
    "lunaqir worksheet [--kind K] [--count N] [--seed N] [--size S] [--rule R] [--direction D] [--paper a4|letter] "
    "[--class NAMES.txt] -o SHEET.pdf [--answers KEY.pdf | --key-in-sheet] [--html PAGE.html|DIR]");
inline const QString kQuizUsage = QStringLiteral(
    "lunaqir quiz [--kind K] [--count N] [--seed N] [--size S] [--rule R] [--direction D] [--variants K] -o QUIZ.xml");
inline const QString kMarkUsage = QStringLiteral("lunaqir mark ANSWERS.csv... [--json] [-o REPORT.html|REPORT.csv]");
inline const QString kOutlinesUsage =
    QStringLiteral("lunaqir outlines PICTURE... [--connectivity 4|8] [--json | --csv] [--jobs N] [-o FILE]");
inline const QString kDrawUsage = QStringLiteral("lunaqir draw CODE [--start X,Y] [--fill] -o PICTURE");

QString ProgramName();

// --help, --version and --lang.
void AddCommonOptions(QCommandLineParser& parser);
// What --help or --version print, when one was asked; one way for every mode.
std::optional<QString> InfoAsked(const QCommandLineParser& parser);
// Says what is wrong, the usage and where to learn more; gives kBadUsage.
int UsageError(QTextStream& err, const QString& what, const QString& usage, const QString& help);

// The file name as the command line gave it, in its own bytes: a name that
// is not UTF-8 still opens.
QByteArray RawName(const QString& argument, const QList<QByteArray>& raw);

} // namespace lunaqir
