/*
 * Turns a seed and a choice of exercises into printed worksheets, practice pages or a Moodle
 * question file. Both commands work alike: a reader checks the options and fills a request, a Run
 * makes the exercises and builds each output in memory, and Save gets all of them in one call. A
 * worksheet request with a list of names goes on to RunClass, which makes a sheet for each
 * student. For variants, the quiz asks for one long run of exercises ordered so that each question
 * keeps its kind. A refusal on the way is printed and gives kBadUsage, and the closing summary is
 * left out when an output goes to standard output.
 */
#include "cli/sheet_command.h"

#include "classroom/class_sheets.h"
#include "classroom/roll.h"
#include "cli/exercise_options.h"
#include "cli/exit_status.h"
#include "cli/usage.h"
#include "exercise/id.h"
#include "page/page.h"
#include "platform/read_file.h"
#include "platform/save_file.h"
#include "platform/words.h"
#include "sheet/quiz.h"
#include "sheet/worksheet.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <cerrno>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace lunaqir {

namespace {

const QString kWorksheetHelp = QStringLiteral("lunaqir worksheet --help");
const QString kQuizHelp = QStringLiteral("lunaqir quiz --help");

// Written whole or not at all: a file that was there stays as it was.
bool Save(const std::vector<std::pair<QString, QByteArray>>& files, QTextStream& err)
{
    // All files go in one call so that they stand or fall together: a new sheet is not left beside
    // the key of an old one. The reason for a failure is printed here, so callers only have to
    // return their exit status.
    const Result<> saved = SaveFiles(files);
    if (!saved.ok())
        err << ProgramName() << ": " << saved.why() << '\n';
    return saved.ok();
}

// Once ReadWorksheetRequest has let it through, at least one of `output` and `html` is set, a key
// is asked for only together with `output`, and `answers` and `keyInSheet` are not both set. Run
// and RunClass build on this without checking again. `html` is a single page's file, or a folder
// of pages when `names` is set.
struct WorksheetRequest {
    QString info;
    SheetRequest sheet;
    QString output, answers, html; // empty: not asked for
    bool keyInSheet = false;
    QString names; // the class's list; empty: one sheet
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
                  "With --class, every student on the list gets a sheet of their own, with their name on it, all in "
                  "one PDF file: each student's exercises come from the seed and their name, so that adding a name "
                  "changes no one else's sheet. --answers then writes one key for the class, and --html a folder "
                  "with a page for each student.\n"
                  "\n"
                  "Examples:\n"
                  "  lunaqir worksheet --seed 100 -o sheet.pdf --answers key.pdf\n"
                  "  lunaqir worksheet --kind difference --count 6 --paper letter -o sheet.pdf --key-in-sheet\n"
                  "  lunaqir worksheet --class names.txt --seed 7 -o sheets.pdf --answers key.pdf --html pages"));
    const ExerciseOptions options(true);
    // The shared exercise options have to be in the parser before ParseCommand runs; their values
    // are read back from the same parser afterwards.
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
    const QCommandLineOption names(QStringLiteral("class"),
                                   Words::tr("A sheet for each student: a UTF-8 text file, one name a line."),
                                   QStringLiteral("NAMES.txt"));
    parser.addOptions({paper, output, answers, keyInSheet, html, names});
    parser.addPositionalArgument(QStringLiteral("worksheet"), Words::tr("Write a worksheet."),
                                 QStringLiteral("worksheet"));
    if (auto answered = AnsweredAlready<WorksheetRequest>(ParseCommand(parser, arguments, 0)))
        return *answered;
    const Result<SheetRequest> sheet = options.Read(parser);
    if (!sheet.ok())
        return R::Refused(sheet.why());
    // Filled by position, so the order here must follow the order of the struct's fields.
    // `output`, `answers`, `html` and `names` are all strings, and two of them swapped would still
    // compile.
    WorksheetRequest request{{},
                             sheet.value(),
                             parser.value(output),
                             parser.value(answers),
                             parser.value(html),
                             parser.isSet(keyInSheet),
                             parser.value(names)};
    // The default "a4" passes through the same lookup as a given value; a key it does not know is
    // refused with the word that was typed.
    const std::optional<Paper> p = PaperFromKey(parser.value(paper));
    if (!p)
        return R::Refused(Words::tr("--paper is a4 or letter, not \"%1\"").arg(Shown(parser.value(paper))));
    request.sheet.paper = *p;
    // The page alone is a teacher's whole request when the class works on screen.
    if (!parser.isSet(output) && !parser.isSet(html))
        return R::Refused(Words::tr("-o SHEET.pdf is needed, or --html alone for the page"));
    // An option given with an empty value must not pass, since an empty field means "not asked
    // for" from here on: `--answers ""` would otherwise write no key and say nothing of it.
    for (const auto& [option, name] :
         {std::pair{&output, u"-o"_s}, {&answers, u"--answers"_s}, {&html, u"--html"_s}, {&names, u"--class"_s}})
        if (parser.isSet(*option) && parser.value(*option).isEmpty())
            return R::Refused(Words::tr("%1 needs a file name").arg(name));
    // Reached with --html alone, which is allowed, but then there is no PDF sheet for a key to
    // belong to.
    if (!parser.isSet(output) && (parser.isSet(answers) || parser.isSet(keyInSheet)))
        return R::Refused(Words::tr("a key goes with a sheet: -o SHEET.pdf is needed"));
    if (parser.isSet(answers) && parser.isSet(keyInSheet))
        return R::Refused(
            Words::tr("the key goes in its own file (--answers) or in the sheet (--key-in-sheet), not both"));
    // Only the outputs asked for are compared. All are written in one save, so two that name the
    // same file could not both survive; the pair found is named in the message.
    QStringList outputs;
    for (const QString& also : {request.output, request.answers, request.html})
        if (!also.isEmpty())
            outputs += also;
    if (const auto same = SameFile(outputs))
        return R::Refused(OneFileTwice(same->first, same->second));
    // The list of names is read and not written, so it is left out of the check above and held
    // against each output here. Without this, a slip such as giving the same file to --class and
    // -o would replace the teacher's list with a PDF.
    for (const QString& o : outputs)
        if (!request.names.isEmpty() && SameFile({request.names, o}))
            return R::Refused(Words::tr("%1 would be written over the list of names").arg(Shown(o, kShownPathLength)));
    return request;
}

