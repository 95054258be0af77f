// The ant's pace with the real message pump and pause: 100 codes should take
// 100 x 130 ms and hardly more.
#include "ant/ant_walk.h"
#include "trace/boundary_tracer.h"

#include <benchmark/benchmark.h>

using namespace lunaqir;

namespace {

void BM_WalkPace100(benchmark::State& state)
{
    Canvas canvas(900, 700);
    Font font;
    font.Name = QStringLiteral("標楷體");
    font.PixelHeight = 96;
    font.Bold = true;
    canvas.SetFont(font);
    canvas.FillRect(QRect(20, 10, 26, 26), clBlack); // 100 boundary pixels
    TraceState trace;
    trace.ClickX = 30;
    trace.ClickY = 0;
    TraceBoundary(canvas, trace);
    AntState ant;
    QtMessagePump pump;
    for (auto _ : state)
        AntWalk(canvas, trace, ant, pump, [] { return false; });
    state.counters["codes"] = trace.ChainLength;
}

} // namespace

BENCHMARK(BM_WalkPace100)->Iterations(1)->Repetitions(3)->UseRealTime()->Unit(benchmark::kMillisecond);
