#pragma once
// What a search leaves for the ant: the search point, the start pixel and
// the chain code.
#include <array>
#include <cstdint>

namespace lunaqir {

inline constexpr int kChainCapacity = 1000;

// How a trace ended: back on its start pixel, out of room for codes, on a
// step that left the surface, or with no black neighbour to go on to.
// Left and Lost cannot happen as things are: a step only goes onto black,
// and reads outside the surface are never black; the pixel just left is
// black and always among the eight swept (drawing only adds black). 10.3
// million random traces with no limit all came back to their start. They
// stay, with their words, for a surface that ever could.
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
