#pragma once
// How the program ends, in each mode with no window and at the window's start.
namespace lunaqir {

// Did what was asked: printed, written, drawn.
inline constexpr int kDone = 0;
// `lunaqir trace`: an outline traced, or none found; a bad picture for the
// window gives kBadUsage too.
inline constexpr int kTraced = 0;
inline constexpr int kNothingToTrace = 1;
// The command line cannot be understood, or what it names cannot be read
// or written.
inline constexpr int kBadUsage = 2;
// `lunaqir check`: the answer is right, or it is not (bad usage is kBadUsage).
inline constexpr int kCorrect = 0;
inline constexpr int kNotCorrect = 1;
// `lunaqir mark`: some rows could not be read, and the rest were marked;
// `lunaqir outlines`: some pictures could not be read, and the rest were traced.
inline constexpr int kSomeSkipped = 1;
// The window's command line with no display to open it on.
inline constexpr int kNoDisplay = 1;

} // namespace lunaqir
