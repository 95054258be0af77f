#include "cli/sheet_command.h"

#include "cli/exit_status.h"
#include "cli/usage.h"
#include "exercise/id.h"
#include "platform/save_file.h"
#include "page/page.h"
#include "platform/words.h"
#include "sheet/quiz.h"
#include "sheet/worksheet.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTextStream>

namespace lunaqir {

namespace {

const QString kWorksheetHelp = QStringLiteral("lunaqir worksheet --help");
const QString kQuizHelp = QStringLiteral("lunaqir quiz --help");

// The choices a worksheet and a quiz share, read into one request.
struct SheetOptions {
    QCommandLineOption kind{QStringLiteral("kind"),
                            Words::tr("code (the default), difference, shape-number, normalise or draw."),
                            QStringLiteral("K"), QStringLiteral("code")};
    QCommandLineOption count{QStringLiteral("count"), Words::tr("How many exercises: 1 to 200; 12 unless given."),
                             QStringLiteral("N"), QStringLiteral("12")};
    QCommandLineOption seed{QStringLiteral("seed"),
                            Words::tr("The first exercise's seed, 0 to 99999, the next ones counting on from it; a "
                                      "random one unless given."),
                            QStringLiteral("N")};
    QCommandLineOption size{QStringLiteral("size"),
                            Words::tr("Pixels a side, the margin included: 6 to 24; 10 unless given."),
                            QStringLiteral("S"), QStringLiteral("10")};
    QCommandLineOption rule{
        QStringLiteral("rule"),
        Words::tr("first-return (the window's rule, the default) or textbook (Moore-neighbour tracing)."),
        QStringLiteral("R"), QStringLiteral("first-return")};
    QCommandLineOption direction{
        QStringLiteral("direction"),
        Words::tr("tracer (as the tracer walks, the default) or reverse (the same outline the other way)."),
        QStringLiteral("D"), QStringLiteral("tracer")};

    void AddTo(QCommandLineParser& parser) const { parser.addOptions({kind, count, seed, size, rule, direction}); }
    Result<SheetRequest> Read(const QCommandLineParser& parser) const;
};

Result<int> Number(const QString& text, const QString& option, int low, int high)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < low || value > high)
        return Result<int>::Refused(
            Words::tr("%1 is a whole number from %2 to %3, not \"%4\"").arg(option).arg(low).arg(high).arg(text));
    return value;
}

Result<SheetRequest> SheetOptions::Read(const QCommandLineParser& parser) const
{
    using R = Result<SheetRequest>;
    SheetRequest request;
    const std::optional<ExerciseKind> k = KindFromKey(parser.value(kind));
    if (!k)
        return R::Refused(Words::tr("--kind is code, difference, shape-number, normalise or draw, not \"%1\"")
                              .arg(parser.value(kind)));
    const std::optional<TraceRule> r = ExerciseRuleFromKey(parser.value(rule));
    if (!r)
        return R::Refused(Words::tr("--rule is first-return or textbook, not \"%1\"").arg(parser.value(rule)));
    const std::optional<Travel> d = TravelFromKey(parser.value(direction));
    if (!d)
        return R::Refused(Words::tr("--direction is tracer or reverse, not \"%1\"").arg(parser.value(direction)));
    const Result<int> c = Number(parser.value(count), QStringLiteral("--count"), 1, kMaxSheetCount);
    if (!c.ok())
        return R::Refused(c.why());
    const Result<int> s = Number(parser.value(size), QStringLiteral("--size"), kMinExerciseSize, kMaxExerciseSize);
    if (!s.ok())
        return R::Refused(s.why());
    const Result<int> n = parser.isSet(seed)
                              ? Number(parser.value(seed), QStringLiteral("--seed"), 0, kMaxExerciseSeed)
                              : Result<int>(int(QRandomGenerator::global()->bounded(kMaxExerciseSeed + 1)));
    if (!n.ok())
        return R::Refused(n.why());
    request.kind = *k;
    request.rule = *r;
    request.travel = *d;
    request.count = c.value();
    request.size = s.value();
    request.seed = n.value();
    return request;
}

// Written whole or not at all: a file that was there stays as it was.
bool Save(const std::vector<std::pair<QString, QByteArray>>& files, QTextStream& err)
{
    const Result<> saved = SaveFiles(files);
    if (!saved.ok())
        err << ProgramName() << ": " << saved.why() << '\n';
    return saved.ok();
}

} // namespace

