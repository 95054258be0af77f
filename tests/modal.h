#pragma once
// Answers the next modal window from the event loop, as a user would.
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

namespace lunaqir::test {

// Stops its poller when the test lets go of it, so that no answer is left
// waiting for a window of a later test.
struct Answerer {
    QPointer<QTimer> poller;
    ~Answerer() { delete poller; }
};

struct SeenBox : Answerer {
    bool shown = false;
    QString title, text, detail;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Polls every `everyMs` for up to 30 s of wall clock, not a count of polls:
// on a loaded machine a file dialog can take seconds to come up, and one
// left unanswered hangs the test. `answer` must close the window.
inline QTimer* AnswerNextModal(const std::function<void(QWidget*)>& answer, int everyMs = 10)
{
    auto* timer = new QTimer;
    QElapsedTimer since;
    since.start();
    QObject::connect(timer, &QTimer::timeout, [timer, since, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal || since.hasExpired(30000)) {
            timer->stop();
            timer->deleteLater();
            if (modal)
                answer(modal);
        }
    });
    timer->start(everyMs);
    return timer;
}

// Records the next message box and presses its OK.
inline std::shared_ptr<SeenBox> AcceptNextBox(int everyMs = 10)
{
    auto seen = std::make_shared<SeenBox>();
    std::weak_ptr<SeenBox> weak = seen;
    seen->poller = AnswerNextModal(
        [weak](QWidget* w) {
            auto seen = weak.lock();
            if (auto* box = qobject_cast<QMessageBox*>(w); box && seen) {
                seen->shown = true;
                seen->title = box->windowTitle();
                seen->text = box->text();
                seen->detail = box->detailedText();
                seen->icon = box->icon();
                box->accept();
            } else {
                w->close();
            }
        },
        everyMs);
    return seen;
}

} // namespace lunaqir::test
