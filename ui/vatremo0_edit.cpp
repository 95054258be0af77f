// Pixels by hand: a teacher makes a case to discuss by toggling pixels of
// what searches read, zoomed in, or by drawing a chain code back into its
// shape, and takes each edit back with Ctrl+Z.
#include "ui/vatremo0.h"

#include "platform/words.h"
#include "trace/boundary_tracer.h"
#include "trace/chain_code.h"
#include "ui/commands.h"
#include "ui/practice.h"
#include "ui/report_panel.h"
#include "ui/view_control.h"

#include <QMouseEvent>

#include <cmath>

namespace lunaqir {

namespace {

// Below this a pixel's block is too small to hit on purpose.
constexpr int kEditZoom = 4;

} // namespace

void TForm1::ToggleEditing()
{
    editing_ = !editing_;
    painting_.reset();
    setCursor(editing_ ? Qt::CrossCursor : Qt::ArrowCursor);
    report_->SetStatus(editing_ ? Words::tr("Editing pixels (F9 to stop): at zoom 4 or more a click turns a pixel "
                                            "black or white, a drag paints; Ctrl+Z undoes each edit.")
                                : QString());
    if (!editing_)
        SayEdited(); // an edited picture stays edited
    emit lessonChanged();
}

bool TForm1::EditAt(QPointF viewPoint, bool pressed)
{
    if (view_->Zoom() < kEditZoom)
        return false;
    const QPoint to = view_->Geometry().SurfacePixel(viewPoint);
    const QRect searched(0, 0, canvas_.ClientWidth(), canvas_.ClientHeight());
    if (pressed) {
        if (!searched.contains(to))
            return true;
        // On a picture the picture is edited, and beyond it there is nothing to edit.
        if (canvas_.HasPicture() && !canvas_.PictureRect().contains(to)) {
            const QRect picture = canvas_.PictureRect();
            report_->SetStatus(Words::tr("(%1, %2) lies outside the picture, which is edited from (%3, %4) to (%5, "
                                         "%6): nothing changed.")
                                   .arg(to.x())
                                   .arg(to.y())
                                   .arg(picture.left())
                                   .arg(picture.top())
                                   .arg(picture.right())
                                   .arg(picture.bottom()));
            return true;
        }
        painting_ = !canvas_.Black(to.x(), to.y());
        lastPainted_ = to;
        edits_.emplace_back();
    } else if (!painting_) {
        return true;
    }
    // Every pixel from the last one painted, so that a fast drag leaves no gaps.
    const QPoint from = pressed ? to : lastPainted_;
    const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
    for (int i = 0; i <= steps; ++i) {
        const QPoint at(from.x() + int(std::lround(double(to.x() - from.x()) * i / std::max(steps, 1))),
                        from.y() + int(std::lround(double(to.y() - from.y()) * i / std::max(steps, 1))));
        const bool black = canvas_.Black(at.x(), at.y());
        if (!searched.contains(at) || black == *painting_)
            continue;
        edits_.back().push_back({at, black});
        canvas_.EditPixel(at.x(), at.y(), *painting_);
    }
    lastPainted_ = to;
    return true;
}

void TForm1::UndoEdit()
{
    if (edits_.empty())
        return;
    const std::vector<PixelEdit> edit = std::move(edits_.back());
    edits_.pop_back();
    for (auto it = edit.rbegin(); it != edit.rend(); ++it)
        canvas_.EditPixel(it->at.x(), it->at.y(), it->wasBlack);
    SayEdited();
    emit lessonChanged();
}

void TForm1::SayEdited()
{
    if (canvas_.PictureEdited())
        report_->SetStatus(Words::tr("The picture is edited by hand: searches read it as it now is, and Ctrl+S "
                                     "saves it so."));
    else if (editing_)
        report_->SetStatus(Words::tr("Edited by hand: searches read the drawing as it now is; Ctrl+Z undoes each "
                                     "edit."));
}

void TForm1::mouseReleaseEvent(QMouseEvent* event)
{
    if (painting_) {
        painting_.reset();
        if (!edits_.empty() && edits_.back().empty())
            edits_.pop_back(); // a press beside anything to change
        SayEdited();
        emit lessonChanged();
    }
    QWidget::mouseReleaseEvent(event);
}

void TForm1::TogglePractice()
{
    if (editing_)
        ToggleEditing(); // a click answers the exercise, not edits it
    practice_->Toggle();
    emit lessonChanged();
}

void TForm1::DrawCode(const QString& typed)
{
    Result<ChainCode> read = ChainCode::Read(typed);
    if (!read.ok()) {
        report_->SetStatus(read.why());
        return;
    }
    ChainCode chain = read.value();
    // From the pixel clicked last, or else where the last search started.
    const QPoint start = clickedAt_       ? *clickedAt_
                         : markers_.start ? *markers_.start
                                          : QPoint(trace_.ClickX, trace_.ClickY);
    chain.start = start;
    const QRect bounds = chain.Bounds();
    const bool closes = chain.Closes();
    ChainCode placed = chain;
    placed.start = start - bounds.topLeft();
    const Bitmap shape = placed.Drawn(bounds.size(), closes);
    edits_.emplace_back();
    for (int y = 0; y < shape.height; ++y)
        for (int x = 0; x < shape.width; ++x) {
            const QPoint at = bounds.topLeft() + QPoint(x, y);
            if (shape.Black(QPoint(x, y)) && !canvas_.Black(at.x(), at.y())) {
                edits_.back().push_back({at, false});
                canvas_.EditPixel(at.x(), at.y(), true);
            }
        }
    if (edits_.back().empty())
        edits_.pop_back();
    // The next search starts just above the start pixel, to trace it back.
    trace_.ClickX = start.x();
    trace_.ClickY = start.y() - 1;
    markers_.searchPoint = QPoint(trace_.ClickX, trace_.ClickY);
    QString said = Words::tr("%1 codes drawn from (%2, %3); press \"Vatremo\" to trace them back.")
                       .arg(chain.codes.size())
                       .arg(start.x())
                       .arg(start.y());
    if (!closes)
        said += u' ' + Words::tr("The code does not come back to its start, so nothing is filled.");
    else if (chain.PassedTwice())
        said += u' ' + Words::tr("The code passes a pixel twice: the trace may not give it back.");
    // Said of the code alone, where it was drawn.
    if (const std::optional<QString> otherWay =
            WalkedTheOtherWay(chain, QSize(bounds.right() + 2, bounds.bottom() + 2)))
        said += u' ' + *otherWay;
    report_->SetStatus(said);
    clickedAt_.reset();
    emit lessonChanged();
    update();
}

} // namespace lunaqir
