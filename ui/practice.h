#pragma once
// Practice (F8): an exercise drawn large on the grid with its start pixel
// marked, the question and an answer box in the report panel, Enter to mark
// the answer. A wrong code is shown where it went wrong: the right path so
// far, the student's move in red, the outline's in green, the neighbours the
// sweep tested framed. Hint, Next and Answer are buttons beside it; a draw
// exercise is answered by clicking pixels on its grid.
#include "exercise/exercise.h"
#include "exercise/marking.h"
#include "trace/trace_steps.h"
#include "view/step_overlay.h"
#include "view/view.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QWidget;

namespace lunaqir {

class PracticeHost;

class Practice : public QObject {
    Q_OBJECT
public:
    Practice(PracticeHost& window, QObject* parent);

    bool Active() const { return active_; }
    // F8: a new exercise of the last kind, or back to the drawing as it was left.
    void Toggle();
    // Shows this exercise, entering practice when not in it; refused with a
    // sentence when the drawing cannot hold it.
    bool Start(const Exercise& exercise);
    void Leave();
    // The exercise sized to the window, as large as fits, unless zoomed by
    // hand since: on start and whenever the window changes size.
    void Fit();

    // An exercise on what the lesson has on screen: the last search's outline
    // when it is small enough, else the first typed character drawn small.
    // Such an exercise has no id. False, with a sentence, when neither serves.
    bool StartFromDrawing();

    void MarkAnswer(); // Enter in the answer box
    void Hint();
    void Next();
    void ShowAnswer();

    const std::optional<Exercise>& Current() const { return exercise_; }
    const std::optional<Verdict>& LastVerdict() const { return verdict_; }
    // Each exercise counted once: right at the first try, right later, or
    // not (yet) right; and every answer marked.
    struct Score {
        int exercises = 0, firstTry = 0, later = 0, answers = 0;
        bool operator==(const Score&) const = default;
    };
    const Score& Scored() const { return score_; }
    QLineEdit* AnswerBox() const { return answer_; }
    QString Feedback() const;
    // The step painted over the drawing (-1: none), and how.
    int ShownStep() const { return shownStep_; }
    const StepLook& Look() const { return look_; }
    // Where the exercise's pixel (0, 0) lies on the drawing.
    QPoint Origin() const;
    // A click on the drawing: in a draw exercise, a pixel of its grid turned
    // black or white. False when practice has no use for it.
    bool Click(QPoint pixel);
    // The marks over the drawing: the exercise's frame, its start, the eight
    // directions in a corner, and what was marked or hinted.
    void Paint(QPainter& painter, const ViewGeometry& view) const;

signals:
    void changed();

private:
    void Say(const QString& text);
    void ShowScore();
    // The sweep behind the exercise's code, in the drawing's pixels; for the
    // reverse direction only the path, since no sweep walks it that way.
    void Record();
    int RightSoFar(const QString& digits) const;
    QString DrawnRows() const;

    PracticeHost& window_;
    QWidget* section_;
    QLabel* question_;
    QLineEdit* answer_;
    QLabel* feedback_;
    QLabel* scoreLine_;
    QPushButton* hint_;
    bool active_ = false;
    std::optional<Exercise> exercise_;
    std::optional<Verdict> verdict_;
    TraceSteps steps_;
    bool stepsSwept_ = false; // steps_ holds the sweep, not just the path
    int shownStep_ = -1; // the step painted over the drawing; -1: none
    StepLook look_;
    Score score_;
    int tries_ = 0; // at the exercise shown
    bool solved_ = false;
    ViewGeometry viewBefore_;
    bool panelBefore_ = false; // the report panel shown before practice
    int fitted_ = 0; // the zoom Fit chose; 0: none yet
};

} // namespace lunaqir
