#pragma once
// Step mode: the last search replayed one decision at a time, over the view
// and in the report panel. F6 next, Shift+F6 back, F7 play or pause; while it
// runs also Right and Left, Page Down and Page Up, and Space (play or pause)
// for laptops and presentation remotes; Esc leaves. It shows the trace of the
// window's rule, or of the textbook's rule from the same search point.
#include "trace/trace_steps.h"
#include "ui/search_lesson.h"
#include "view/step_overlay.h"
#include "view/view.h"

#include <QObject>
#include <QString>
#include <QTimer>

class QWidget;

namespace lunaqir {

// Step mode zooms in at least this far: a neighbour's code label is then 20
// pixels high.
inline constexpr int kStepModeZoom = 24;

class ReportPanel;
class ViewControl;

class StepMode : public QObject {
    Q_OBJECT
public:
    StepMode(QWidget* window, ViewControl& view, ReportPanel& panel);

    // The last search's record as it ran, by the rule and neighbourhood it
    // traced by, with its report.
    void SetSearch(RecordedTrace trace, Tracing how = {});
    // The drawing the record spoke of is gone.
    void Forget();

    bool Active() const { return active_; }
    int Current() const { return current_; }
    // The pixel the current step stands on.
    QPoint Standing() const;
    int Count() const { return int(Steps().steps.size()); }
    // What the search it steps through traced by.
    Tracing Choice() const { return how_; }
    bool Playing() const { return timer_.isActive(); }
    const TraceSteps& Steps() const { return recorded_.steps; }
    // What a lesson put aside keeps of it, and gets back.
    struct Saved {
        RecordedTrace trace;
        Tracing how;
        bool searched = false;
    };
    Saved Save() const;
    void Restore(Saved saved);

    void Enter();
    void Leave();
    void Next();
    void Previous();
    void TogglePlay();
    void SetSpeed(int stepsPerSecond);

    // Predict, then see: each step waits for the class's guess (a digit, or
    // a click on a neighbour) before it shows the code the sweep takes.
    void SetPredicting(bool predicting);
    bool Predicting() const { return predicting_; }
    bool WaitingForGuess() const;
    // The report while predicting: the codes shown so far, and no more.
    QString RevealedReport() const;
    // The class's guess at the current step: shown right or wrong.
    void Guess(int code);
    // How the view paints the current step.
    StepLook Look() const;

signals:
    void changed(); // what the view shows of it

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show();

    QWidget* window_;
    ViewControl& view_;
    ReportPanel& panel_;
    RecordedTrace recorded_;
    bool searched_ = false;
    bool active_ = false;
    int current_ = 0;
    Tracing how_;
    ViewGeometry viewBefore_; // given back on leaving
    bool predicting_ = false;
    bool revealed_ = true; // the current step's code shown
    int guess_ = -1;
    QTimer timer_;
};

} // namespace lunaqir
