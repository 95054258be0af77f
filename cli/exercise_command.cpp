#include "cli/exercise_command.h"

#include "cli/exit_status.h"
#include "cli/usage.h"
#include "exercise/exercise.h"
#include "exercise/file.h"
#include "exercise/grid.h"
#include "exercise/id.h"
#include "exercise/question.h"
#include "exercise/marking.h"
#include "exercise/shape.h"
#include "platform/save_file.h"
#include "platform/words.h"
#include "trace/chain_code.h"

#include <QCommandLineParser>
#include <QFile>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTextStream>

namespace lunaqir {

namespace {

const QString kExerciseHelp = QStringLiteral("lunaqir exercise --help");
const QString kCheckHelp = QStringLiteral("lunaqir check --help");
const QString kDrawHelp = QStringLiteral("lunaqir draw --help");

Result<int> Number(const QString& text, const QString& option, int low, int high)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < low || value > high)
        return Result<int>::Refused(
            Words::tr("%1 is a whole number from %2 to %3, not \"%4\"").arg(option).arg(low).arg(high).arg(text));
    return value;
}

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

} // namespace

int RunExercise(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const QString& usage = kExerciseUsage;
    QCommandLineParser parser;
    parser.setApplicationDescription(
        Words::tr("Prints an exercise on one outline: its id, the shape with the start pixel S, the question and, "
                  "for the kinds that give one, the code. The same id gives the same exercise on every machine.\n"
                  "\n"
                  "Exit status: 0 printed; 2 bad usage.\n"
                  "\n"
                  "Examples:\n"
                  "  lunaqir exercise --kind difference --seed 12\n"
                  "  lunaqir exercise C7-12 --answer"));
    AddCommonOptions(parser);
    const QCommandLineOption kind(QStringLiteral("kind"),
                                  Words::tr("code (the default), difference, shape-number, normalise or draw."),
                                  QStringLiteral("K"), QStringLiteral("code"));
    const QCommandLineOption seed(QStringLiteral("seed"), Words::tr("0 to 99999; a random one unless given."),
                                  QStringLiteral("N"));
    const QCommandLineOption size(QStringLiteral("size"),
                                  Words::tr("Pixels a side, the margin included: 6 to 24; 10 unless given."),
                                  QStringLiteral("S"), QStringLiteral("10"));
    const QCommandLineOption rule(
        QStringLiteral("rule"),
        Words::tr("first-return (the window's rule, the default) or textbook (Moore-neighbour tracing)."),
        QStringLiteral("R"), QStringLiteral("first-return"));
    const QCommandLineOption direction(
        QStringLiteral("direction"),
        Words::tr("tracer (as the tracer walks, the default) or reverse (the same outline the other way)."),
        QStringLiteral("D"), QStringLiteral("tracer"));
    const QCommandLineOption json(QStringLiteral("json"),
                                  Words::tr("Print one JSON object with the keys id, kind, rule, direction, question, "
                                            "shape, start and given; lunaqir check reads it back."));
    const QCommandLineOption answer(QStringLiteral("answer"), Words::tr("Also print the answer."));
    const QCommandLineOption picture(QStringList{QStringLiteral("o"), QStringLiteral("output")},
                                     Words::tr("Also write the exercise as a PNG picture, the start marked."),
                                     QStringLiteral("PICTURE"));
    parser.addOptions({kind, seed, size, rule, direction, json, answer, picture});
    parser.addPositionalArgument(QStringLiteral("exercise"), Words::tr("Print an exercise."),
                                 QStringLiteral("exercise"));
    parser.addPositionalArgument(QStringLiteral("ID"), Words::tr("The id of an exercise to show again."),
                                 QStringLiteral("[ID]"));
    if (!parser.parse(arguments))
        return UsageError(err, parser.errorText(), usage, kExerciseHelp);
    if (const std::optional<QString> info = InfoAsked(parser)) {
        out << *info;
        return kTraced;
    }
    const QStringList positional = parser.positionalArguments().mid(1);
    if (positional.size() > 1)
        return UsageError(err, Words::tr("too many arguments"), usage, kExerciseHelp);
    ExerciseChoice choice;
    if (positional.size() == 1) {
        for (const QCommandLineOption& o : {kind, seed, size, rule, direction})
            if (parser.isSet(o))
                return UsageError(err,
                                  Words::tr("an id names the whole exercise: give it without --%1").arg(o.names()[0]),
                                  usage, kExerciseHelp);
        const Result<ExerciseChoice> read = ReadExerciseId(positional[0]);
        if (!read.ok())
            return UsageError(err, read.why(), usage, kExerciseHelp);
        choice = read.value();
    } else {
        const std::optional<ExerciseKind> k = KindFromKey(parser.value(kind));
        if (!k)
            return UsageError(err,
                              Words::tr("--kind is code, difference, shape-number, normalise or draw, not \"%1\"")
                                  .arg(parser.value(kind)),
                              usage, kExerciseHelp);
        const std::optional<TraceRule> r = ExerciseRuleFromKey(parser.value(rule));
        if (!r)
            return UsageError(err, Words::tr("--rule is first-return or textbook, not \"%1\"").arg(parser.value(rule)),
                              usage, kExerciseHelp);
        const std::optional<Travel> d = TravelFromKey(parser.value(direction));
        if (!d)
            return UsageError(err,
                              Words::tr("--direction is tracer or reverse, not \"%1\"").arg(parser.value(direction)),
                              usage, kExerciseHelp);
        const Result<int> s = Number(parser.value(size), QStringLiteral("--size"), kMinExerciseSize, kMaxExerciseSize);
        if (!s.ok())
            return UsageError(err, s.why(), usage, kExerciseHelp);
        Result<int> n = parser.isSet(seed)
                            ? Number(parser.value(seed), QStringLiteral("--seed"), 0, kMaxExerciseSeed)
                            : Result<int>(int(QRandomGenerator::global()->bounded(kMaxExerciseSeed + 1)));
        if (!n.ok())
            return UsageError(err, n.why(), usage, kExerciseHelp);
        choice = {*k, s.value(), *r, *d, n.value(), kGeneratorVersion};
    }
    const Exercise exercise = MakeExercise(choice);
    if (parser.isSet(picture)) {
        const Result<> saved = SavePng(ExercisePicture(exercise), parser.value(picture));
        if (!saved.ok()) {
            err << ProgramName() << ": " << saved.why() << '\n';
            return kBadUsage;
        }
    }
    if (parser.isSet(json))
        out << QJsonDocument(ExerciseObject(exercise, parser.isSet(answer))).toJson(QJsonDocument::Compact) << '\n';
    else
        out << ExerciseText(exercise, parser.isSet(answer));
    return kTraced;
}

