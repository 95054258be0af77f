#pragma once
// The surfaces every benchmark of the search works on, built once.
#include "bench/bare_tracer.h"
#include "platform/canvas.h"
#include "trace/trace_state.h"

struct SearchFixture {
    const char* name;
    lunaqir::Canvas canvas;
    QPoint click;
    QRect shape; // where the shape lies, for the byte image
};

// A 300 x 202 block: exactly 1000 boundary pixels.
const SearchFixture& Block1000();
// The outer outline of 我 in the 96-pixel bold face the program starts with.
const SearchFixture& Glyph();

ByteImage ToBytes(const SearchFixture& f);