// The work goes from what can fail without a trace to what touches the disk: read the list, take
// the names from it, make all sheets, build the PDFs, and only then make the folder and save. A
// refusal before the folder is made therefore leaves nothing to undo.
int RunClass(const WorksheetRequest& request, QTextStream& out, QTextStream& err)
{
    // Prints the reason and gives back the exit status, so that each failing step below is a
    // single `return refuse(...)`.
    auto refuse = [&](const QString& why) {
        err << ProgramName() << ": " << why << '\n';
        return kBadUsage;
    };
    // The limit is held in bytes, and shifting by 20 bits divides by 1,048,576 for the message:
    // 2,097,152 bytes would read as 2 MB.
    const Result<QByteArray> bytes =
        ReadSmallFile(request.names, kMaxNamesFileBytes,
                      Words::tr("it is over %1 MB, more than a class's names").arg(kMaxNamesFileBytes >> 20));
    if (!bytes.ok())
        return refuse(Words::tr("%1 cannot be read: %2").arg(Shown(request.names, kShownPathLength), bytes.why()));
    const Result<QStringList> names = ReadNames(bytes.value());
    if (!names.ok())
        return refuse(Words::tr("%1: %2").arg(Shown(request.names, kShownPathLength), names.why()));
    // Each sheet carries its own request, exercises and student's name, so the PDFs and pages
    // below take everything from the sheet and not from the class's request.
    const Result<std::vector<NamedSheet>> sheets = ClassSheets(request.sheet, names.value());
    if (!sheets.ok())
        return refuse(sheets.why());
    std::vector<std::pair<QString, QByteArray>> files;
    if (!request.output.isEmpty())
        files.emplace_back(request.output, WorksheetsPdf(sheets.value(), request.keyInSheet ? SheetPart::SheetAndKey
                                                                                            : SheetPart::Sheet));
    // One key for the whole class, made from the same sheets as the PDF above, so the answers fit
    // the exercises each student was given.
    if (!request.answers.isEmpty())
        files.emplace_back(request.answers, WorksheetsPdf(sheets.value(), SheetPart::Key));
    // The folder is made only for the pages, and taken away again if they
    // cannot all be written: nothing is left half done.
    bool madeFolder = false;
    if (!request.html.isEmpty()) {
        const QFileInfo folder(request.html);
        // With a class, --html is a folder; a plain file of that name is refused and not replaced.
        if (folder.exists() && !folder.isDir())
            return refuse(Words::tr("--html with --class names a folder, and %1 is a file")
                              .arg(Shown(request.html, kShownPathLength)));
        if (!folder.exists()) {
            // Makes one level only, so the folder above must already be there. The mode is cut
            // down by the user's umask, and the reason for a failure is taken from errno.
            if (::mkdir(QFile::encodeName(request.html).constData(), 0777) != 0)
                return refuse(Words::tr("the folder %1 cannot be made: %2")
                                  .arg(Shown(request.html, kShownPathLength), qt_error_string(errno)));
            // Remembered so that a failed save removes only a folder made here, never one the user
            // already had.
            madeFolder = true;
        }
        const auto count = qsizetype(sheets.value().size());
        for (qsizetype i = 0; i < count; ++i) {
            const NamedSheet& sheet = sheets.value()[std::size_t(i)];
            // The words for the page come from the student's own request, as their exercises do. A
            // page only joins the list here; it is written together with the PDFs in the one save
            // below.
            files.emplace_back(QDir(request.html).filePath(StudentPageName(i, count, sheet.name)),
                               PracticePage(sheet.exercises, SetWords(sheet.request), sheet.name).toUtf8());
        }
    }
    if (!Save(files, err)) {
        // rmdir removes a folder only if it is empty, so it cannot take any file with it.
        if (madeFolder)
            QDir().rmdir(request.html);
        return kBadUsage;
    }
    // Names the PDF if there is one, else the folder of pages; the reader has made sure that one
    // of them is set.
    const QString written = request.output.isEmpty() ? request.html : request.output;
    // When a PDF goes to standard output, a line of text there would end up in the same stream as
    // its bytes. `html` is not asked about, as it is a folder here; the Run for a single sheet
    // does ask.
    if (!IsStandardOutput(request.output) && !IsStandardOutput(request.answers))
        out << Words::tr("%1: sheets for %2 students, %3 exercises each, from the class's seed %4")
                   .arg(Shown(written, kShownPathLength))
                   .arg(sheets.value().size())
                   .arg(request.sheet.count)
                   .arg(request.sheet.seed)
            << '\n';
    return kDone;
}

