/*
 * Replays a recorded search as a position, current_, running from 0 (the scan alone) to Count(),
 * where position k shows entry k - 1 of the steps. The panel's signals, the timer and the keys
 * caught by eventFilter lead to the same few methods, which change the position or the guess and
 * then call Show to bring panel and view up to date. Enter keeps the view and installs the key
 * filter, and Leave undoes both. While predicting, revealed_ and guess_ decide how much of the
 * current step may be seen.
 */
#include "ui/step_mode.h"

#include "trace/direction.h"
#include "ui/report_panel.h"
#include "report/chain_report.h"
#include "report/steps_text.h"
#include "ui/view_control.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

namespace lunaqir {

namespace {

// Where step k of a record stands.
QPoint StandingAt(const TraceSteps& steps, int k)
{
    // Position 0, or a record without steps, stands where the scan ended. Otherwise k is held to
    // the last step: with 12 steps, 12 and anything above it give entry 11.
    if (k <= 0 || steps.steps.empty())
        return steps.scanTo;
    return steps.steps[std::size_t(std::min<int>(k, int(steps.steps.size())) - 1)].at;
}

} // namespace

StepMode::StepMode(QWidget* window, ViewControl& view, ReportPanel& panel)
    : QObject(window), window_(window), view_(view), panel_(panel)
{
    SetSpeed(4);
    // At the last position the timer is still active, so TogglePlay stops it and tells the panel.
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (current_ >= Count())
            TogglePlay(); // the end: pause there
        else
            Next();
    });
    connect(&panel_, &ReportPanel::previousStep, this, &StepMode::Previous);
    connect(&panel_, &ReportPanel::nextStep, this, &StepMode::Next);
    connect(&panel_, &ReportPanel::playPause, this, &StepMode::TogglePlay);
    connect(&panel_, &ReportPanel::leaveSteps, this, &StepMode::Leave);
    connect(&panel_, &ReportPanel::speedChosen, this, &StepMode::SetSpeed);
    connect(&panel_, &ReportPanel::predictChosen, this, &StepMode::SetPredicting);
}

QPoint StepMode::Standing() const
{
    return lunaqir::StandingAt(Steps(), current_);
}

void StepMode::SetSearch(RecordedTrace trace, Tracing how)
{
    recorded_ = std::move(trace);
    how_ = how;
    searched_ = true;
    current_ = 0;
    // A new record while step mode runs is shown at once from position 0, with the view and key
    // filter kept.
    if (active_)
        Show();
}

void StepMode::Forget()
{
    // Leave comes before the record is emptied, because it puts that record's report back in the
    // panel.
    Leave();
    recorded_ = RecordedTrace{};
    searched_ = false;
}

void StepMode::Enter()
{
    // Returns with active_ still false, which is how TogglePlay learns that there is nothing to
    // play.
    if (!searched_) {
        panel_.show();
        panel_.SetStatus(tr("Step mode replays the last search: click on a shape and press \"Vatremo\" first."));
        return;
    }
    if (!active_) {
        active_ = true;
        current_ = 0;
        // Installed on the application, so that the keys work whichever of the window's widgets
        // has the focus.
        qApp->installEventFilter(this);
        panel_.show();
        panel_.ShowStepControls(true);
        // Single pixels, their neighbours' labels and the arrows need room,
        // read from the back of the room; Esc gives this view back.
        viewBefore_ = view_.Geometry();
        const QPoint here = StandingAt(Steps(), current_);
        // Zooms in but never out, about the middle of the pixel: (10, 20) gives (10.5, 20.5).
        if (view_.Zoom() < kStepModeZoom)
            view_.SetZoom(kStepModeZoom, view_.Geometry().ToView(QPointF(here) + QPointF(0.5, 0.5)));
        view_.Centre(here);
    }
    Show();
}

