#include "cli/exercise_command.h"

#include "cli/exercise_options.h"
#include "cli/exit_status.h"
#include "cli/usage.h"
#include "exercise/exercise.h"
#include "exercise/file.h"
#include "exercise/grid.h"
#include "exercise/id.h"
#include "exercise/marking.h"
#include "exercise/question.h"
#include "exercise/shape.h"
#include "platform/save_file.h"
#include "platform/words.h"
#include "trace/boundary_tracer.h"
#include "trace/chain_code.h"

#include <QCommandLineParser>
#include <QFile>
#include <QJsonDocument>
#include <QTextStream>

namespace lunaqir {

namespace {

const QString kExerciseHelp = QStringLiteral("lunaqir exercise --help");
const QString kCheckHelp = QStringLiteral("lunaqir check --help");
const QString kDrawHelp = QStringLiteral("lunaqir draw --help");

// An id, or an exercise file as `lunaqir exercise --json` writes it.
Result<Exercise> NamedExercise(const QString& name)
{
    const Result<ExerciseChoice> choice = ReadExerciseId(name);
    if (choice.ok())
        return MakeExercise(choice.value());
    QFile file(name);
    if (!file.exists())
        return Result<Exercise>::Refused(choice.why());
    if (!file.open(QIODevice::ReadOnly))
        return Result<Exercise>::Refused(Words::tr("%1 cannot be read: %2").arg(name, file.errorString()));
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.read(1 << 22), &error);
    if (!document.isObject())
        return Result<Exercise>::Refused(Words::tr("%1 is not an exercise file: it holds no JSON object").arg(name));
    Result<Exercise> exercise = ReadExercise(document.object());
    if (!exercise.ok())
        return Result<Exercise>::Refused(Words::tr("%1 is not an exercise file: %2").arg(name, exercise.why()));
    return exercise;
}

struct ExerciseRequest {
    QString info;
    ExerciseChoice choice;
    bool json = false, answer = false;
    QString picture; // empty: none
};

Result<ExerciseRequest> ReadExerciseRequest(const QStringList& arguments)
{
    using R = Result<ExerciseRequest>;
    CommandParser parser(
        Words::tr("Prints an exercise on one outline: its id, the shape with the start pixel S, the question and, "
                  "for the kinds that give one, the code. The same id gives the same exercise on every machine.\n"
                  "\n"
                  "Exit status: 0 printed; 2 bad usage.\n"
                  "\n"
                  "Examples:\n"
                  "  lunaqir exercise --kind difference --seed 12\n"
                  "  lunaqir exercise C7-12 --answer"));
    const ExerciseOptions options(false);
    options.AddTo(parser);
    const QCommandLineOption json(QStringLiteral("json"),
                                  Words::tr("Print one JSON object with the keys id, kind, rule, direction, question, "
                                            "shape, start and given; lunaqir check reads it back."));
    const QCommandLineOption answer(QStringLiteral("answer"), Words::tr("Also print the answer."));
    const QCommandLineOption picture(QStringList{QStringLiteral("o"), QStringLiteral("output")},
                                     Words::tr("Also write the exercise as a PNG picture, the start marked."),
                                     QStringLiteral("PICTURE"));
    parser.addOptions({json, answer, picture});
    parser.addPositionalArgument(QStringLiteral("exercise"), Words::tr("Print an exercise."),
                                 QStringLiteral("exercise"));
    parser.addPositionalArgument(QStringLiteral("ID"), Words::tr("The id of an exercise to show again."),
                                 QStringLiteral("[ID]"));
    const Result<CommandLine> line = ParseCommand(parser, arguments, 1);
    if (auto answered = AnsweredAlready<ExerciseRequest>(line))
        return *answered;
    const QStringList& positional = line.value().positional;
    ExerciseRequest request;
    request.json = parser.isSet(json);
    request.answer = parser.isSet(answer);
    request.picture = parser.value(picture);
    if (positional.size() == 1) {
        if (const std::optional<QString> set = options.FirstSet(parser))
            return R::Refused(Words::tr("an id names the whole exercise: give it without --%1").arg(*set));
        const Result<ExerciseChoice> read = ReadExerciseId(positional[0]);
        if (!read.ok())
            return R::Refused(read.why());
        request.choice = read.value();
        return request;
    }
    const Result<SheetRequest> chosen = options.Read(parser);
    if (!chosen.ok())
        return R::Refused(chosen.why());
    request.choice = ChoiceOf(chosen.value(), 0);
    return request;
}

int Run(const ExerciseRequest& request, QTextStream& out, QTextStream& err)
{
    const Exercise exercise = MakeExercise(request.choice);
    if (!request.picture.isEmpty()) {
        const Result<> saved = SavePng(ExercisePicture(exercise), request.picture);
        if (!saved.ok()) {
            err << ProgramName() << ": " << saved.why() << '\n';
            return kBadUsage;
        }
    }
    if (request.json)
        out << QJsonDocument(ExerciseObject(exercise, request.answer)).toJson(QJsonDocument::Compact) << '\n';
    else
        out << ExerciseText(exercise, request.answer);
    return kDone;
}

struct CheckRequest {
    QString info;
    QString exercise; // an id or a file
    QString answer; // "-": standard input
    bool json = false;
};

Result<CheckRequest> ReadCheckRequest(const QStringList& arguments)
{
    using R = Result<CheckRequest>;
    CommandParser parser(
        Words::tr("Marks an answer to an exercise, named by its id or by the file lunaqir exercise --json wrote. "
                  "Spaces, commas and line breaks in the answer are ignored; a draw answer is rows of # and .\n"
                  "\n"
                  "Exit status: 0 correct; 1 not correct; 2 bad usage: an id that names nothing, a character "
                  "that is not a code, an empty answer or one over 100000 characters.\n"
                  "\n"
                  "Examples:\n"
                  "  lunaqir check C7-12 \"0 0 6 6 4 4 2 2\"\n"
                  "  lunaqir check exercise.json - < answer.txt"));
    const QCommandLineOption json(
        QStringLiteral("json"),
        Words::tr("Print the verdict as one JSON object: correct, kind_of_mistake, position, given, expected and "
                  "explanation."));
    parser.addOption(json);
    parser.addPositionalArgument(QStringLiteral("check"), Words::tr("Mark an answer."), QStringLiteral("check"));
    parser.addPositionalArgument(QStringLiteral("EXERCISE"), Words::tr("An exercise id, or an exercise file."),
                                 QStringLiteral("ID|EXERCISE.json"));
    parser.addPositionalArgument(QStringLiteral("ANSWER"),
                                 Words::tr("The answer, or - to read it from standard input."));
    const Result<CommandLine> line = ParseCommand(parser, arguments);
    if (auto answered = AnsweredAlready<CheckRequest>(line))
        return *answered;
    const QStringList& positional = line.value().positional;
    if (positional.size() != 2)
        return R::Refused(positional.size() < 2 ? Words::tr("an exercise and an answer are needed")
                                                : Words::tr("too many arguments"));
    return CheckRequest{{}, positional[0], positional[1], parser.isSet(json)};
}

int Run(const CheckRequest& request, QTextStream& in, QTextStream& out, QTextStream& err)
{
    const Result<Exercise> exercise = NamedExercise(request.exercise);
    if (!exercise.ok())
        return UsageError(err, exercise.why(), kCheckUsage, kCheckHelp);
    // One character more than is read tells an over-long answer.
    const QString answer = request.answer == u"-" ? in.read(kMaxAnswerLength + 1) : request.answer;
    const Result<Verdict> verdict = Mark(exercise.value(), answer);
    if (!verdict.ok()) {
        // The student's, not the caller's: the command itself was understood.
        err << ProgramName() << ": " << verdict.why() << '\n';
        return kBadUsage;
    }
    const Verdict& v = verdict.value();
    if (request.json)
        out << QJsonDocument(VerdictObject(v)).toJson(QJsonDocument::Compact) << '\n';
    else
        out << v.explanation << '\n';
    return v.correct ? kCorrect : kNotCorrect;
}

struct DrawRequest {
    QString info;
    ChainCode chain; // placed at its start
    QSize size;
    bool fill = false;
    QString picture;
};

Result<DrawRequest> ReadDrawRequest(const QStringList& arguments)
{
    using R = Result<DrawRequest>;
    CommandParser parser(
        Words::tr("Draws a chain code back into its shape: a black-on-white PNG just large enough for the path and "
                  "the start, with a margin of one pixel. A code that does not close, or that passes a pixel "
                  "twice, is drawn, and said so on standard error.\n"
                  "\n"
                  "Exit status: 0 drawn; 2 bad usage, --fill with a code that does not close, or a picture that "
                  "cannot be written.\n"
                  "\n"
                  "Example:\n"
                  "  lunaqir draw 00664422 --fill -o square.png"));
    const QCommandLineOption start(QStringLiteral("start"),
                                   Words::tr("Where the start pixel lies, from the picture's top left; unless given, "
                                             "the path's top-left is at (1, 1)."),
                                   QStringLiteral("X,Y"));
    const QCommandLineOption fill(QStringLiteral("fill"), Words::tr("Fill what a closed code encloses too."));
    const QCommandLineOption picture(QStringList{QStringLiteral("o"), QStringLiteral("output")},
                                     Words::tr("The PNG file to write."), QStringLiteral("PICTURE"));
    parser.addOptions({start, fill, picture});
    parser.addPositionalArgument(QStringLiteral("draw"), Words::tr("Draw a chain code."), QStringLiteral("draw"));
    parser.addPositionalArgument(QStringLiteral("CODE"), Words::tr("The codes, digits 0 to 7."));
    const Result<CommandLine> line = ParseCommand(parser, arguments);
    if (auto answered = AnsweredAlready<DrawRequest>(line))
        return *answered;
    const QStringList& positional = line.value().positional;
    if (positional.size() != 1)
        return R::Refused(positional.isEmpty() ? Words::tr("a code is needed") : Words::tr("too many arguments"));
    if (!parser.isSet(picture))
        return R::Refused(Words::tr("-o PICTURE is needed"));
    if (positional[0].trimmed().isEmpty())
        return R::Refused(Words::tr("the code is empty"));
    const Result<ChainCode> read = ChainCode::Read(positional[0]);
    if (!read.ok())
        return R::Refused(read.why());
    DrawRequest request;
    request.chain = read.value();
    request.fill = parser.isSet(fill);
    request.picture = parser.value(picture);
    const QRect bounds = request.chain.Bounds();
    QPoint at(1 - bounds.left(), 1 - bounds.top());
    if (parser.isSet(start)) {
        const QStringList xy = parser.value(start).split(u',');
        bool okX = false, okY = false;
        if (xy.size() == 2)
            at = QPoint(xy[0].toInt(&okX), xy[1].toInt(&okY));
        if (!okX || !okY)
            return R::Refused(Words::tr("--start is X,Y, two whole numbers, not \"%1\"").arg(parser.value(start)));
        const QRect placed = bounds.translated(at);
        if (placed.left() < 1 || placed.top() < 1)
            return R::Refused(Words::tr("from (%1, %2) the code reaches (%3, %4), past the margin of one pixel at the "
                                        "picture's left or top")
                                  .arg(at.x())
                                  .arg(at.y())
                                  .arg(placed.left())
                                  .arg(placed.top()));
    }
    const QRect placed = bounds.translated(at);
    constexpr int kMaxSide = 16384;
    if (placed.right() + 2 > kMaxSide || placed.bottom() + 2 > kMaxSide)
        return R::Refused(Words::tr("the picture would be over %1 pixels a side").arg(kMaxSide));
    request.chain.start = at;
    const QPoint end = request.chain.Points().back();
    if (request.fill && !request.chain.Closes())
        return R::Refused(Words::tr("--fill needs a code that closes; this one ends at (%1, %2), not at its start (%3, "
                                    "%4)")
                              .arg(end.x())
                              .arg(end.y())
                              .arg(at.x())
                              .arg(at.y()));
    request.size = QSize(placed.right() + 2, placed.bottom() + 2);
    return request;
}

int Run(const DrawRequest& request, QTextStream& out, QTextStream& err)
{
    const ChainCode& chain = request.chain;
    const Shape shape = chain.Drawn(request.size, request.fill);
    const Result<> saved = SavePng(shape.Image(), request.picture);
    if (!saved.ok()) {
        err << ProgramName() << ": " << saved.why() << '\n';
        return kBadUsage;
    }
    const QPoint at = chain.start, end = chain.Points().back();
    if (!chain.Closes())
        err << ProgramName() << ": "
            << Words::tr("the code does not close: it ends at (%1, %2), not at its start (%3, %4); it is drawn as it "
                         "goes.")
                   .arg(end.x())
                   .arg(end.y())
                   .arg(at.x())
                   .arg(at.y())
            << '\n';
    else if (const std::optional<QPoint> twice = chain.PassedTwice())
        err << ProgramName() << ": "
            << Words::tr("the code passes (%1, %2) more than once; it is drawn as it goes.")
                   .arg(twice->x())
                   .arg(twice->y())
            << '\n';
    if (const std::optional<QString> otherWay = WalkedTheOtherWay(chain, request.size))
        err << ProgramName() << ": " << *otherWay << '\n';
    out << Words::tr("%1: %2 × %3 pixels, the start at (%4, %5)")
               .arg(request.picture)
               .arg(request.size.width())
               .arg(request.size.height())
               .arg(at.x())
               .arg(at.y())
        << '\n';
    return kDone;
}

} // namespace

int RunExercise(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    return RunRequest(ReadExerciseRequest(arguments), kExerciseUsage, kExerciseHelp, out, err,
                      [&](const ExerciseRequest& request) { return Run(request, out, err); });
}

int RunCheck(const QStringList& arguments, QTextStream& in, QTextStream& out, QTextStream& err)
{
    return RunRequest(ReadCheckRequest(arguments), kCheckUsage, kCheckHelp, out, err,
                      [&](const CheckRequest& request) { return Run(request, in, out, err); });
}

int RunDraw(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    return RunRequest(ReadDrawRequest(arguments), kDrawUsage, kDrawHelp, out, err,
                      [&](const DrawRequest& request) { return Run(request, out, err); });
}

} // namespace lunaqir