// Makes one sheet, unless a list of names sends it to RunClass. The exercises are chosen once and
// the sheet, the key and the page are all built from that one list, so their questions and answers
// agree.
int Run(const WorksheetRequest& request, QTextStream& out, QTextStream& err)
{
    if (!request.names.isEmpty())
        return RunClass(request, out, err);
    const Result<std::vector<Exercise>> chosen = SheetExercises(request.sheet);
    if (!chosen.ok()) {
        err << ProgramName() << ": " << chosen.why() << '\n';
        return kBadUsage;
    }
    const std::vector<Exercise>& exercises = chosen.value();
    std::vector<std::pair<QString, QByteArray>> files;
    // `output` may be empty when only the page was asked for; then no PDF is made.
    if (!request.output.isEmpty())
        files.emplace_back(
            request.output,
            WorksheetPdf(request.sheet, exercises, request.keyInSheet ? SheetPart::SheetAndKey : SheetPart::Sheet));
    if (!request.answers.isEmpty())
        files.emplace_back(request.answers, WorksheetPdf(request.sheet, exercises, SheetPart::Key));
    if (!request.html.isEmpty())
        files.emplace_back(request.html, PracticePage(exercises, SetWords(request.sheet)).toUtf8());
    if (!Save(files, err))
        return kBadUsage;
    const QString written = request.output.isEmpty() ? request.html : request.output;
    // Here `html` is a single file and may itself be standard output, so it is checked along with
    // the two PDFs.
    if (!IsStandardOutput(request.output) && !IsStandardOutput(request.answers) && !IsStandardOutput(request.html))
        out << Words::tr("%1: %2 exercises from seed %3")
                   .arg(Shown(written, kShownPathLength))
                   .arg(exercises.size())
                   .arg(request.sheet.seed)
            << '\n';
    return kDone;
}

