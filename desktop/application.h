#pragma once
// The application object: catches what an event handler throws, shows it in
// the error box, and goes on.
#include <QApplication>
#include <QString>

#include <exception>
#include <functional>
#include <memory>

class QWidget;

namespace lunaqir {

// Thrown to leave a handler without a word.
struct Abort : std::exception {
    const char* what() const noexcept override { return "Operation aborted"; }
};

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    int dispatching_ = 0; // events being handled, one inside another
    bool givingBack_ = false; // memory to give back once the loop is idle
};

// The executable's file name without its folder, cut at the first ".", all
// but the first character in lower case: the title of every box we show.
QString TitleFromPath(const QString& path);
QString ApplicationTitle();

// The message with a full stop added when its last character sorts after ".".
QString ExceptionText(const QString& message);
// Reports the exception being handled; silent for Abort.
void ShowCurrentException();
void ShowException(const QString& message);

// A modal box with no icon and one OK button; `detail` goes behind "Show Details...".
void ShowMessage(QWidget* parent, const QString& text, const QString& detail = {});

// Makes the main window, shows it maximised and runs the event loop. A
// failure to start is shown in the error box and ends with status 1.
int RunProgram(Application& app, const std::function<std::unique_ptr<QWidget>()>& makeWindow);

} // namespace lunaqir
