/*
 * Starts the program either as a command-line run, which returns its status at once, or as a
 * window. For the window the arguments are read first, and the form is made inside the function
 * handed to RunProgram.
 */
#include "application.h"
#include "command_line.h"
#include "vatremo0.h"

#include <QTextStream>

#include <stdexcept>

int main(int argc, char** argv)
{
    using namespace lunaqir;
    // Before any application object: only the window needs a display.
    switch (ChooseStartMode(argc, argv)) {
    case StartMode::Trace:
        return TraceMain(argc, argv);
    case StartMode::Info:
        return InfoMain(argc, argv);
    case StartMode::Window:
        break;
    }
    Application app(argc, argv);
    QTextStream err(stderr);
    WindowStart start = PrepareWindow(QCoreApplication::arguments(), err);
    // A status set here means there is no window to open, so it becomes the program's own.
    if (start.exitStatus)
        return *start.exitStatus;
    return RunProgram(app, [&start] {
        auto form = std::make_unique<TForm1>();
        // The function can only return a form, so a refused picture leaves it as an exception
        // carrying the reason.
        if (!start.picture.isNull())
            if (const QString refused = form->ShowPicture(start.picture); !refused.isEmpty())
                throw std::runtime_error(refused.toStdString());
        start.picture = QImage(); // the surface holds it now
        return form;
    });
}
