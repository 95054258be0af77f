/*
 * Carries out three commands: printing an exercise, marking an answer to one, and drawing a chain
 * code as a picture. Each has a reader that turns the arguments into a request or a refusal, and a
 * Run overload that does the work and gives the exit status; RunRequest joins the two with the
 * command's usage and help. An id is enough to make an exercise anew, so printing and marking meet
 * in the same one. Drawing goes from codes to pixels, and its reader settles place and size before
 * a pixel is drawn.
 */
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
#include "platform/canvas.h"
#include "platform/save_file.h"
#include "platform/words.h"
#include "trace/boundary_tracer.h"
#include "trace/chain_code.h"

#include <QCommandLineParser>
#include <QFile>
#include <QJsonDocument>
#include <QTextStream>

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>

namespace lunaqir {

namespace {

const QString kExerciseHelp = QStringLiteral("lunaqir exercise --help");
const QString kCheckHelp = QStringLiteral("lunaqir check --help");
const QString kDrawHelp = QStringLiteral("lunaqir draw --help");
constexpr qint64 kMaxDrawnSide = 16384;

// Which ids are read: said the same way in each command's help.
QString IdForms()
{
    return Words::tr("Ids are read as printed, like C7-12, S16MR-40 or C10E-12-V2, in capital or small letters; an id "
                     "without a version is of version 1 and may have -V1 after it; nothing else is taken: no spaces, "
                     "no leading zeros.");
}

// An id, or an exercise file as `lunaqir exercise --json` writes it.
Result<Exercise> NamedExercise(const QString& name)
{
    using R = Result<Exercise>;
    // The id is tried first, so a file whose name reads as an id is reached only by a path, such
    // as ./C7-12. When the id is refused its reason is kept, for the case that no such file exists
    // either.
    const Result<ExerciseChoice> choice = ReadExerciseId(name);
    if (choice.ok())
        return MakeExercise(choice.value());
    const QString shown = Shown(name);
    auto unread = [&](const QString& why) { return R::Refused(Words::tr("%1 cannot be read: %2").arg(shown, why)); };
    // Opened without waiting, as pictures are: a pipe would block for ever.
    const int fd = open(QFile::encodeName(name).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Saved at once, since later calls may change errno.
        const int why = errno;
        // With no file of that name, the text was most likely meant as an id, and the id's reason
        // says more than "no such file": `lunaqir check C7-x 0` is told what is wrong with the id.
        if (why == ENOENT || why == ENOTDIR || why == ENAMETOOLONG || name.isEmpty())
            return R::Refused(choice.why());
        // ENXIO is what opening a socket gives; it gets the same words as the test for an ordinary
        // file below.
        return unread(why == ENXIO ? Words::tr("it is not an ordinary file") : qt_error_string(why));
    }
    QFile file;
    // From here the QFile owns the descriptor, so each return below closes it.
    file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    struct stat info {};
    // Asked of the descriptor, not of the name, so what is tested is the very file that is then
    // read. Without the test for an ordinary file, a device such as /dev/zero, which reports size
    // 0, would pass the size limit and be read without end.
    if (fstat(fd, &info) != 0)
        return unread(qt_error_string(errno));
    if (S_ISDIR(info.st_mode))
        return unread(Words::tr("it is a folder"));
    if (!S_ISREG(info.st_mode))
        return unread(Words::tr("it is not an ordinary file"));
    // Bounds what readAll takes into memory below. Shifting by 20 turns bytes into the megabytes
    // of the message.
    if (info.st_size > kMaxExerciseFileBytes)
        return unread(Words::tr("it is over %1 MB, more than any exercise").arg(kMaxExerciseFileBytes >> 20));
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // Broken JSON gives a null document, and an array at the top is no object; this one test turns
    // both away.
    if (!document.isObject())
        return R::Refused(Words::tr("%1 is not an exercise file: it holds no JSON object").arg(shown));
    Result<Exercise> exercise = ReadExercise(document.object());
    if (!exercise.ok())
        return R::Refused(Words::tr("%1 is not an exercise file: %2").arg(shown, exercise.why()));
    return exercise;
}

struct ExerciseRequest {
    // Left empty on a request that is to be carried out.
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
                                  Words::tr("Print one JSON object with the keys id, kind, rule, direction, "
                                            "connectivity, question, shape, start and given; lunaqir check reads "
                                            "it back."));
    const QCommandLineOption answer(QStringLiteral("answer"), Words::tr("Also print the answer."));
    const QCommandLineOption picture(QStringList{QStringLiteral("o"), QStringLiteral("output")},
                                     Words::tr("Also write the exercise as a PNG picture, the start marked."),
                                     QStringLiteral("PICTURE"));
    parser.addOptions({json, answer, picture});
    parser.addPositionalArgument(QStringLiteral("exercise"), Words::tr("Print an exercise."),
                                 QStringLiteral("exercise"));
    parser.addPositionalArgument(QStringLiteral("ID"),
                                 Words::tr("The id of an exercise to show again.") + u' ' + IdForms(),
                                 QStringLiteral("[ID]"));
    const Result<CommandLine> line = ParseCommand(parser, arguments, 1);
    if (auto answered = AnsweredAlready<ExerciseRequest>(line))
        return *answered;
    const QStringList& positional = line.value().positional;
    ExerciseRequest request;
    request.json = parser.isSet(json);
    request.answer = parser.isSet(answer);
    request.picture = parser.value(picture);
    // An empty name is how Run knows that no picture is wanted, so `-o ""` must be caught here or
    // it would be ignored without a word.
    if (parser.isSet(picture) && request.picture.isEmpty())
        return R::Refused(Words::tr("%1 needs a file name").arg(QStringLiteral("-o")));
    // The exercise is printed there too; the picture would run into it.
    if (IsStandardOutput(request.picture))
        return R::Refused(Words::tr("-o names standard output, where the exercise is printed; give a file"));
    // An id settles kind, seed and the rest, so an option that chooses them is refused, not
    // overridden: `lunaqir exercise C7-12 --seed 5` would name two exercises.
    if (positional.size() == 1) {
        if (const std::optional<QString> set = options.FirstSet(parser))
            return R::Refused(Words::tr("an id names the whole exercise: give it without --%1").arg(*set));
        const Result<ExerciseChoice> read = ReadExerciseId(positional[0]);
        if (!read.ok())
            return R::Refused(read.why());
        request.choice = read.value();
        return request;
    }
    const Result<SheetRequest> asked = options.Read(parser);
    if (!asked.ok())
        return R::Refused(asked.why());
    const Result<std::vector<Exercise>> chosen = ChooseExercises(asked.value());
    if (!chosen.ok())
        return R::Refused(chosen.why());
    // Only the choice is kept, read back from the id of the first exercise chosen, so both ways of
    // asking lead Run through the same MakeExercise. Taking front() and value() unchecked relies
    // on a successful choice holding at least one exercise whose id reads back.
    request.choice = ReadExerciseId(chosen.value().front().id).value();
    return request;
}

int Run(const ExerciseRequest& request, QTextStream& out, QTextStream& err)
{
    const Exercise exercise = MakeExercise(request.choice);
    if (!request.picture.isEmpty()) {
        // The picture is written before the exercise is printed, so a failure leaves the output
        // empty. A PNG that cannot be made is folded into the same result as a file that cannot be
        // saved, and one test handles both.
        const Result<QByteArray> png = PngBytes(ExercisePicture(exercise));
        const Result<> saved = png.ok() ? SaveFiles({{request.picture, png.value()}}) : Result<>::Refused(png.why());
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
    parser.addPositionalArgument(QStringLiteral("EXERCISE"),
                                 Words::tr("An exercise id, or an exercise file.") + u' ' + IdForms(),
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
    // Neither the exercise nor the answer is looked at yet: Run finds the one and marks the other,
    // as it has the input stream at hand.
    return CheckRequest{{}, positional[0], positional[1], parser.isSet(json)};
}

int Run(const CheckRequest& request, QTextStream& in, QTextStream& out, QTextStream& err)
{
    // An exercise that cannot be found is bad usage, so the usage lines follow; an answer that
    // cannot be marked, below, gets its reason alone.
    const Result<Exercise> exercise = NamedExercise(request.exercise);
    if (!exercise.ok())
        return UsageError(err, exercise.why(), kCheckUsage, kCheckHelp);
    // One character more than is read tells an over-long answer.
    const QString answer = request.answer == u"-" ? in.read(kMaxAnswerLength + 1) : request.answer;
    // A wrong answer is a verdict and ends in kNotCorrect; an answer that cannot be marked, such
    // as an empty one, is a refusal and ends in kBadUsage.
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

// By the time Run gets one, the start is set on the chain, the size leaves at least a pixel of
// margin on each side, and `fill` goes with a code that closes.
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
    if (parser.value(picture).isEmpty())
        return R::Refused(Words::tr("%1 needs a file name").arg(QStringLiteral("-o")));
    if (positional[0].trimmed().isEmpty())
        return R::Refused(Words::tr("the code is empty"));
    const Result<ChainCode> read = ChainCode::Read(positional[0]);
    if (!read.ok())
        return R::Refused(read.why());
    DrawRequest request;
    request.chain = read.value();
    request.fill = parser.isSet(fill);
    request.picture = parser.value(picture);
    // In 64 bits: a start near the ends of int would overflow the bounds.
    const QRect bounds = request.chain.Bounds();
    // Puts the leftmost and topmost pixels of the path at 1, which leaves column and row 0 as
    // margin: bounds with left -3 and top 0 give a start of (4, 1). `bounds` is taken before the
    // start is set, and x and y are the shift to apply to it.
    qint64 x = 1 - qint64(bounds.left()), y = 1 - qint64(bounds.top());
    if (parser.isSet(start)) {
        const QStringList xy = parser.value(start).split(u',');
        bool okX = false, okY = false;
        // With more or fewer than two parts both flags stay false, and the refusal below covers
        // that too. "2, 3" passes, as each part is trimmed.
        if (xy.size() == 2) {
            x = xy[0].trimmed().toLongLong(&okX);
            y = xy[1].trimmed().toLongLong(&okY);
        }
        if (!okX || !okY || std::abs(x) > kMaxDrawnSide || std::abs(y) > kMaxDrawnSide)
            return R::Refused(Words::tr("--start is X,Y, two whole numbers up to %1, not \"%2\"")
                                  .arg(kMaxDrawnSide)
                                  .arg(Shown(parser.value(start))));
        // The margin must hold for a given start as well: with bounds reaching left to -3, a start
        // at column 2 would put the path at column -1, while column 4 puts it at 1 and passes.
        // Without --start this holds by the way x and y were derived.
        if (x + bounds.left() < 1 || y + bounds.top() < 1)
            return R::Refused(Words::tr("from (%1, %2) the code reaches (%3, %4), past the margin of one pixel at the "
                                        "picture's left or top")
                                  .arg(x)
                                  .arg(y)
                                  .arg(x + bounds.left())
                                  .arg(y + bounds.top()));
    }
    // No more pixels than a picture read may have, nor a side over 16384.
    const qint64 width = x + bounds.right() + 2, height = y + bounds.bottom() + 2;
    // x + right is the last column drawn, counted from 0; one more makes it a count and another
    // adds the margin. With x 1 and right 2 the path ends in column 3 and the picture is 5 wide.
    // The sides are tested first, so the product is formed from numbers no larger than 16384 and
    // fits 64 bits.
    if (width > kMaxDrawnSide || height > kMaxDrawnSide || width * height > kMaxDrawingPixels)
        return R::Refused(Words::tr("the picture would be %1 × %2 pixels; drawings are at most %3 pixels a side and %4 "
                                    "megapixels")
                              .arg(width)
                              .arg(height)
                              .arg(kMaxDrawnSide)
                              .arg(kMaxDrawingPixels / 1000000));
    const QPoint at{int(x), int(y)};
    const QRect placed = bounds.translated(at);
    // Setting the start places the chain, so it must come before Points() is asked for the end
    // that the message names. `placed` is the same shift applied to the bounds taken earlier.
    request.chain.start = at;
    const QPoint end = request.chain.Points().back();
    // A path that does not close encloses no definite area, so --fill is refused here; without
    // --fill such a code is drawn, with a notice from Run.
    if (request.fill && !request.chain.Closes())
        return R::Refused(Words::tr("--fill needs a code that closes; this one ends at (%1, %2), not at its start (%3, "
                                    "%4)")
                              .arg(end.x())
                              .arg(end.y())
                              .arg(at.x())
                              .arg(at.y()));
    // The same numbers as width and height above, since QRect::right() is the last column inside
    // the rectangle.
    request.size = QSize(placed.right() + 2, placed.bottom() + 2);
    return request;
}

int Run(const DrawRequest& request, QTextStream& out, QTextStream& err)
{
    const ChainCode& chain = request.chain;
    const Shape shape = chain.Drawn(request.size, request.fill);
    // The file is written first, so the notices below are about a picture that exists. They do not
    // change the status: a code that does not close still ends in kDone.
    const Result<QByteArray> png = PngBytes(shape.Image());
    const Result<> saved = png.ok() ? SaveFiles({{request.picture, png.value()}}) : Result<>::Refused(png.why());
    if (!saved.ok()) {
        err << ProgramName() << ": " << saved.why() << '\n';
        return kBadUsage;
    }
    const QPoint at = chain.start, end = chain.Points().back();
    // At most one notice comes from this pair: whether a pixel is passed twice is asked only of a
    // code that closes. The one from WalkedTheOtherWay is separate and may follow either.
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
    // With the PNG itself on standard output, a line of text would run into its bytes, so the
    // summary is left out.
    if (!IsStandardOutput(request.picture))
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
    // The arguments are read in full before RunRequest is entered; the lambda's parameter type
    // picks the Run overload.
    return RunRequest(ReadExerciseRequest(arguments), kExerciseUsage, kExerciseHelp, out, err,
                      [&](const ExerciseRequest& request) { return Run(request, out, err); });
}

int RunCheck(const QStringList& arguments, QTextStream& in, QTextStream& out, QTextStream& err)
{
    // This command alone hands on the input stream, for an answer given as "-".
    return RunRequest(ReadCheckRequest(arguments), kCheckUsage, kCheckHelp, out, err,
                      [&](const CheckRequest& request) { return Run(request, in, out, err); });
}

int RunDraw(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    return RunRequest(ReadDrawRequest(arguments), kDrawUsage, kDrawHelp, out, err,
                      [&](const DrawRequest& request) { return Run(request, out, err); });
}

} // namespace lunaqir
