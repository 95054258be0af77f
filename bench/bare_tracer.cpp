/*
 * Walks round a black shape on raw pixels and counts the steps, as a baseline for timing. Both
 * entry points turn the start into an index and pass Follow their own test for black, so the walk
 * itself is the same for either pixel format.
 */
#include "bench/bare_tracer.h"

namespace {

constexpr int kDx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr int kDy[8] = {0, -1, -1, -1, 0, 1, 1, 1};

template <class Pixel, class IsBlack>
int Follow(const Pixel* base, int stride, int start, int heading, int maxSteps, IsBlack black)
{
    int offsets[8];
    for (int m = 0; m < 8; ++m)
        offsets[m] = kDy[m] * stride + kDx[m];
    int p = start, steps = 0;
    while (steps < maxSteps) {
        // Starts just past the way back, which is heading + 4: after code 0 it tries 5, 6, 7, 0
        // and so on, with the pixel it came from (4) last.
        int m = (heading + 5) & 7, k = 0;
        while (k < 8 && !black(base[p + offsets[m]])) {
            m = (m + 1) & 7;
            ++k;
        }
        // All eight neighbours are background, so a lone pixel returns 0 steps.
        if (k == 8)
            break;
        p += offsets[m];
        heading = m;
        ++steps;
        if (p == start)
            break;
    }
    return steps;
}

} // namespace

int BareTrace(ByteImage& image, int startX, int startY, int heading, int maxSteps)
{
    const int stride = image.width + 2;
    return Follow(image.px.data(), stride, (startY + 1) * stride + startX + 1, heading, maxSteps,
                  [](std::uint8_t v) { return v != 0; });
}

int BareTrace32(const std::uint32_t* pixels, int stride, int startX, int startY, int heading, int maxSteps)
{
    return Follow(pixels, stride, startY * stride + startX, heading, maxSteps,
                  [](std::uint32_t v) { return (v & 0xFFFFFFu) == 0; });
}
