/*
 * Marks files of answers and prints the result or writes it as a report. The arguments are first
 * read into a MarkRequest, and marking starts only once the whole command line has been accepted.
 * The rows of all files are then gathered, marked together and reported: skipped rows first, on
 * the error stream, then the report file, then the output stream. The exit status tells whether
 * everything, a part or nothing could be marked.
 */
#include "cli/mark_command.h"

#include "classroom/answers_file.h"
#include "classroom/class_marks.h"
#include "cli/exercise_options.h"
#include "cli/exit_status.h"
#include "cli/usage.h"
#include "platform/read_file.h"
#include "platform/save_file.h"
#include "platform/words.h"

#include <QCommandLineParser>
#include <QJsonDocument>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace lunaqir {

namespace {

const QString kMarkHelp = QStringLiteral("lunaqir mark --help");
// More files than any class hands in; a shell's glob stays well within.
constexpr qsizetype kMostFiles = 10'000;

enum class ReportKind : std::uint8_t { None, Html, Csv };

// `report` follows from the ending of `output` and stays None without -o. A non-empty `info` is
// the answer to --help or --version, and the other fields are then unused.
struct MarkRequest {
    QString info;
    QStringList files;
    bool json = false;
    QString output;
    ReportKind report = ReportKind::None;
};

Result<MarkRequest> ReadMarkRequest(const QStringList& arguments)
{
    using R = Result<MarkRequest>;
    CommandParser parser(
        Words::tr("Marks a class's answers: CSV files with a header naming the columns name, id and answer (in any "
                  "order; others, such as time, are passed over), one answer a row, as a spreadsheet or the practice "
                  "page's \"Save my answers\" writes them. Each answer is marked as lunaqir check marks it; only a "
                  "student's first answer to an exercise counts. Prints each student's score, each exercise's share "
                  "right and most common mistake, and the mistakes counted by kind; or writes them as a report.\n"
                  "\n"
                  "Exit status: 0 every row marked (wrong answers are results, not errors); 1 some rows could not be "
                  "read and were passed over, each named on standard error with its file and line; 2 nothing could "
                  "be marked, or bad usage.\n"
                  "\n"
                  "Examples:\n"
                  "  lunaqir mark answers-*.csv\n"
                  "  lunaqir mark class.csv -o report.html"));
    const QCommandLineOption json(QStringLiteral("json"), Words::tr("Print the marks as JSON."));
    const QCommandLineOption output(QStringList{QStringLiteral("o"), QStringLiteral("output")},
                                    Words::tr("Write the report to a file: a web page (.html) with tables to sort "
                                              "and charts, or a CSV file (.csv), one answer a row."),
                                    QStringLiteral("REPORT"));
    parser.addOptions({json, output});
    parser.addPositionalArgument(QStringLiteral("mark"), Words::tr("Mark a class's answers."), QStringLiteral("mark"));
    parser.addPositionalArgument(QStringLiteral("ANSWERS.csv"), Words::tr("One or more files of answers."),
                                 QStringLiteral("ANSWERS.csv..."));
    // kMostFiles replaces the default limit of two, which would refuse a third file.
    const Result<CommandLine> line = ParseCommand(parser, arguments, kMostFiles);
    // Has to come before the files are looked at: "lunaqir mark --help" names none and would
    // otherwise be refused. It also ensures that line.value() below exists.
    if (auto answered = AnsweredAlready<MarkRequest>(line))
        return *answered;
    // The values are matched to the fields by position, so a change of order in MarkRequest must
    // be made here too.
    MarkRequest request{{}, line.value().positional, parser.isSet(json), parser.value(output), ReportKind::None};
    if (request.files.isEmpty())
        return R::Refused(Words::tr("a file of answers is needed"));
    // Asks isSet() rather than whether the name is empty, so that -o with an empty name is refused
    // instead of passing as no report.
    if (parser.isSet(output)) {
        if (request.output.isEmpty())
            return R::Refused(Words::tr("%1 needs a file name").arg(u"-o"_s));
        // Lower case serves the comparison only: "Marks.HTML" gives a web page, written under the
        // name as typed.
        const QString lower = request.output.toLower();
        if (lower.endsWith(u".html"_s) || lower.endsWith(u".htm"_s))
            request.report = ReportKind::Html;
        else if (lower.endsWith(u".csv"_s))
            request.report = ReportKind::Csv;
        else
            return R::Refused(Words::tr("-o names a report ending in .html or .csv, not \"%1\"")
                                  .arg(Shown(request.output, kShownPathLength)));
        // Answers and report may both be .csv, so "mark class.csv -o class.csv" is an easy slip.
        // It is refused here, before anything is written.
        for (const QString& file : request.files)
            if (SameFile({file, request.output}))
                return R::Refused(Words::tr("the report would be written over %1, a file of answers")
                                      .arg(Shown(file, kShownPathLength)));
    }
    return request;
}

int Run(const MarkRequest& request, QTextStream& out, QTextStream& err)
{
    // One collection takes the rows of all files, so MarkClass sees the class as a whole, not file
    // by file.
    AnswerRows rows;
    for (const QString& file : request.files) {
        // The shift turns bytes into megabytes for the message: 8388608 >> 20 is 8.
        const Result<QByteArray> bytes =
            ReadSmallFile(file, kMaxAnswersFileBytes,
                          Words::tr("it is over %1 MB, more than a class's answers").arg(kMaxAnswersFileBytes >> 20));
        if (bytes.ok())
            ReadAnswerRows(bytes.value(), file, rows);
        else {
            // A file that cannot be read does not stop the others. It is noted with 0 in place of
            // a line number, since no row of it was reached.
            rows.files += file;
            rows.unread.push_back({file, 0, Words::tr("it cannot be read: %1").arg(bytes.why())});
        }
    }
    const ClassMarks marks = MarkClass(rows);
    for (const Unread& u : marks.skipped)
        err << ProgramName() << ": " << UnreadLine(u) << '\n';
    // Checked before saving, so an earlier report under the same name is not replaced when nothing
    // was marked.
    if (marks.Marked() == 0) {
        err << ProgramName() << ": " << Words::tr("no answer could be marked") << '\n';
        return kBadUsage;
    }
    if (request.report != ReportKind::None) {
        const QByteArray bytes =
            request.report == ReportKind::Html ? ClassReportHtml(marks).toUtf8() : ClassReportCsv(marks);
        // Saving comes before any output, so a failed save leaves the output stream empty and no
        // summary claims a report.
        if (const Result<> saved = SaveFiles({{request.output, bytes}}); !saved.ok()) {
            err << ProgramName() << ": " << saved.why() << '\n';
            return kBadUsage;
        }
    }
    // --json and -o may be given together: the file is written and the JSON takes the place of the
    // summary line. The summary is also left out when the report itself goes to standard output,
    // where it would mix with it.
    if (request.json)
        out << QJsonDocument(ClassMarksJson(marks)).toJson(QJsonDocument::Compact) << '\n';
    else if (request.report == ReportKind::None)
        out << ClassReportText(marks);
    else if (!IsStandardOutput(request.output))
        out << Words::tr("%1: %2 students, %3 answers marked")
                   .arg(Shown(request.output, kShownPathLength))
                   .arg(marks.students.size())
                   .arg(marks.Marked())
            << '\n';
    // Wrong answers do not matter here; a single skipped entry among 200 is enough for
    // kSomeSkipped.
    return marks.skipped.empty() ? kDone : kSomeSkipped;
}

} // namespace

int RunMark(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    return RunRequest(ReadMarkRequest(arguments), kMarkUsage, kMarkHelp, out, err,
                      [&](const MarkRequest& request) { return Run(request, out, err); });
}

} // namespace lunaqir