// `variants` is 1 when --variants is not given, and Run then leaves the request as it was asked.
// Otherwise it lies between kMinVariants and kMaxVariants.
struct QuizRequest {
    QString info;
    SheetRequest sheet;
    QString output;
    int variants = 1;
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
                  "Each question lists the wrong answers students predictably give (the other direction, another "
                  "start, the other rule, the other neighbourhood) at 0 %, with what lunaqir check says of each as "
                  "feedback. With --variants, each question is a category of its own holding that many variants "
                  "(other seeds, the same kind, size, length and rule): a quiz built with \"random question\" from "
                  "each category gives each student other exercises.\n"
                  "\n"
                  "Examples:\n"
                  "  lunaqir quiz --kind shape-number --count 30 --seed 7 -o quiz.xml\n"
                  "  lunaqir quiz --count 5 --variants 10 --seed 7 -o quiz.xml"));
    const ExerciseOptions options(true);
    options.AddTo(parser);
    const QCommandLineOption output(QStringList{QStringLiteral("o"), QStringLiteral("output")},
                                    Words::tr("The Moodle XML file to write."), QStringLiteral("QUIZ.xml"));
    const QCommandLineOption variants(
        QStringLiteral("variants"),
        Words::tr("Variants of each question, %1 to %2, each question a category.").arg(kMinVariants).arg(kMaxVariants),
        QStringLiteral("K"));
    parser.addOptions({output, variants});
    parser.addPositionalArgument(QStringLiteral("quiz"), Words::tr("Write a quiz."), QStringLiteral("quiz"));
    if (auto answered = AnsweredAlready<QuizRequest>(ParseCommand(parser, arguments, 0)))
        return *answered;
    const Result<SheetRequest> sheet = options.Read(parser);
    if (!sheet.ok())
        return R::Refused(sheet.why());
    // Unlike a worksheet, a quiz has one output and nothing to stand in for it, so -o is required.
    // A missing option and an empty name get separate messages.
    if (!parser.isSet(output))
        return R::Refused(Words::tr("-o QUIZ.xml is needed"));
    if (parser.value(output).isEmpty())
        return R::Refused(Words::tr("%1 needs a file name").arg(QStringLiteral("-o")));
    // The 1 stands unless --variants is given; it is not a value the user's number is checked
    // against.
    QuizRequest request{{}, sheet.value(), parser.value(output), 1};
    if (parser.isSet(variants)) {
        const Result<int> k = WholeNumber(parser.value(variants), u"--variants"_s, kMinVariants, kMaxVariants);
        if (!k.ok())
            return R::Refused(k.why());
        request.variants = k.value();
    }
    return request;
}

