#pragma once
// The window as practice sees it: only what a PracticeHost gives, so that
// practice never reaches into the window's members. Private to ui/.
#include "ui/practice_host.h"
#include "ui/step_mode.h"
#include "ui/vatremo0.h"

namespace lunaqir {

// The lesson as it stands when practice begins: given back exactly when it ends.
struct TForm1::Lesson {
    Canvas::Content surface;
    TraceState trace;
    Markers markers;
    QString report, shownReport, status;
    StepMode::Saved steps;
    std::vector<std::vector<PixelEdit>> edits;
    std::optional<QPoint> clickedAt;
    bool pictureShown = true;
};

class TForm1::PracticeEnvironment : public PracticeHost {
public:
    explicit PracticeEnvironment(TForm1& window) : window_(window) {}

    Canvas& Surface() override { return window_.canvas_; }
    ViewControl& View() override { return *window_.view_; }
    ReportPanel& Report() override { return *window_.report_; }
    int Height() const override { return window_.height(); }
    Result<> ShowSheet(const QImage& sheet) override { return window_.ShowExerciseSheet(sheet); }
    void GiveLessonBack() override { window_.GiveLessonBack(); }
    void LeaveSteps() override { window_.steps_->Leave(); }
    std::optional<ChainCode> LastOutline() const override
    {
        if (!window_.markers_.start)
            return std::nullopt;
        return ChainOf(window_.trace_);
    }
    QString TypedText() const override { return window_.TypedText(); }
    QFont TextFont() const override { return window_.fontDialog_.Font.ToQFont(); }

private:
    TForm1& window_;
};

} // namespace lunaqir
