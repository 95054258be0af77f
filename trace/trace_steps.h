#pragma once
// The decisions behind a trace, one by one, for a lesson: where the scan
// went, which side neighbours the heading rule tested, and at every step the
// pixel stood on, the heading, each neighbour tested in order and the one
// taken. Recorded only when asked for.
#include "trace/direction.h"
#include "trace/trace_state.h"

#include <QPoint>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace lunaqir {

// How the trace goes round. FirstReturn: the sweep of the window's search,
// ending the first time it comes back to its start pixel. Moore: the
// textbook's Moore-neighbour tracing with Jacob's stopping criterion.
enum class TraceRule : std::uint8_t { FirstReturn, Moore };

// Four neighbours have the one rule, FollowOutline's with Connectivity::Four;
// probes, headings and codes are then four-neighbour codes.

struct Probe {
    std::uint8_t code = 0;
    QPoint at;
    bool black = false;
};

// An axis direction the heading rule tried: black ahead, background on the right?
struct HeadingTest {
    std::uint8_t code = 0;
    QPoint at;
    bool black = false;
    QPoint right; // the neighbour 90 degrees clockwise of `code`
    bool rightBlack = false;
};

struct TraceStep {
    QPoint at; // where it stood before the step
    int heading = -1; // before the step; -1 on the first of the textbook rule and of four neighbours
    std::array<Probe, 8> probes{};
    std::uint8_t probeCount = 0;
    int took = -1; // the code found, -1 when none was
};

struct TraceSteps {
    // The steps along an outline already found (every outline at once): no
    // scan, each sweep from the pixel it came from, the start's from the last.
    bool given = false;
    TraceRule rule = TraceRule::FirstReturn;
    Connectivity connectivity = Connectivity::Eight;
    QPoint scanFrom, scanTo; // scanTo: the start pixel, or where the scan gave up
    bool scanFound = false;
    std::vector<HeadingTest> headingTests;
    int heading = -1; // the starting heading the rule chose
    int dir = -1; // four neighbours: dir before the first sweep
    // steps[i] stored codes[i].
    std::vector<TraceStep> steps;
    // The sweep that ended the trace without storing: back at the start with
    // the first code found again (textbook rule, four neighbours), none found
    // round a lone pixel, or a step off the surface.
    std::optional<TraceStep> closing;
    TraceEnd ended = TraceEnd::Start;
};

} // namespace lunaqir