void StepMode::Leave()
{
    // viewBefore_ holds a view to go back to only after Enter, so leaving twice must not set it
    // again.
    if (!active_)
        return;
    active_ = false;
    timer_.stop();
    qApp->removeEventFilter(this);
    view_.Pin(std::nullopt);
    view_.SetView(viewBefore_);
    panel_.SetPlaying(false);
    panel_.ShowStepControls(false);
    panel_.SetReport(recorded_.report); // the search's own, as it was before
    emit changed();
}

void StepMode::Next()
{
    // The first press just enters, at position 0, and the next one moves.
    if (!active_) {
        Enter();
        return;
    }
    // While playing, an open question does not hold the replay up: the tick moves on and the new
    // step is shown with its answer.
    if (WaitingForGuess() && !timer_.isActive()) {
        revealed_ = true; // Next without a guess shows the answer first
        Show();
        return;
    }
    const int before = current_;
    current_ = std::min(current_ + 1, Count());
    // At the end the position stays put, and so do the last step's answer and guess.
    if (current_ != before) {
        revealed_ = !predicting_ || current_ == 0 || timer_.isActive();
        guess_ = -1;
    }
    Show();
}

void StepMode::SetPredicting(bool predicting)
{
    // Switching it on leaves the current step as it was, so the first question comes with the next
    // step forward.
    predicting_ = predicting;
    panel_.SetPredicting(predicting);
    if (!predicting)
        revealed_ = true;
    if (active_)
        Show(); // the code list hides what is not yet shown, or shows it all again
}

bool StepMode::WaitingForGuess() const
{
    // Position 0 is the scan and has no code to guess.
    return active_ && predicting_ && !revealed_ && current_ >= 1;
}

void StepMode::Guess(int code)
{
    if (!WaitingForGuess() || code < 0 || code > 7)
        return;
    guess_ = code;
    // The position does not change, so the class sees its guess beside the answer until Next.
    revealed_ = true;
    Show();
}

StepLook StepMode::Look() const
{
    StepLook look;
    look.hideAnswer = WaitingForGuess();
    look.guess = revealed_ ? guess_ : -1;
    return look;
}

void StepMode::Previous()
{
    if (!active_) {
        Enter();
        return;
    }
    current_ = std::max(current_ - 1, 0);
    revealed_ = true; // a step gone back to was seen already
    guess_ = -1;
    Show();
}

void StepMode::TogglePlay()
{
    if (!active_)
        Enter();
    // Enter does nothing but show a hint when there has been no search, and then the timer must
    // not start.
    if (!active_)
        return;
    if (timer_.isActive()) {
        timer_.stop();
    } else {
        // The first tick comes a whole interval later, so Show below draws the rewound position
        // straight away.
        if (current_ >= Count())
            current_ = 0; // from the start again
        timer_.start();
        Show();
    }
    panel_.SetPlaying(timer_.isActive());
}

void StepMode::SetSpeed(int stepsPerSecond)
{
    // Keeps the divisor above zero and the interval between 1000 and 50 ms; the division drops
    // fractions, so 3 steps a second wait 333 ms.
    stepsPerSecond = std::clamp(stepsPerSecond, 1, 20);
    timer_.setInterval(1000 / stepsPerSecond);
    panel_.SetSpeed(stepsPerSecond);
}

StepMode::Saved StepMode::Save() const
{
    return {recorded_, how_, searched_};
}

void StepMode::Restore(Saved saved)
{
    // As in Forget, Leave needs the old record for its report, so it goes before the new one is
    // moved in. Save keeps no position, and the replay starts again from 0.
    Leave();
    recorded_ = std::move(saved.trace);
    how_ = saved.how;
    searched_ = saved.searched;
    current_ = 0;
}