// The category the variants' categories go under: what was asked, so that
// two quizzes imported into one course keep apart.
QString QuizCategory(const SheetRequest& r)
{
    // %2 stands twice in the text, and one arg fills both places. The range of codes is that of
    // the first kind alone, even when several are asked for, so `kinds` must not be empty. The
    // last three go in with a single call, so nothing in one of them can be taken for a place
    // marker.
    return Words::tr("Lunaqir seed %1: %2 × %2 pixels, %3 to %4 codes, %5, %6, %7 neighbours")
        .arg(r.seed)
        .arg(r.size)
        .arg(r.Length(r.kinds.front()).low)
        .arg(r.Length(r.kinds.front()).high)
        .arg(ExerciseRuleKey(r.rule), TravelKey(r.travel), ConnectivityKey(r.connectivity));
}

// Works on a copy, because the request for more exercises differs from what the user asked:
// `asked` goes to SheetExercises, while the category's name and the summary keep to
// `request.sheet`.
int Run(const QuizRequest& request, QTextStream& out, QTextStream& err)
{
    SheetRequest asked = request.sheet;
    if (request.variants > 1) {
        // Question q's kind for each of its variants: kinds are taken in
        // turn through the questions, and again through each round of
        // variants; the first round is the quiz without variants.
        std::vector<ExerciseKind> kinds;
        kinds.reserve(std::size_t(asked.count));
        // With kinds A and B, 3 questions and 2 variants, this gives A, B, A, and the 6 exercises
        // come out as A, B, A, A, B, A. Question 1 has places 1 and 4, both A. Taking turns
        // through just A and B would put B in place 4 and mix two kinds in one question.
        for (int q = 0; q < asked.count; ++q)
            kinds.push_back(request.sheet.kinds[std::size_t(q) % request.sheet.kinds.size()]);
        asked.kinds = kinds;
        // One exercise for each variant of each question: 5 questions with 10 variants ask for 50.
        asked.count *= request.variants;
    }
    const Result<std::vector<Exercise>> chosen = SheetExercises(asked);
    if (!chosen.ok()) {
        err << ProgramName() << ": " << chosen.why() << '\n';
        return kBadUsage;
    }
    const std::vector<Exercise>& exercises = chosen.value();
    // Gets the exercises as one flat list, round after round, with the number of variants to
    // divide it by. The category is named from the request as asked, before the kinds and the
    // count were stretched.
    const Result<QByteArray> quiz = MoodleQuiz(exercises, request.variants, QuizCategory(request.sheet));
    if (!quiz.ok()) { // the draw kind: the options were right, the kind cannot be asked this way
        err << ProgramName() << ": " << quiz.why() << '\n';
        return kBadUsage;
    }
    if (!Save({{request.output, quiz.value()}}, err))
        return kBadUsage;
    // The count is the one asked for, not the stretched one: 50 exercises are reported as 5
    // questions of 10 variants each.
    if (!IsStandardOutput(request.output))
        out << (request.variants > 1 ? Words::tr("%1: %2 questions of %3 variants each, from seed %4")
                                           .arg(Shown(request.output, kShownPathLength))
                                           .arg(request.sheet.count)
                                           .arg(request.variants)
                                           .arg(request.sheet.seed)
                                     : Words::tr("%1: %2 questions from seed %3")
                                           .arg(Shown(request.output, kShownPathLength))
                                           .arg(request.sheet.count)
                                           .arg(request.sheet.seed))
            << '\n';
    return kDone;
}

} // namespace

int RunWorksheet(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    // The lambda carries the two streams along and picks, by the type of its request, the Run that
    // writes worksheets from the two in this file.
    return RunRequest(ReadWorksheetRequest(arguments), kWorksheetUsage, kWorksheetHelp, out, err,
                      [&](const WorksheetRequest& request) { return Run(request, out, err); });
}

int RunQuiz(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    return RunRequest(ReadQuizRequest(arguments), kQuizUsage, kQuizHelp, out, err,
                      [&](const QuizRequest& request) { return Run(request, out, err); });
}

} // namespace lunaqir
