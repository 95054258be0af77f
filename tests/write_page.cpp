// Writes the practice page for the exercises named, so that a browser can
// be set on it: write_page [--lang zh_TW] PAGE.html ID...
#include "exercise/id.h"
#include "page/page.h"
#include "platform/language.h"

#include <QFile>
#include <QGuiApplication>
#include <QStringList>
#include <QTextStream>

#include <vector>

// Turns each ID into an exercise before the page file is opened, so a bad ID ends the run with an
// existing page untouched. Exit code 2 means bad arguments, 1 a file error.
int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    // Needs the application object above, which has already taken out Qt's own options such as
    // -platform; mid(1) drops the program name.
    QStringList args = QCoreApplication::arguments().mid(1);
    QString language = QStringLiteral("en");
    // Recognised only as the first argument; a lone --lang falls through to the usage message.
    if (args.size() >= 2 && args[0] == u"--lang") {
        language = args[1];
        args = args.mid(2);
    }
    QTextStream err(stderr);
    if (args.size() < 2) {
        err << "usage: write_page [--lang L] PAGE.html ID...\n";
        return 2;
    }
    lunaqir::UseLanguage(language);
    std::vector<lunaqir::Exercise> exercises;
    for (const QString& id : args.mid(1)) {
        const auto choice = lunaqir::ReadExerciseId(id);
        if (!choice.ok()) {
            err << choice.why() << '\n';
            return 2;
        }
        exercises.push_back(lunaqir::MakeExercise(choice.value()));
    }
    QFile file(args[0]);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        err << file.errorString() << '\n';
        return 1;
    }
    file.write(lunaqir::PracticePage(exercises).toUtf8());
    return file.error() == QFileDevice::NoError ? 0 : 1;
}