int RunWorksheet(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const QString& usage = kWorksheetUsage;
    QCommandLineParser parser;
    parser.setApplicationDescription(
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
    AddCommonOptions(parser);
    const SheetOptions options;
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
    if (!parser.parse(arguments))
        return UsageError(err, parser.errorText(), usage, kWorksheetHelp);
    if (const std::optional<QString> info = InfoAsked(parser)) {
        out << *info;
        return kTraced;
    }
    if (parser.positionalArguments().size() > 1)
        return UsageError(err, Words::tr("too many arguments"), usage, kWorksheetHelp);
    Result<SheetRequest> request = options.Read(parser);
    if (!request.ok())
        return UsageError(err, request.why(), usage, kWorksheetHelp);
    const std::optional<Paper> p = PaperFromKey(parser.value(paper));
    if (!p)
        return UsageError(err, Words::tr("--paper is a4 or letter, not \"%1\"").arg(parser.value(paper)), usage,
                          kWorksheetHelp);
    request.value().paper = *p;
    if (!parser.isSet(output))
        return UsageError(err, Words::tr("-o SHEET.pdf is needed"), usage, kWorksheetHelp);
    if (parser.isSet(answers) && parser.isSet(keyInSheet))
        return UsageError(err,
                          Words::tr("the key goes in its own file (--answers) or in the sheet (--key-in-sheet), "
                                    "not both"),
                          usage, kWorksheetHelp);
    if (parser.isSet(answers)
        && QFileInfo(parser.value(answers)).absoluteFilePath() == QFileInfo(parser.value(output)).absoluteFilePath())
        return UsageError(err, Words::tr("the answer key needs a file of its own, not the sheet's"), usage,
                          kWorksheetHelp);

    const std::vector<Exercise> exercises = SheetExercises(request.value());
    std::vector<std::pair<QString, QByteArray>> files{
        {parser.value(output), WorksheetPdf(request.value(), exercises,
                                            parser.isSet(keyInSheet) ? SheetPart::SheetAndKey : SheetPart::Sheet)}};
    if (parser.isSet(answers))
        files.emplace_back(parser.value(answers), WorksheetPdf(request.value(), exercises, SheetPart::Key));
    if (parser.isSet(html))
        files.emplace_back(parser.value(html), PracticePage(exercises).toUtf8());
    if (!Save(files, err))
        return kBadUsage;
    out << Words::tr("%1: %2 exercises from seed %3")
               .arg(parser.value(output))
               .arg(exercises.size())
               .arg(request.value().seed)
        << '\n';
    return kTraced;
}

int RunQuiz(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const QString& usage = kQuizUsage;
    QCommandLineParser parser;
    parser.setApplicationDescription(
        Words::tr("Writes exercises as a Moodle XML question file, which Moodle and other learning platforms "
                  "import: one short-answer question each, with its picture, accepting the digits alone, with a "
                  "space between each, or in groups of ten. The draw kind has no short answer.\n"
                  "\n"
                  "Exit status: 0 written; 2 bad usage, or a file that cannot be written (any file already there "
                  "is left as it was).\n"
                  "\n"
                  "Example:\n"
                  "  lunaqir quiz --kind shape-number --count 30 --seed 7 -o quiz.xml"));
    AddCommonOptions(parser);
    const SheetOptions options;
    options.AddTo(parser);
    const QCommandLineOption output(QStringList{QStringLiteral("o"), QStringLiteral("output")},
                                    Words::tr("The Moodle XML file to write."), QStringLiteral("QUIZ.xml"));
    parser.addOption(output);
    parser.addPositionalArgument(QStringLiteral("quiz"), Words::tr("Write a quiz."), QStringLiteral("quiz"));
    if (!parser.parse(arguments))
        return UsageError(err, parser.errorText(), usage, kQuizHelp);
    if (const std::optional<QString> info = InfoAsked(parser)) {
        out << *info;
        return kTraced;
    }
    if (parser.positionalArguments().size() > 1)
        return UsageError(err, Words::tr("too many arguments"), usage, kQuizHelp);
    const Result<SheetRequest> request = options.Read(parser);
    if (!request.ok())
        return UsageError(err, request.why(), usage, kQuizHelp);
    if (!parser.isSet(output))
        return UsageError(err, Words::tr("-o QUIZ.xml is needed"), usage, kQuizHelp);
    const std::vector<Exercise> exercises = SheetExercises(request.value());
    const Result<QByteArray> quiz = MoodleQuiz(exercises);
    if (!quiz.ok()) { // the draw kind: the options were right, the kind cannot be asked this way
        err << ProgramName() << ": " << quiz.why() << '\n';
        return kBadUsage;
    }
    if (!Save({{parser.value(output), quiz.value()}}, err))
        return kBadUsage;
    out << Words::tr("%1: %2 questions from seed %3")
               .arg(parser.value(output))
               .arg(exercises.size())
               .arg(request.value().seed)
        << '\n';
    return kTraced;
}

} // namespace lunaqir