int RunCheck(const QStringList& arguments, QTextStream& in, QTextStream& out, QTextStream& err)
{
    const QString& usage = kCheckUsage;
    QCommandLineParser parser;
    parser.setApplicationDescription(
        Words::tr("Marks an answer to an exercise, named by its id or by the file lunaqir exercise --json wrote. "
                  "Spaces, commas and line breaks in the answer are ignored; a draw answer is rows of # and .\n"
                  "\n"
                  "Exit status: 0 correct; 1 not correct; 2 bad usage: an id that names nothing, a character "
                  "that is not a code, an empty answer or one over 100000 characters.\n"
                  "\n"
                  "Examples:\n"
                  "  lunaqir check C7-12 \"0 0 6 6 4 4 2 2\"\n"
                  "  lunaqir check exercise.json - < answer.txt"));
    AddCommonOptions(parser);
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
    if (!parser.parse(arguments))
        return UsageError(err, parser.errorText(), usage, kCheckHelp);
    if (const std::optional<QString> info = InfoAsked(parser)) {
        out << *info;
        return kTraced;
    }
    const QStringList positional = parser.positionalArguments().mid(1);
    if (positional.size() != 2)
        return UsageError(err,
                          positional.size() < 2 ? Words::tr("an exercise and an answer are needed")
                                                : Words::tr("too many arguments"),
                          usage, kCheckHelp);
    const Result<Exercise> exercise = NamedExercise(positional[0]);
    if (!exercise.ok())
        return UsageError(err, exercise.why(), usage, kCheckHelp);
    // One character more than is read tells an over-long answer.
    const QString answer = positional[1] == u"-" ? in.read(kMaxAnswerLength + 1) : positional[1];
    const Result<Verdict> verdict = Mark(exercise.value(), answer);
    if (!verdict.ok())
        return UsageError(err, verdict.why(), usage, kCheckHelp);
    const Verdict& v = verdict.value();
    if (parser.isSet(json))
        out << QJsonDocument(VerdictObject(v)).toJson(QJsonDocument::Compact) << '\n';
    else
        out << v.explanation << '\n';
    return v.correct ? kCorrect : kNotCorrect;
}

