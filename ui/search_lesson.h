#pragma once
// One press of "Vatremo" as the lesson sees it: the search itself, which
// draws and stores what the box and the ant need, with every decision
// recorded for step mode; and what the window then says: the box, the
// report, the markers and the report panel's line. No widget is needed, so
// all of it can be tried on a bare canvas.
#include "platform/canvas.h"
#include "trace/bitmap.h"
#include "trace/chain_code.h"
#include "trace/boundary_tracer.h"
#include "trace/trace_state.h"
#include "trace/trace_steps.h"
#include "view/markers.h"

#include <QString>

#include <cstdint>

#include <optional>

namespace lunaqir {

// One rule's trace with every decision, and its report.
struct RecordedTrace {
    TraceSteps steps;
    QString report; // empty when the rule found nothing to trace
    // The window's pixel that words give as (0, 0): a picture's top-left
    // pixel, so that they speak in the picture's own coordinates.
    QPoint origin;
};

struct SearchLesson {
    // The chain-length box's text; nothing when the search found nothing.
    std::optional<QString> message;
    // The box's details, the clipboard's and the report panel's text.
    QString report;
    // The report panel's line: why nothing was found, or where the drawing was cut.
    QString status;
    Markers markers;
    // The search's every decision, with its report: what step mode replays.
    RecordedTrace recorded;
};

// Runs the search from `trace`'s search point, as the button does.
// `markers` are the marks before; the search point's cross follows the scan.
// `searchBy` other than the window's rule follows that outline on the
// surface as it is, then stores and draws it as the window's search does
// (four-neighbour moves stored as the eight-neighbour codes of the same
// moves, which the ant walks), and its report names the choice.
SearchLesson RunSearchLesson(Canvas& canvas, TraceState& trace, const Markers& markers, Tracing searchBy = {});

// An outline already found (every outline at once) made the lesson's with
// no search and nothing drawn: the ant's start and codes (the first
// kChainCapacity of them), the markers, the report headed by `title`, and
// the steps along it, each neighbour as `picture` (the surface as searched) has it.
SearchLesson OutlineLesson(const Canvas& canvas, TraceState& trace, const Markers& markers, const ChainCode& chain,
                           const Bitmap& picture, const QString& title);

} // namespace lunaqir
