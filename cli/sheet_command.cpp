#include "cli/sheet_command.h"

#include "cli/exercise_options.h"
#include "cli/exit_status.h"
#include "cli/usage.h"
#include "page/page.h"
#include "platform/save_file.h"
#include "platform/words.h"
#include "sheet/quiz.h"
#include "sheet/worksheet.h"

#include <QCommandLineParser>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace lunaqir {

namespace {

const QString kWorksheetHelp = QStringLiteral("lunaqir worksheet --help");
const QString kQuizHelp = QStringLiteral("lunaqir quiz --help");

// Written whole or not at all: a file that was there stays as it was.
bool Save(const std::vector<std::pair<QString, QByteArray>>& files, QTextStream& err)
{
    const Result<> saved = SaveFiles(files);
    if (!saved.ok())
        err << ProgramName() << ": " << saved.why() << '\n';
    return saved.ok();
}

struct WorksheetRequest {
    QString info;
    SheetRequest sheet;
    QString output, answers, html; // empty: not asked for
    bool keyInSheet = false;
};

Result<WorksheetRequest> ReadWorksheetRequest(const QStringList& arguments)
{
    using R = Result<WorksheetRequest>;
    CommandParser parser(
        Words::tr("Writes a worksheet of exercises as a PDF file to print: a title, a line for the name, the seed, "
                  "the eight codes, the direction and the rule, then each exercise with its id, its question, its "
                  "shape on a grid and a box for the answer. The same choices and seed give the same sheet.\n"
                  "\n"
                  "Exit status: 0 written; 2 bad usage, or a file that cannot be written (any file already there "
                  "is left as it was).\n"
                  "\n"
                  "Examples:\n"
                  "  lunaqir worksheet --seed 100 -o sheet.pdf --answers key.pdf\n"
                  "  lunaqir worksheet --kind difference --count 6 --paper letter -o sheet.pdf --key-in-sheet"));
    const ExerciseOptions options(true);
    options.AddTo(parser);
    const QCommandLineOption paper(QStringLiteral("paper"), Words::tr("a4 (the default) or letter."),
                                   QStringLiteral("PAPER"), QStringLiteral("a4"));
    const QCommandLineOption output(QStringList{QStringLiteral("o"), QStringLiteral("output")},
                                    Words::tr("The PDF file of the worksheet."), QStringLiteral("SHEET.pdf"));
    const QCommandLineOption answers(QStringLiteral("answers"), Words::tr("Also write the answer key, as a PDF file."),
                                     QStringLiteral("KEY.pdf"));
    const QCommandLineOption keyInSheet(QStringLiteral("key-in-sheet"),
                                        Words::tr("Put the answer key on the sheet's last pages."));
    const QCommandLineOption html(QStringLiteral("html"),
                                  Words::tr("Also write the same exercises as one web page to practise on any "
                                            "computer, marked in the browser; it refers to nothing outside itself."),
                                  QStringLiteral("PAGE.html"));
    parser.addOptions({paper, output, answers, keyInSheet, html});
    parser.addPositionalArgument(QStringLiteral("worksheet"), Words::tr("Write a worksheet."),
                                 QStringLiteral("worksheet"));
    if (auto answered = AnsweredAlready<WorksheetRequest>(ParseCommand(parser, arguments, 0)))
        return *answered;
    const Result<SheetRequest> sheet = options.Read(parser);
    if (!sheet.ok())
        return R::Refused(sheet.why());
    WorksheetRequest request{
        {}, sheet.value(), parser.value(output), parser.value(answers), parser.value(html), parser.isSet(keyInSheet)};
    const std::optional<Paper> p = PaperFromKey(parser.value(paper));
    if (!p)
        return R::Refused(Words::tr("--paper is a4 or letter, not \"%1\"").arg(Shown(parser.value(paper))));
    request.sheet.paper = *p;
    if (!parser.isSet(output))
        return R::Refused(Words::tr("-o SHEET.pdf is needed"));
    for (const auto& [option, name] : {std::pair{&output, u"-o"_s}, {&answers, u"--answers"_s}, {&html, u"--html"_s}})
        if (parser.isSet(*option) && parser.value(*option).isEmpty())
            return R::Refused(Words::tr("%1 needs a file name").arg(name));
    if (parser.isSet(answers) && parser.isSet(keyInSheet))
        return R::Refused(
            Words::tr("the key goes in its own file (--answers) or in the sheet (--key-in-sheet), not both"));
    QStringList outputs{request.output};
    for (const QString& also : {request.answers, request.html})
        if (!also.isEmpty())
            outputs += also;
    if (const auto same = SameFile(outputs))
        return R::Refused(OneFileTwice(same->first, same->second));
    return request;
}

int Run(const WorksheetRequest& request, QTextStream& out, QTextStream& err)
{
    const Result<std::vector<Exercise>> chosen = SheetExercises(request.sheet);
    if (!chosen.ok()) {
        err << ProgramName() << ": " << chosen.why() << '\n';
        return kBadUsage;
    }
    const std::vector<Exercise>& exercises = chosen.value();
    std::vector<std::pair<QString, QByteArray>> files{
        {request.output,
         WorksheetPdf(request.sheet, exercises, request.keyInSheet ? SheetPart::SheetAndKey : SheetPart::Sheet)}};
    if (!request.answers.isEmpty())
        files.emplace_back(request.answers, WorksheetPdf(request.sheet, exercises, SheetPart::Key));
    if (!request.html.isEmpty())
        files.emplace_back(request.html, PracticePage(exercises, SetWords(request.sheet)).toUtf8());
    if (!Save(files, err))
        return kBadUsage;
    if (!IsStandardOutput(request.output) && !IsStandardOutput(request.answers) && !IsStandardOutput(request.html))
        out << Words::tr("%1: %2 exercises from seed %3")
                   .arg(Shown(request.output, kShownPathLength))
                   .arg(exercises.size())
                   .arg(request.sheet.seed)
            << '\n';
    return kDone;
}

struct QuizRequest {
    QString info;
    SheetRequest sheet;
    QString output;
};

Result<QuizRequest> ReadQuizRequest(const QStringList& arguments)
{
    using R = Result<QuizRequest>;
    CommandParser parser(
        Words::tr("Writes exercises as a Moodle XML question file, which Moodle and other learning platforms "
                  "import: one short-answer question each, with its picture, accepting the digits alone, with a "
                  "space between each, or in groups of ten. The draw kind has no short answer.\n"
                  "\n"
                  "Exit status: 0 written; 2 bad usage, or a file that cannot be written (any file already there "
                  "is left as it was).\n"
                  "\n"
                  "Example:\n"
                  "  lunaqir quiz --kind shape-number --count 30 --seed 7 -o quiz.xml"));
    const ExerciseOptions options(true);
    options.AddTo(parser);
    const QCommandLineOption output(QStringList{QStringLiteral("o"), QStringLiteral("output")},
                                    Words::tr("The Moodle XML file to write."), QStringLiteral("QUIZ.xml"));
    parser.addOption(output);
    parser.addPositionalArgument(QStringLiteral("quiz"), Words::tr("Write a quiz."), QStringLiteral("quiz"));
    if (auto answered = AnsweredAlready<QuizRequest>(ParseCommand(parser, arguments, 0)))
        return *answered;
    const Result<SheetRequest> sheet = options.Read(parser);
    if (!sheet.ok())
        return R::Refused(sheet.why());
    if (!parser.isSet(output))
        return R::Refused(Words::tr("-o QUIZ.xml is needed"));
    if (parser.value(output).isEmpty())
        return R::Refused(Words::tr("%1 needs a file name").arg(QStringLiteral("-o")));
    return QuizRequest{{}, sheet.value(), parser.value(output)};
}

int Run(const QuizRequest& request, QTextStream& out, QTextStream& err)
{
    const Result<std::vector<Exercise>> chosen = SheetExercises(request.sheet);
    if (!chosen.ok()) {
        err << ProgramName() << ": " << chosen.why() << '\n';
        return kBadUsage;
    }
    const std::vector<Exercise>& exercises = chosen.value();
    const Result<QByteArray> quiz = MoodleQuiz(exercises);
    if (!quiz.ok()) { // the draw kind: the options were right, the kind cannot be asked this way
        err << ProgramName() << ": " << quiz.why() << '\n';
        return kBadUsage;
    }
    if (!Save({{request.output, quiz.value()}}, err))
        return kBadUsage;
    if (!IsStandardOutput(request.output))
        out << Words::tr("%1: %2 questions from seed %3")
                   .arg(Shown(request.output, kShownPathLength))
                   .arg(exercises.size())
                   .arg(request.sheet.seed)
            << '\n';
    return kDone;
}

} // namespace

int RunWorksheet(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    return RunRequest(ReadWorksheetRequest(arguments), kWorksheetUsage, kWorksheetHelp, out, err,
                      [&](const WorksheetRequest& request) { return Run(request, out, err); });
}

int RunQuiz(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    return RunRequest(ReadQuizRequest(arguments), kQuizUsage, kQuizHelp, out, err,
                      [&](const QuizRequest& request) { return Run(request, out, err); });
}

} // namespace lunaqir