// At position 5 of 12 the list holds 4 codes while the guess is awaited and 5 once the answer is
// shown.
QString StepMode::RevealedReport() const
{
    // The codes of the steps shown so far, and no further: while the class
    // guesses, the list must not give the next code away.
    const int shown = std::clamp(WaitingForGuess() ? current_ - 1 : current_, 0, Count());
    QString digits;
    for (int k = 0; k < shown; ++k)
        digits += QChar(u'0' + Steps().steps[std::size_t(k)].took);
    return tr("Predicting: the codes of the steps shown so far, %1 of %2.\n\n").arg(shown).arg(Count())
           + CodeListText(digits);
}

void StepMode::Show()
{
    const TraceSteps& steps = Steps();
    const RecordedTrace& trace = recorded_;
    // Tested before predicting, as a search that found nothing has no codes to hide. Four
    // neighbours are asked about first, whatever the rule is.
    if (trace.report.isEmpty())
        panel_.SetReport(how_.connectivity == Connectivity::Four
                             ? tr("Four neighbours find nothing to trace from this search point.")
                         : how_.rule == TraceRule::Moore
                             ? tr("The textbook rule finds nothing to trace from this search point.")
                             : tr("The window's rule finds nothing to trace from this search point."));
    else if (predicting_)
        panel_.SetReport(RevealedReport());
    else
        panel_.SetReport(trace.report);
    QString line = StepLine(steps, current_, trace.origin);
    // The question replaces the step's line, which could tell the code.
    if (WaitingForGuess())
        line = StepQuestion(steps, current_, trace.origin);
    else if (guess_ >= 0 && current_ >= 1) {
        const int took = steps.steps[std::size_t(current_ - 1)].took;
        line += u'\n'
                + (guess_ == took ? tr("Your guess, %1: right.").arg(guess_)
                                  : tr("Your guess, %1: the sweep took %2.").arg(guess_).arg(took));
    }
    // The ending waits until the last step's answer is out. A pixel found with no way on has no
    // steps, so position 0 is already the end.
    if (!WaitingForGuess() && current_ >= Count() && steps.scanFound)
        line = tr("%1.\nThe end: %2.").arg(line, EndingText(steps, trace.origin));
    else if (!WaitingForGuess() && !steps.scanFound)
        line = tr("%1.\nNo black pixel lies below the search point.").arg(line);
    panel_.SetStepLine(line);
    // While the class guesses, the code list gives nothing away.
    panel_.HighlightCode(current_ >= 1 && !WaitingForGuess() ? current_ - 1 : current_ - 2);
    view_.Pin(StandingAt(steps, current_));
    view_.Reveal(StandingAt(steps, current_), 3);
    emit changed();
}

bool StepMode::eventFilter(QObject* watched, QEvent* event)
{
    // The filter is offered the whole application's events: returning false lets one go on to its
    // widget, true takes it away.
    if (event->type() != QEvent::KeyPress || !active_)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != window_)
        return false; // a box or a dialog keeps its keys
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    // Digits 0 to 3 or 0 to 7 count as guesses while one is awaited; at other times they fall
    // through to the switch and reach the widget.
    const int codes = Steps().connectivity == Connectivity::Four ? 4 : 8;
    if (key->key() >= Qt::Key_0 && key->key() < Qt::Key_0 + codes && WaitingForGuess()) {
        Guess(key->key() - Qt::Key_0);
        return true;
    }
    switch (key->key()) {
    case Qt::Key_Right:
    case Qt::Key_PageDown:
    case Qt::Key_MediaNext:
        Next();
        return true;
    case Qt::Key_Left:
    case Qt::Key_PageUp:
    case Qt::Key_MediaPrevious:
        Previous();
        return true;
    case Qt::Key_Space:
    case Qt::Key_MediaPlay:
    case Qt::Key_MediaPause:
    case Qt::Key_MediaTogglePlayPause:
        // A held key is still swallowed but toggles once, or play and pause would alternate for as
        // long as it is down.
        if (!key->isAutoRepeat())
            TogglePlay();
        return true;
    case Qt::Key_Escape:
        Leave();
        return true;
    default:
        return false;
    }
}

} // namespace lunaqir
