#pragma once
// How the program ends, in each mode with no window and at the window's start.
namespace lunaqir {

// Exit statuses of `lunaqir trace`; a bad picture for the window gives kBadUsage too.
inline constexpr int kTraced = 0;
inline constexpr int kNothingToTrace = 1;
inline constexpr int kBadUsage = 2;
// `lunaqir check`: the answer is right, or it is not (bad usage is kBadUsage).
inline constexpr int kCorrect = 0;
inline constexpr int kNotCorrect = 1;
// The window's command line with no display to open it on.
inline constexpr int kNoDisplay = 1;

} // namespace lunaqir