int RunDraw(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const QString& usage = kDrawUsage;
    QCommandLineParser parser;
    parser.setApplicationDescription(
        Words::tr("Draws a chain code back into its shape: a black-on-white PNG just large enough for the path and "
                  "the start, with a margin of one pixel. A code that does not close, or that passes a pixel "
                  "twice, is drawn, and said so on standard error.\n"
                  "\n"
                  "Exit status: 0 drawn; 2 bad usage, --fill with a code that does not close, or a picture that "
                  "cannot be written.\n"
                  "\n"
                  "Example:\n"
                  "  lunaqir draw 00664422 --fill -o square.png"));
    AddCommonOptions(parser);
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
    if (!parser.parse(arguments))
        return UsageError(err, parser.errorText(), usage, kDrawHelp);
    if (const std::optional<QString> info = InfoAsked(parser)) {
        out << *info;
        return kTraced;
    }
    const QStringList positional = parser.positionalArguments().mid(1);
    if (positional.size() != 1)
        return UsageError(err, positional.isEmpty() ? Words::tr("a code is needed") : Words::tr("too many arguments"),
                          usage, kDrawHelp);
    if (!parser.isSet(picture))
        return UsageError(err, Words::tr("-o PICTURE is needed"), usage, kDrawHelp);
    if (positional[0].trimmed().isEmpty())
        return UsageError(err, Words::tr("the code is empty"), usage, kDrawHelp);
    const Result<ChainCode> read = ChainCode::Read(positional[0]);
    if (!read.ok())
        return UsageError(err, read.why(), usage, kDrawHelp);
    const ChainCode& relative = read.value();
    const QRect bounds = relative.Bounds();
    QPoint at(1 - bounds.left(), 1 - bounds.top());
    if (parser.isSet(start)) {
        const QStringList xy = parser.value(start).split(u',');
        bool okX = false, okY = false;
        if (xy.size() == 2)
            at = QPoint(xy[0].toInt(&okX), xy[1].toInt(&okY));
        if (!okX || !okY)
            return UsageError(err, Words::tr("--start is X,Y, two whole numbers, not \"%1\"").arg(parser.value(start)),
                              usage, kDrawHelp);
        const QRect placed = bounds.translated(at);
        if (placed.left() < 1 || placed.top() < 1)
            return UsageError(err,
                              Words::tr("from (%1, %2) the code reaches (%3, %4), past the margin of one pixel at the "
                                        "picture's left or top")
                                  .arg(at.x())
                                  .arg(at.y())
                                  .arg(placed.left())
                                  .arg(placed.top()),
                              usage, kDrawHelp);
    }
    const QRect placed = bounds.translated(at);
    constexpr int kMaxSide = 16384;
    if (placed.right() + 2 > kMaxSide || placed.bottom() + 2 > kMaxSide)
        return UsageError(err, Words::tr("the picture would be over %1 pixels a side").arg(kMaxSide), usage, kDrawHelp);
    ChainCode chain = relative;
    chain.start = at;
    const bool closed = chain.Closes();
    const QPoint end = relative.Points().back() + at;
    if (parser.isSet(fill) && !closed)
        return UsageError(err,
                          Words::tr("--fill needs a code that closes; this one ends at (%1, %2), not at its start (%3, "
                                    "%4)")
                              .arg(end.x())
                              .arg(end.y())
                              .arg(at.x())
                              .arg(at.y()),
                          usage, kDrawHelp);
    const QSize size(placed.right() + 2, placed.bottom() + 2);
    const Shape shape = chain.Drawn(size, parser.isSet(fill));
    const Result<> saved = SavePng(shape.Image(), parser.value(picture));
    if (!saved.ok()) {
        err << ProgramName() << ": " << saved.why() << '\n';
        return kBadUsage;
    }
    if (!closed)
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
    out << Words::tr("%1: %2 × %3 pixels, the start at (%4, %5)")
               .arg(parser.value(picture))
               .arg(size.width())
               .arg(size.height())
               .arg(at.x())
               .arg(at.y())
        << '\n';
    return kTraced;
}

} // namespace lunaqir
