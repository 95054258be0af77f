// The main window: every outline of the drawing at once.
#include "desktop/application.h"
#include "ui/every_outline_mode.h"
#include "ui/report_panel.h"
#include "ui/search_lesson.h"
#include "ui/step_mode.h"
#include "ui/vatremo0.h"

namespace lunaqir {

void TForm1::ToggleEveryOutline()
{
    if (everyOutline_->Active()) {
        everyOutline_->Remove();
        return;
    }
    steps_->Leave();
    // Without a picture the default QPoint gives the origin (0, 0).
    const QPoint origin = canvas_.HasPicture() ? canvas_.PictureRect().topLeft() : QPoint();
    everyOutline_->Show(SurfaceBitmap(canvas_), report_->SearchBy().connectivity, origin);
    report_->SetStatus({});
}

void TForm1::ChooseOutline(int index, bool open)
{
    // The index is not range-checked here, so callers must pass a valid position in Outlines().
    const NestedOutline& outline = everyOutline_->Outlines()[std::size_t(index)];
    SearchLesson lesson =
        OutlineLesson(canvas_, trace_, markers_, outline.chain, everyOutline_->Picture(), everyOutline_->Entry(index));
    // DrawCode prefers a clicked pixel to markers_.start, so an old click left here would override
    // the chosen outline's start.
    clickedAt_.reset();
    markers_ = lesson.markers;
    lastReport_ = lesson.report;
    report_->SetReport(lastReport_);
    // Connectivity comes from the outline itself, since the report panel's choice may have changed
    // after the outlines were shown.
    steps_->SetSearch(std::move(lesson.recorded), Tracing(TraceRule::Moore, outline.chain.connectivity));
    update();
    if (open && lesson.message)
        ShowMessage(this, *lesson.message, lastReport_);
}

} // namespace lunaqir
