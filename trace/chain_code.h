#pragma once
// A chain code as one value: where it starts, its codes in walking order and
// how the trace that made it ended. The tracer's headless run, the report
// and its JSON all speak of this.
#include "trace/direction.h"
#include "trace/trace_state.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <span>
#include <vector>

namespace lunaqir {

struct ChainCode {
    QPoint start;
    std::vector<std::uint8_t> codes;
    TraceEnd ended = TraceEnd::Start;
    Connectivity connectivity = Connectivity::Eight; // what the codes count in

    // The pixels the code visits in walking order, the start first: one
    // more than there are codes.
    std::vector<QPoint> Points() const;
    // The smallest rectangle holding them.
    QRect Bounds() const;
};

// The window's last trace as such a value.
ChainCode ChainOf(const TraceState& state);

// The codes as digits, "0" to "7" (or "0" to "3"), in walking order.
QString Digits(std::span<const std::uint8_t> codes);
inline QString Digits(const ChainCode& chain)
{
    return Digits(chain.codes);
}
QString Digits(const TraceState& state);

} // namespace lunaqir
