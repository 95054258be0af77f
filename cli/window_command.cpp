/*
 * Handles the command line that names no mode: it answers --help and --version, or checks the
 * arguments and reads the picture for the window. RunInfo(), PrepareWindow() and ExerciseToOpen()
 * each parse the arguments afresh with the options of AddWindowOptions(), so they agree on what is
 * valid and keep nothing between calls. PrepareWindow() comes first when a window is to open,
 * because it reports errors that ExerciseToOpen() passes over in silence.
 */
#include "cli/window_command.h"

#include "cli/exit_status.h"
#include "cli/usage.h"
#include "exercise/id.h"
#include "platform/words.h"

#include <QCommandLineParser>
#include <QTextStream>

namespace lunaqir {

namespace {

QString WindowUsage()
{
    return QStringLiteral("lunaqir [PICTURE]   or   ") + kTraceUsage;
}
const QString kWindowHelp = QStringLiteral("lunaqir --help");
const QString kExerciseOption = QStringLiteral("exercise");

// An option for the window belongs here, not in one of the callers: a parser that lacks it would
// fail on a command line the others accept.
void AddWindowOptions(QCommandLineParser& parser)
{
    AddCommonOptions(parser);
    parser.addOption(QCommandLineOption(
        kExerciseOption, Words::tr("Starts in practice with this exercise, as 'lunaqir exercise ID' prints it."),
        QStringLiteral("ID")));
}

// Broken at spaces into lines of at most 79 characters.
QString Wrapped(const QString& text)
{
    QString out, line;
    // Empty parts are skipped, so several spaces in a row become one.
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        // The 1 is the joining space: a line of 70 takes a word of 8 and is then 79 long, while a
        // word of 9 starts a new line. A word longer than 79 is not cut and stands on a line of
        // its own.
        if (!line.isEmpty() && line.size() + 1 + word.size() > 79) {
            out += line + u'\n';
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    return out + line;
}

QString WindowDescription()
{
    // Each piece fills its own places before the pieces are joined, so the numbers start again at
    // %1 in each. Only the list of formats goes through Wrapped(), as its length is not known
    // here; the other lines are broken by hand.
    return Words::tr("Teaches raster boundary tracing with Freeman chain codes.\n"
                     "\n"
                     "With no PICTURE, opens the window. With one, opens it showing the picture at\n"
                     "(10, 10), one picture pixel to a window pixel, in black and white: black where\n"
                     "a pixel is at least half opaque and its grey value is below 128.\n"
                     "%1\n"
                     "\n"
                     "  %2\n"
                     "traces one outline of the picture from the search point (X, Y) and prints its\n"
                     "chain code, with no window and no display; see 'lunaqir trace --help'.\n"
                     "\n"
                     "  %3\n"
                     "  %4\n"
                     "  %5\n"
                     "print an exercise on one outline, mark an answer to it, and draw a chain code\n"
                     "back into its shape; see 'lunaqir exercise --help' and the others.")
               .arg(Wrapped(Words::tr("Pictures it reads: %1.").arg(ReadableFormats())), kTraceUsage, kExerciseUsage,
                    kCheckUsage, kDrawUsage)
           + u'\n'
           + Words::tr("\n"
                       "  %1\n"
                       "  %2\n"
                       "write many exercises at once: a worksheet to print as a PDF file, with its\n"
                       "answer key, or a Moodle XML quiz; see 'lunaqir worksheet --help' and\n"
                       "'lunaqir quiz --help'.")
                 .arg(kWorksheetUsage, kQuizUsage)
           + u'\n'
           + Words::tr("\n"
                       "  %1\n"
                       "mark a class's answers, saved from the practice page or a spreadsheet, and\n"
                       "write a report; see 'lunaqir mark --help'.")
                 .arg(kMarkUsage);
}

} // namespace

int RunInfo(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(WindowDescription());
    AddWindowOptions(parser);
    parser.addPositionalArgument(QStringLiteral("PICTURE"), Words::tr("A picture to open the window with."),
                                 QStringLiteral("[PICTURE]"));
    // parse() and not process(), which would print and exit by itself; this way the error goes to
    // err and the status to the caller.
    if (!parser.parse(arguments))
        return UsageError(err, parser.errorText(), WindowUsage(), kWindowHelp);
    if (const std::optional<QString> info = InfoAsked(parser)) {
        out << *info;
        return 0;
    }
    // A help flag can be on the command line and yet not be asked for: in "lunaqir --exercise -h"
    // ChooseStartMode() sees -h and chooses Info, but the parser takes it as the exercise's ID.
    return UsageError(err, Words::tr("nothing to answer"), WindowUsage(), kWindowHelp);
}

// There are three outcomes: refused, when the window must not open; an empty optional, when no
// picture was named; and an optional holding a Picture, which may itself be a refusal.
WindowStart PrepareWindow(const QStringList& arguments, QTextStream& err, const QList<QByteArray>& raw)
{
    using Start = WindowStart;
    QCommandLineParser parser;
    AddWindowOptions(parser);
    if (!parser.parse(arguments)) {
        UsageError(err, parser.errorText(), WindowUsage(), kWindowHelp);
        return Start::Refused(parser.errorText());
    }
    if (parser.isSet(kExerciseOption)) {
        // The ID is read here only to be checked, before any picture is opened. The choice is
        // dropped, and ExerciseToOpen() reads it again.
        if (const Result<ExerciseChoice> choice = ReadExerciseId(parser.value(kExerciseOption)); !choice.ok()) {
            UsageError(err, choice.why(), WindowUsage(), kWindowHelp);
            return Start::Refused(choice.why());
        }
    }
    const QStringList pictures = parser.positionalArguments();
    if (pictures.size() > 1) {
        const QString why = Words::tr("the window opens one picture, and %1 were given").arg(pictures.size());
        UsageError(err, why, WindowUsage(), kWindowHelp);
        return Start::Refused(why);
    }
    if (pictures.isEmpty())
        return std::optional<Picture>();
    Picture picture = ReadPictureFile(RawName(pictures.first(), raw));
    // An unreadable picture is not bad usage: the reason is printed, and the refused Picture is
    // still handed on in a successful result. It has to be printed before the move below.
    if (!picture.ok())
        err << ProgramName() << ": " << picture.why() << '\n';
    return std::optional<Picture>(std::move(picture));
}

std::optional<ExerciseChoice> ExerciseToOpen(const QStringList& arguments)
{
    QCommandLineParser parser;
    AddWindowOptions(parser);
    // No exercise asked for and a failed parse look the same to the caller.
    if (!parser.parse(arguments) || !parser.isSet(kExerciseOption))
        return std::nullopt;
    const Result<ExerciseChoice> choice = ReadExerciseId(parser.value(kExerciseOption));
    return choice.ok() ? std::optional(choice.value()) : std::nullopt;
}

QString NoDisplayMessage()
{
    return Words::tr("there is no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY names "
                     "one that answers); 'lunaqir trace' needs none");
}

} // namespace lunaqir
