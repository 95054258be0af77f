#include "ui/search_lesson.h"

#include "platform/words.h"
#include "report/chain_report.h"
#include "trace/boundary_tracer.h"

namespace lunaqir {

namespace {

QString StatusAfter(const Canvas& canvas, const TraceState& trace, bool found, QPoint origin)
{
    if (!found && trace.ClickY > canvas.ClientHeight())
        return Words::tr("The last search found no black pixel at or below the search point.");
    if (!found)
        return Words::tr("The last search found a black pixel at (%1, %2) but no way to go from it "
                         "(a lone pixel, one touching others only at corners, or one inside a solid area).")
            .arg(trace.StartX - origin.x())
            .arg(trace.StartY - origin.y());
    if (const auto cut = canvas.Cut())
        return Words::tr("Drawing cut at %1 × %2.").arg(cut->width()).arg(cut->height());
    if (canvas.PictureEdited())
        return Words::tr("The picture is edited by hand: searches read it as it now is.");
    return {};
}

} // namespace

SearchLesson RunSearchLesson(Canvas& canvas, TraceState& trace, const Markers& markers)
{
    SearchLesson lesson;
    const std::optional<QPoint> pictureAt =
        canvas.HasPicture() ? std::optional(canvas.PictureRect().topLeft()) : std::nullopt;
    const Outline textbook = FollowOutline(canvas, QPoint(trace.ClickX, trace.ClickY), kChainCapacity, TraceRule::Moore,
                                           &lesson.moore.steps);
    if (textbook.found == Outline::Found::Traced)
        lesson.moore.report =
            ReportText(MakeReport(textbook, kChainCapacity, TraceRule::Moore), QStringLiteral("window"), pictureAt);
    // The search records its every decision as it runs: with typed text it
    // reads what it draws, so a second run could differ.
    lesson.message = TraceBoundary(canvas, trace, &lesson.firstReturn.steps);

    lesson.markers = markers;
    if (lesson.markers.searchPoint) // the search point has moved with the trace
        lesson.markers.searchPoint = QPoint(trace.ClickX, trace.ClickY);
    lesson.markers.start.reset();
    lesson.markers.firstCode = -1;
    if (lesson.message) {
        lesson.markers.start = QPoint(trace.StartX, trace.StartY);
        if (trace.ChainLength > 0)
            lesson.markers.firstCode = trace.ChainCodes[0];
        lesson.report = ReportText(MakeReport(trace), QStringLiteral("window"), pictureAt);
        if (canvas.PictureEdited())
            lesson.report += Words::tr("\nThe picture was edited by hand before this search.\n");
        if (const auto cut = canvas.Cut())
            lesson.report += Words::tr("\nDrawing cut at %1 × %2: what lies beyond was not kept.\n")
                                 .arg(cut->width())
                                 .arg(cut->height());
    }
    const QPoint origin = pictureAt.value_or(QPoint());
    lesson.status = StatusAfter(canvas, trace, lesson.message.has_value(), origin);
    lesson.firstReturn.report = lesson.report;
    lesson.firstReturn.origin = lesson.moore.origin = origin;
    return lesson;
}

} // namespace lunaqir
