// The program's modes with no window: each makes the application object it
// needs, on the offscreen platform where it needs one at all.
#include "app/modes.h"

#include "cli/exercise_command.h"
#include "cli/exit_status.h"
#include "cli/mark_command.h"
#include "cli/outlines_command.h"
#include "cli/sheet_command.h"
#include "cli/start.h"
#include "cli/trace_command.h"
#include "cli/window_command.h"
#include "platform/language.h"
#include "platform/words.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHashFunctions>
#include <QTextStream>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace lunaqir {

namespace {

// Qt's own notes (a missing runtime folder, the offscreen platform's
// remarks) are not for a command's stderr.
void QuietQt(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        QTextStream(stderr) << text << '\n';
        if (type == QtFatalMsg)
            std::abort();
    }
}

// What a command printed reached its standard output, or the command fails:
// a full disk or a closed output is no success.
int Finished(int status, QTextStream& out, QTextStream& err)
{
    out.flush();
    errno = 0;
    if (out.status() == QTextStream::Ok && std::fflush(stdout) == 0 && !std::ferror(stdout))
        return status;
    const int why = errno;
    err << QCoreApplication::applicationName() << ": "
        << Words::tr("standard output cannot be written: %1")
               .arg(why != 0 ? qt_error_string(why) : Words::tr("the output is closed or full"))
        << '\n';
    return kBadUsage;
}

} // namespace

int TraceMain(StartMode mode, int argc, char** argv, const QString& language)
{
    qInstallMessageHandler(QuietQt);
    // No display is needed, but SVG pictures with text need fonts, which
    // only a QGuiApplication has.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1; // Qt's options are the command's to refuse
    QGuiApplication app(qtArgc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(LUNAQIR_VERSION));
    UseLanguage(language);
    QTextStream out(stdout), err(stderr);
    if (mode == StartMode::Outlines)
        return Finished(RunOutlines(ArgumentsOf(argc, argv), out, err, RawArguments(argc, argv)), out, err);
    return Finished(RunTrace(ArgumentsOf(argc, argv), out, err, RawArguments(argc, argv)), out, err);
}

int PracticeMain(StartMode mode, int argc, char** argv, const QString& language)
{
    qInstallMessageHandler(QuietQt);
    qputenv("QT_QPA_PLATFORM", "offscreen"); // pictures are painted, with no display
    // The PDF writer keeps its fonts in a hash; a fixed seed keeps their
    // order, and so the file, the same from run to run.
    if (mode == StartMode::Worksheet)
        QHashSeed::setDeterministicGlobalSeed();
    int qtArgc = 1; // Qt's options are the command's to refuse
    QGuiApplication app(qtArgc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(LUNAQIR_VERSION));
    UseLanguage(language);
    QTextStream in(stdin), out(stdout), err(stderr);
    const QStringList arguments = ArgumentsOf(argc, argv);
    const int status = [&] {
        switch (mode) {
        case StartMode::Check:
            return RunCheck(arguments, in, out, err);
        case StartMode::Draw:
            return RunDraw(arguments, out, err);
        case StartMode::Worksheet:
            return RunWorksheet(arguments, out, err);
        case StartMode::Quiz:
            return RunQuiz(arguments, out, err);
        case StartMode::Mark:
            return RunMark(arguments, out, err);
        default:
            return RunExercise(arguments, out, err);
        }
    }();
    return Finished(status, out, err);
}

int NoDisplayMain(int argc, char** argv, const QString& language)
{
    qInstallMessageHandler(QuietQt);
    qputenv("QT_QPA_PLATFORM", "offscreen"); // SVG pictures with text need fonts
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(LUNAQIR_VERSION));
    UseLanguage(language);
    QTextStream err(stderr);
    const WindowStart start = PrepareWindow(QCoreApplication::arguments(), err, RawArguments(argc, argv));
    if (!start.ok() || (start.value() && !start.value()->ok()))
        return kBadUsage; // bad usage, or a picture that cannot be read: both said

    err << QCoreApplication::applicationName() << ": " << NoDisplayMessage() << '\n';
    return kNoDisplay;
}

int InfoMain(int argc, char** argv, const QString& language)
{
    qInstallMessageHandler(QuietQt);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(LUNAQIR_VERSION));
    UseLanguage(language);
    QTextStream out(stdout), err(stderr);
    return RunInfo(QCoreApplication::arguments(), out, err);
}

} // namespace lunaqir
