/*
 * Turns a search, or an outline found beforehand, into what the window shows: the stored trace,
 * the markers, the report and a status line. RunSearchLesson either lets TraceBoundary do the
 * whole search or follows the outline first and hands it to StoreAndDraw. Both ways leave their
 * result in the same TraceState, and the markers and status are read from it, so the trace must be
 * finished before they are made. OutlineLesson fills the same state from a given chain and leaves
 * the canvas as it is.
 */
#include "ui/search_lesson.h"

#include "platform/words.h"
#include "report/chain_report.h"
#include "trace/boundary_tracer.h"
#include "trace/direction.h"
#include "trace/every_outline.h"
#include "trace/magnified.h"

#include <algorithm>

namespace lunaqir {

namespace {

QString StatusAfter(const Canvas& canvas, const TraceState& trace, bool found, QPoint origin)
{
    // A search point below the client area stands for a scan that ran off the bottom: with a
    // height of 600, StoreAndDraw leaves ClickY at 601. This must be tested before the next case,
    // which takes StartX and StartY to be a pixel really found.
    if (!found && trace.ClickY > canvas.ClientHeight())
        return Words::tr("The last search found no black pixel at or below the search point.");
    if (!found)
        return Words::tr("The last search found a black pixel at (%1, %2) but no way to go from it "
                         "(a lone pixel, one touching others only at corners, or one inside a solid area).")
            .arg(trace.StartX - origin.x())
            .arg(trace.StartY - origin.y());
    // One line is returned, so the order is the priority: a cut drawing hides the note that the
    // picture was edited.
    if (const auto cut = canvas.Cut())
        return Words::tr("Drawing cut at %1 × %2.").arg(cut->width()).arg(cut->height());
    if (canvas.PictureEdited())
        return Words::tr("The picture is edited by hand: searches read it as it now is.");
    return {};
}

// What the window's search stores and draws, for an outline already followed.
std::optional<QString> StoreAndDraw(Canvas& canvas, TraceState& s, const Outline& outline)
{
    // Zeroed before the early returns, so that a search that fails leaves no earlier codes counted
    // as its own.
    s.ChainLength = 0;
    if (outline.found == Outline::Found::NoBlack) {
        s.ClickY = canvas.ClientHeight() + 1; // the scan ran off the bottom
        return std::nullopt;
    }
    // Set even when no move is possible from the pixel: the status names it, and ClickY no longer
    // reads as a scan off the bottom.
    s.StartX = s.ClickX = outline.start.x();
    s.StartY = s.ClickY = outline.start.y();
    if (outline.found != Outline::Found::Traced)
        return std::nullopt;
    const bool four = outline.connectivity == Connectivity::Four;
    const std::size_t n = std::min(outline.codes.size(), std::size_t(kChainCapacity));
    canvas.SetPenColor(clBlack);
    // `at` goes along the outline in true pixels, while `last` is the same place on the enlarged
    // drawing, where the strokes are made.
    QPoint at = outline.start, last = Magnified(at.x(), at.y());
    for (std::size_t i = 0; i < n; ++i) {
        // Neighbour below is called without a connectivity, so a four-neighbour code has to be
        // turned into its eight-neighbour equal first.
        const int code = four ? EightCode(outline.codes[i]) : outline.codes[i];
        s.ChainCodes[i] = std::uint8_t(code);
        at = Neighbour(at, code);
        canvas.MoveTo(last.x(), last.y());
        last = Magnified(at.x(), at.y());
        canvas.LineTo(last.x(), last.y());
    }
    s.ChainLength = std::int32_t(n);
    // The search point is left where the codes end, which for a chain cut at kChainCapacity need
    // not be the start.
    s.ClickX = at.x();
    s.ClickY = at.y();
    s.Ended = outline.ended;
    return ChainLengthMessage(s.ChainLength);
}

} // namespace

SearchLesson RunSearchLesson(Canvas& canvas, TraceState& trace, const Markers& markers, Tracing searchBy)
{
    SearchLesson lesson;
    // Stays empty without a picture, and the origin further down then falls back to (0, 0), so
    // words give plain window pixels.
    const std::optional<QPoint> pictureAt =
        canvas.HasPicture() ? std::optional(canvas.PictureRect().topLeft()) : std::nullopt;
    std::optional<ChainReport> chosen;
    if (searchBy == Tracing()) {
        // The search records its every decision as it runs: with typed text
        // it reads what it draws, so a second run could differ.
        lesson.message = TraceBoundary(canvas, trace, &lesson.recorded.steps);
    } else {
        // Followed on the surface as it is, then stored and drawn.
        const Outline outline =
            FollowOutline(canvas, QPoint(trace.ClickX, trace.ClickY), kChainCapacity, searchBy, &lesson.recorded.steps);
        lesson.message = StoreAndDraw(canvas, trace, outline);
        // Made from the outline itself, since the trace now holds eight-neighbour codes and would
        // report a four-neighbour search as something else.
        if (lesson.message)
            chosen = MakeReport(outline, kChainCapacity, outline.rule);
    }

    lesson.markers = markers;
    if (lesson.markers.searchPoint) // the search point has moved with the trace
        lesson.markers.searchPoint = QPoint(trace.ClickX, trace.ClickY);
    // Cleared first and set again on success, so that a failed search does not keep the start and
    // first code of the one before.
    lesson.markers.start.reset();
    lesson.markers.firstCode = -1;
    lesson.markers.magnified = true;
    if (lesson.message) {
        lesson.markers.start = QPoint(trace.StartX, trace.StartY);
        if (trace.ChainLength > 0)
            lesson.markers.firstCode = trace.ChainCodes[0];
        ChainReport made = chosen ? *chosen : MakeReport(trace);
        // Beside an eight-neighbour code, its four-neighbour path: what a diagonal step is.
        if (made.connectivity == Connectivity::Eight)
            made.fourPath = ChainOf(trace).FourConnectedPath(canvas);
        lesson.report = ReportText(made, QStringLiteral("window"), pictureAt);
        if (canvas.PictureEdited())
            lesson.report += Words::tr("\nThe picture was edited by hand before this search.\n");
        if (const auto cut = canvas.Cut())
            lesson.report += Words::tr("\nDrawing cut at %1 × %2: what lies beyond was not kept.\n")
                                 .arg(cut->width())
                                 .arg(cut->height());
    }
    const QPoint origin = pictureAt.value_or(QPoint());
    lesson.status = StatusAfter(canvas, trace, lesson.message.has_value(), origin);
    lesson.recorded.report = lesson.report;
    lesson.recorded.origin = origin;
    return lesson;
}

SearchLesson OutlineLesson(const Canvas& canvas, TraceState& trace, const Markers& markers, const ChainCode& chain,
                           const Bitmap& picture, const QString& title)
{
    SearchLesson lesson;
    const std::optional<QPoint> pictureAt =
        canvas.HasPicture() ? std::optional(canvas.PictureRect().topLeft()) : std::nullopt;
    const bool four = chain.connectivity == Connectivity::Four;
    const std::size_t n = std::min(chain.codes.size(), std::size_t(kChainCapacity));
    for (std::size_t i = 0; i < n; ++i)
        trace.ChainCodes[i] = std::uint8_t(four ? EightCode(chain.codes[i]) : chain.codes[i]);
    trace.ChainLength = std::int32_t(n);
    // Nothing is walked here, so the search point stays at the start instead of moving to the end
    // of the codes.
    trace.StartX = trace.ClickX = chain.start.x();
    trace.StartY = trace.ClickY = chain.start.y();
    // Limit is for a chain longer than the store: with kChainCapacity + 1 codes the last one is
    // left out and the trace has not come back to its start.
    trace.Ended = chain.codes.size() > n ? TraceEnd::Limit : TraceEnd::Start;

    lesson.markers = markers;
    if (lesson.markers.searchPoint)
        lesson.markers.searchPoint = chain.start;
    lesson.markers.start = chain.start;
    lesson.markers.firstCode = n > 0 ? trace.ChainCodes[0] : -1;
    lesson.markers.magnified = false; // nothing is drawn magnified

    // The report is given the full chain, marked as back at its start, even when the trace above
    // holds just its first part.
    ChainCode closed = chain;
    closed.ended = TraceEnd::Start;
    ChainReport made = MakeReport(closed, 0, TraceRule::Moore);
    if (!four)
        made.fourPath = closed.FourConnectedPath(canvas);
    lesson.report = title + u'\n' + ReportText(made, QStringLiteral("window"), pictureAt);
    if (chain.codes.size() > n)
        lesson.report += Words::tr("\nThe ant walks the first %1 codes.\n").arg(kChainCapacity);
    // Counts the whole chain, so it can be larger than trace.ChainLength.
    lesson.message = ChainLengthMessage(int(chain.codes.size()));
    const QPoint origin = pictureAt.value_or(QPoint());
    lesson.recorded.steps = StepsAlong(chain, picture);
    lesson.recorded.report = lesson.report;
    lesson.recorded.origin = origin;
    return lesson;
}

} // namespace lunaqir
