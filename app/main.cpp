#include "app/display.h"
#include "app/modes.h"
#include "cli/exit_status.h"
#include "cli/start.h"
#include "cli/window_command.h"
#include "desktop/application.h"
#include "platform/font.h"
#include "platform/language.h"
#include "ui/practice.h"
#include "ui/vatremo0.h"

#include <QMessageBox>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

// Qt ends a program that cannot reach its display with an abort; say why
// instead, in our words.
void NoDisplayAtStart(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type != QtFatalMsg)
        return; // Qt's notes on the way there say the same less clearly
    std::fprintf(stderr, "lunaqir: %s (%s)\n", qPrintable(lunaqir::NoDisplayMessage()), qPrintable(text.simplified()));
    std::_Exit(lunaqir::kNoDisplay);
}

} // namespace

int main(int argc, char** argv)
{
    using namespace lunaqir;
    const Result<QString> language = LanguageAsked(argc, argv);
    if (!language.ok()) {
        std::fprintf(stderr, "lunaqir: %s\n", qPrintable(language.why()));
        return kBadUsage;
    }
    // Before any application object: only the window needs a display.
    switch (ChooseStartMode(argc, argv)) {
    case StartMode::Trace:
    case StartMode::Outlines:
        return TraceMain(ChooseStartMode(argc, argv), argc, argv, language.value());
    case StartMode::Exercise:
    case StartMode::Check:
    case StartMode::Draw:
    case StartMode::Worksheet:
    case StartMode::Quiz:
    case StartMode::Mark:
        return PracticeMain(ChooseStartMode(argc, argv), argc, argv, language.value());
    case StartMode::Info:
        return InfoMain(argc, argv, language.value());
    case StartMode::Window:
        break;
    }
    if (!DisplayAnswers())
        return NoDisplayMain(argc, argv, language.value());
    const QtMessageHandler previous = qInstallMessageHandler(NoDisplayAtStart);
    std::jthread fonts = ReadFontConfiguration(); // while the display is reached
    Application app(argc, argv);
    qInstallMessageHandler(previous);
    fonts.join();
    UseLanguage(language.value());
    QTextStream err(stderr);
    WindowStart start = PrepareWindow(QCoreApplication::arguments(), err, RawArguments(argc, argv));
    err.flush(); // the window may stay open for hours
    if (!start.ok())
        return kBadUsage;
    return RunProgram(app, [&start] {
        auto form = std::make_unique<TForm1>();
        QString refused;
        if (std::optional<Picture>& picture = start.value(); picture && !picture->ok()) {
            refused = picture->why();
        } else if (picture) {
            if (const Result<> shown = form->ShowPicture(picture->value()); !shown.ok()) {
                refused = shown.why();
                QTextStream(stderr) << QCoreApplication::applicationName() << ": " << refused << '\n';
            }
            picture.reset(); // the surface holds it now
        }
        if (const std::optional<ExerciseChoice> exercise = ExerciseToOpen(QCoreApplication::arguments())) {
            // Once the window stands where it will, so that the exercise is sized to it.
            QTimer::singleShot(0, form.get(), [window = form.get(), choice = *exercise] {
                window->Practising().Start(MakeExercise(choice));
            });
        }
        if (!refused.isEmpty()) {
            // Started from a file manager, the user sees why, over the open window.
            QTimer::singleShot(0, form.get(), [window = form.get(), refused] {
                QMessageBox box(QMessageBox::Warning, ApplicationTitle(), refused, QMessageBox::Ok, window);
                box.exec();
            });
        }
        return form;
    });
}
