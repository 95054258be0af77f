#pragma once
// Every outline of a black-and-white picture at once: the outer outline of
// each object, the outline of each of its holes, objects inside holes and
// so on down, as a tree. Border following after S. Suzuki and K. Abe,
// "Topological structural analysis of digitized binary images by border
// following", CVGIP 30 (1985) 32-46: one raster scan, each border followed
// once when the scan first meets it, its parent found from the last border
// the scan crossed on that row. Pixels beyond the picture are background,
// so a shape touching the edge is closed along it.
#include "platform/canvas.h"
#include "trace/bitmap.h"
#include "trace/chain_code.h"
#include "trace/direction.h"
#include "trace/trace_steps.h"

#include <cstdint>
#include <vector>

namespace lunaqir {

struct NestedOutline {
    // From its start, the pixel where the raster scan first meets it (for
    // an outer outline its top-left pixel; for a hole the black pixel left
    // of the hole's top-left pixel), round to the start again; closed.
    ChainCode chain;
    int parent = -1; // the outline it lies in: the hole an object is in, or a hole's object; -1 for none
    int depth = 0; // 0 for an object in no hole, 1 for its holes, 2 for an object in one of them …
    bool hole = false;
};

// In the order the scan meets them, a parent always before its children.
// On eight neighbours objects are eight-connected and holes the
// four-connected background they enclose; on four, the reverse.
std::vector<NestedOutline> EveryOutline(const Bitmap& picture, Connectivity connectivity = Connectivity::Eight);
// The same from rows packed eight pixels a byte, (width + 7) / 8 bytes a
// row, the high bit first, 1 for black: a large picture need never be
// held a byte a pixel.
std::vector<NestedOutline> EveryOutlineOfPacked(const std::uint8_t* bits, int width, int height,
                                                Connectivity connectivity = Connectivity::Eight);

// The surface as searches read it: black where a visible pixel is black.
Bitmap SurfaceBitmap(const Canvas& canvas);

// The decisions behind an outline already found, for step mode: at each
// pixel the sweep counter-clockwise from the step after the pixel it came
// from (at the start, the outline's last pixel) to the code taken, each
// neighbour as `picture` has it, and the closing sweep back at the start.
TraceSteps StepsAlong(const ChainCode& chain, const Bitmap& picture);

} // namespace lunaqir
