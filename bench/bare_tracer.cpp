#include "bare_tracer.h"

int BareTrace(ByteImage& image, int startX, int startY, int heading, int maxSteps)
{
    static constexpr int dx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
    static constexpr int dy[8] = {0, -1, -1, -1, 0, 1, 1, 1};
    const int stride = image.width + 2;
    int offsets[8];
    for (int m = 0; m < 8; ++m)
        offsets[m] = dy[m] * stride + dx[m];
    const std::uint8_t* base = image.px.data();
    const int start = (startY + 1) * stride + startX + 1;
    int p = start, steps = 0;
    while (steps < maxSteps) {
        int m = (heading + 5) & 7, k = 0;
        while (k < 8 && !base[p + offsets[m]]) {
            m = (m + 1) & 7;
            ++k;
        }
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
