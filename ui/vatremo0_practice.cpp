/*
 * Sets the lesson in the window aside while exercise sheets stand in its place, and puts it back
 * afterwards. lessonAside_ is the state both methods share: the first sheet shown fills it, later
 * sheets leave it alone, and giving the lesson back empties it. A first sheet that cannot be drawn
 * empties it too.
 */
#include "ui/vatremo0_practice.h"

#include "picture/picture.h"
#include "ui/practice.h"
#include "ui/report_panel.h"

namespace lunaqir {

void TForm1::MakePractice()
{
    practiceEnvironment_ = std::make_unique<PracticeEnvironment>(*this);
    practice_ = new Practice(*practiceEnvironment_, this);
}

Result<> TForm1::ShowExerciseSheet(const QImage& sheet)
{
    // Saved before drawing, since DrawPicture changes the canvas. A second sheet must not
    // overwrite the lesson with the first exercise.
    const bool first = !lessonAside_;
    if (first)
        lessonAside_ =
            std::make_unique<Lesson>(Lesson{canvas_.Save(), trace_, markers_, lastReport_, report_->Report(),
                                            report_->Status(), steps_->Save(), edits_, clickedAt_, pictureShown_});
    Result<> drawn = DrawPicture(canvas_, sheet);
    if (!drawn.ok()) {
        if (first)
            lessonAside_.reset();
        return drawn;
    }
    edits_.clear();
    clickedAt_.reset();
    pictureShown_ = true;
    steps_->Forget();
    markers_ = {};
    // The last search's report may be the exercise's answer: it comes back with the lesson.
    lastReport_.clear();
    report_->SetReport({});
    emit lessonChanged();
    update();
    return drawn;
}

void TForm1::GiveLessonBack()
{
    if (!lessonAside_)
        return;
    Lesson lesson = std::move(*lessonAside_);
    // Emptied before lessonChanged goes out; a second call finds nothing and returns.
    lessonAside_.reset();
    canvas_.Restore(lesson.surface);
    trace_ = lesson.trace;
    markers_ = lesson.markers;
    lastReport_ = lesson.report;
    report_->SetReport(lesson.shownReport);
    report_->SetStatus(lesson.status);
    steps_->Restore(std::move(lesson.steps));
    edits_ = std::move(lesson.edits);
    clickedAt_ = lesson.clickedAt;
    pictureShown_ = lesson.pictureShown;
    emit lessonChanged();
    update();
}

} // namespace lunaqir
