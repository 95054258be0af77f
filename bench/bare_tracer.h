#pragma once
// The floor for the search: the same walk over a plain byte buffer with a
// one-pixel background border, no colour conversion, no drawing, no checks.
#include <cstdint>
#include <vector>

struct ByteImage {
    int width = 0, height = 0; // without the border
    std::vector<std::uint8_t> px; // (width + 2) x (height + 2), 1 = black
    std::uint8_t& At(int x, int y) { return px[std::size_t(y + 1) * (width + 2) + (x + 1)]; }
};

// Follows the outline from a start pixel on it; returns the number of steps.
int BareTrace(ByteImage& image, int startX, int startY, int heading, int maxSteps);

// The same over 32-bit pixels laid out as the drawing surface keeps them
// (black is 0 in the low 24 bits); the caller keeps the start off the edges.
int BareTrace32(const std::uint32_t* pixels, int stride, int startX, int startY, int heading, int maxSteps);
