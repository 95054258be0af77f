#pragma once
// The search behind the "Vatremo" button: scan down from the search point to
// the first black pixel, then follow the boundary keeping black on the left,
// storing one direction code a step and drawing the path magnified.
//
// The boundary is followed by a Moore-neighbour sweep: from 135 degrees
// clockwise of the heading, counter-clockwise through the eight neighbours,
// the first black one taken. The trace ends the first time it comes back to
// its start pixel, whatever heading it arrives with. Beside it, for lessons,
// the textbook's Moore-neighbour tracing with Jacob's stopping criterion
// (TraceRule::Moore), and the textbook's inner boundary tracing on four
// neighbours (Connectivity::Four), which stores four-neighbour codes.
#include "platform/canvas.h"
#include "trace/chain_code.h"
#include "trace/trace_state.h"
#include "trace/trace_steps.h"

#include <QPoint>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace lunaqir {

// The message to show, or nothing when the scan found no black pixel or the
// start pixel offered no heading. Stops after kChainCapacity codes. With
// `steps`, every decision is recorded there as well.
std::optional<QString> TraceBoundary(Canvas& canvas, TraceState& state, TraceSteps* steps = nullptr);

QString ChainLengthMessage(int length);

// How an outline is followed: a rule and a neighbourhood. Four neighbours
// take the textbook's inner boundary tracing, whose stopping criterion is
// Jacob's as for eight, so a neighbourhood alone names the textbook rule on
// four neighbours and the window's rule on eight.
struct Tracing {
    TraceRule rule = TraceRule::FirstReturn;
    Connectivity connectivity = Connectivity::Eight;

    Tracing() = default;
    Tracing(TraceRule r, Connectivity c = Connectivity::Eight) : rule(r), connectivity(c) {}
    Tracing(Connectivity c) : rule(c == Connectivity::Four ? TraceRule::Moore : TraceRule::FirstReturn), connectivity(c)
    {
    }
    bool operator==(const Tracing&) const = default;
};

// The same search with nothing drawn, so that the result depends on the
// surface alone, and with room for any number of codes: the chain code, and
// whether there was one to find.
struct Outline : ChainCode {
    // Inside: four neighbours, a search point with no background side neighbour.
    enum class Found : std::uint8_t { Traced, NoBlack, NoHeading, Inside };
    Found found = Found::NoBlack;
    TraceRule rule = TraceRule::FirstReturn;
};
// limit 0: no bound on the codes. The trace still ends: a path that has not
// come back after eight steps per pixel is going round a loop without its
// start, and stops there as at a limit. Four neighbours trace a lone pixel
// as an outline of 0 codes, and so does the textbook rule.
Outline FollowOutline(const Canvas& canvas, QPoint searchPoint, std::int64_t limit, Tracing how = {},
                      TraceSteps* steps = nullptr);

// What the window's search gives back for a closed code drawn filled on a
// grid of `size`: searched from just above its start pixel.
Outline TracedBack(const ChainCode& chain, QSize size);
// For a closed code that walks an outer outline clockwise on the screen
// (its area below 0), the one sentence that says the tracer walks it the
// other way, where it searches from and what it gives; else nothing.
std::optional<QString> WalkedTheOtherWay(const ChainCode& chain, QSize size);

} // namespace lunaqir
