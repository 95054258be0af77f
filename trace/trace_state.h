#pragma once
// What a search leaves for the ant: the search point, the start pixel and
// the chain code.
#include <array>
#include <cstdint>

namespace lunaqir {

inline constexpr int kChainCapacity = 1000;

// How a trace ended: back on its start pixel, out of room for codes, on a
// step that left the surface, or with no black neighbour to go on to (only
// when the surface changed under it).
enum class TraceEnd : std::uint8_t { Start, Limit, Left, Lost };

struct TraceState {
    // Search point before the user clicks; afterwards the tracer's last position.
    std::int32_t ClickX = 110;
    std::int32_t ClickY = 100;
    std::int32_t StartX = 0;
    std::int32_t StartY = 0;
    // Only ChainCodes[0 .. ChainLength-1] belong to the last search.
    std::array<std::uint8_t, kChainCapacity> ChainCodes{};
    std::int32_t ChainLength = 0;
    // How the last trace that got under way ended.
    TraceEnd Ended = TraceEnd::Start;
};

} // namespace lunaqir
