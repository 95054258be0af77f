#pragma once
// Small drawing surfaces for tests, drawn from rows of text: '#' is black,
// anything else white.
#include "platform/canvas.h"
#include "trace/direction.h"
#include "trace/magnified.h"
#include "trace/trace_state.h"

#include <QStringList>

#include <set>
#include <utility>

namespace lunaqir::test {

inline Canvas SurfaceFromArt(const QStringList& art, int width = 0, int height = 0)
{
    int w = width, h = std::max<int>(height, int(art.size()));
    for (const QString& row : art)
        w = std::max<int>(w, int(row.size()));
    Canvas canvas(w, h);
    for (int y = 0; y < art.size(); ++y)
        for (int x = 0; x < art[y].size(); ++x)
            if (art[y][x] == u'#')
                canvas.SetPixel(x, y, clBlack);
    return canvas;
}
// Rows written as literals in place.
inline Canvas SurfaceFromArt(std::initializer_list<const char*> art, int width = 0, int height = 0)
{
    QStringList rows;
    for (const char* row : art)
        rows += QString::fromUtf8(row);
    return SurfaceFromArt(rows, width, height);
}

using PixelSet = std::set<std::pair<int, int>>;

// The pixels the magnified outline of a replayed code must cover: three per
// step, from the magnified start of the step, its magnified end excluded.
inline PixelSet MagnifiedPath(int x, int y, const TraceState& s)
{
    PixelSet pixels;
    for (int i = 0; i < s.ChainLength; ++i) {
        const int m = s.ChainCodes[i];
        const QPoint from = Magnified(x, y);
        for (int t = 0; t < 3; ++t)
            pixels.emplace(from.x() + t * DirDX[m], from.y() + t * DirDY[m]);
        x += DirDX[m];
        y += DirDY[m];
    }
    return pixels;
}

inline int CountPixels(const Canvas& canvas, const QRect& area, TColor colour)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += canvas.Pixel(x, y) == colour;
    return n;
}

inline PixelSet BlackPixels(const Canvas& canvas, const QRect& area)
{
    PixelSet pixels;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (canvas.Pixel(x, y) == clBlack)
                pixels.emplace(x, y);
    return pixels;
}

} // namespace lunaqir::test
