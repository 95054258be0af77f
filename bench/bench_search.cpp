// The whole search against the bare loop and OpenCV's findContours, per
// boundary pixel, on the same outlines.
#include "trace/boundary_tracer.h"
#include "trace/direction.h"
#include "bench/fixtures.h"

#include <benchmark/benchmark.h>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <chrono>
#include <vector>

using namespace lunaqir;

const SearchFixture& Block1000()
{
    static const SearchFixture f = [] {
        SearchFixture s{"block", Canvas(1400, 800), QPoint(300, 0), QRect(150, 1, 300, 202)};
        s.canvas.FillRect(s.shape, clBlack);
        return s;
    }();
    return f;
}

const SearchFixture& Glyph()
{
    static const SearchFixture f = [] {
        SearchFixture s{"glyph", Canvas(900, 700), QPoint(), QRect(10, 10, 120, 110)};
        Font font;
        font.Name = QStringLiteral("標楷體");
        font.PixelHeight = 96;
        font.Bold = true;
        s.canvas.SetFont(font);
        s.canvas.TextOut(10, 10, QStringLiteral("我"));
        // The longest outline met by going down a column of the glyph.
        int best = 0;
        for (int x = 10; x < 130; ++x) {
            Canvas probe = s.canvas;
            TraceState t;
            t.ClickX = x;
            t.ClickY = 0;
            if (TraceBoundary(probe, t) && t.ChainLength > best && t.ChainLength < kChainCapacity) {
                best = t.ChainLength;
                s.click = QPoint(x, 0);
            }
        }
        return s;
    }();
    return f;
}

ByteImage ToBytes(const SearchFixture& f)
{
    ByteImage b;
    b.width = f.shape.right() + 2;
    b.height = f.shape.bottom() + 2;
    b.px.assign(std::size_t(b.width + 2) * (b.height + 2), 0);
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            b.At(x, y) = f.canvas.Pixel(x, y) == clBlack;
    return b;
}

namespace {

const SearchFixture& Pick(int which)
{
    return which == 0 ? Block1000() : Glyph();
}

// A search on a copy of the fixture: where the outline starts, and its codes.
TraceState Traced(const SearchFixture& f)
{
    Canvas canvas = f.canvas;
    TraceState t;
    t.ClickX = f.click.x();
    t.ClickY = f.click.y();
    TraceBoundary(canvas, t);
    return t;
}

void Report(benchmark::State& state, const SearchFixture& f, double pixels)
{
    state.SetLabel(f.name);
    state.counters["codes"] = pixels;
    state.counters["per_pixel"] =
        benchmark::Counter(pixels, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Search(benchmark::State& state)
{
    const SearchFixture& f = Pick(int(state.range(0)));
    Canvas canvas = f.canvas; // the outline drawn by the first search is redrawn alike after
    int steps = 0;
    for (auto _ : state) {
        TraceState t;
        t.ClickX = f.click.x();
        t.ClickY = f.click.y();
        benchmark::DoNotOptimize(TraceBoundary(canvas, t));
        steps = t.ChainLength;
    }
    Report(state, f, steps);
}

void BM_BareLoop(benchmark::State& state)
{
    const SearchFixture& f = Pick(int(state.range(0)));
    ByteImage bytes = ToBytes(f);
    // The same start pixel and heading as the search finds.
    const TraceState t = Traced(f);
    int heading = 0;
    for (int i : {0, 2, 4, 6})
        if (bytes.At(t.StartX + DirDX[i], t.StartY + DirDY[i])
            && !bytes.At(t.StartX + DirDX[RightOf(i)], t.StartY + DirDY[RightOf(i)])) {
            heading = i;
            break;
        }
    int steps = 0;
    for (auto _ : state) {
        steps = BareTrace(bytes, t.StartX, t.StartY, heading, kChainCapacity);
        benchmark::DoNotOptimize(steps);
    }
    Report(state, f, steps);
}

// The same walk over the surface's own 32-bit pixels: how much of the gap to
// the bare loop is the pixel format and layout rather than the search.
void BM_BareLoop32(benchmark::State& state)
{
    const SearchFixture& f = Pick(int(state.range(0)));
    const TraceState t = Traced(f);
    const QImage& image = f.canvas.Image();
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(image.constBits());
    const int stride = int(image.bytesPerLine() / 4);
    const int heading = t.ChainCodes[0] & 6; // straight edges here: the first code is the heading
    int steps = 0;
    for (auto _ : state) {
        steps = BareTrace32(pixels, stride, t.StartX, t.StartY, heading, kChainCapacity);
        benchmark::DoNotOptimize(steps);
    }
    Report(state, f, steps);
}

void BM_FindContours(benchmark::State& state)
{
    const SearchFixture& f = Pick(int(state.range(0)));
    const ByteImage bytes = ToBytes(f);
    const cv::Mat image(bytes.height + 2, bytes.width + 2, CV_8UC1, const_cast<std::uint8_t*>(bytes.px.data()));
    std::size_t points = 0;
    for (auto _ : state) {
        std::vector<std::vector<cv::Point>> contours;
        cv::findContours(image, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_NONE);
        points = 0;
        for (const auto& c : contours)
            points += c.size();
        benchmark::DoNotOptimize(points);
    }
    Report(state, f, double(points));
}

// The search and findContours in turns, each timed on its own, so that
// whatever else the machine does falls on both alike: the ratio of their
// median times per boundary pixel. (Timed apart, the two figures were taken
// seconds away from each other and their ratio moved by a third between runs.)
void BM_SearchBesideFindContours(benchmark::State& state)
{
    const SearchFixture& f = Pick(int(state.range(0)));
    Canvas canvas = f.canvas;
    const ByteImage bytes = ToBytes(f);
    const cv::Mat image(bytes.height + 2, bytes.width + 2, CV_8UC1, const_cast<std::uint8_t*>(bytes.px.data()));
    using Clock = std::chrono::steady_clock;
    std::vector<double> search, opencv;
    int steps = 0;
    std::size_t points = 0;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        TraceState t;
        t.ClickX = f.click.x();
        t.ClickY = f.click.y();
        benchmark::DoNotOptimize(TraceBoundary(canvas, t));
        const Clock::time_point t1 = Clock::now();
        std::vector<std::vector<cv::Point>> contours;
        cv::findContours(image, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_NONE);
        const Clock::time_point t2 = Clock::now();
        steps = t.ChainLength;
        points = 0;
        for (const auto& c : contours)
            points += c.size();
        search.push_back(std::chrono::duration<double>(t1 - t0).count());
        opencv.push_back(std::chrono::duration<double>(t2 - t1).count());
    }
    const auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    if (!search.empty() && steps > 0 && points > 0)
        state.counters["ratio"] = (median(search) / steps) / (median(opencv) / double(points));
    state.SetLabel(f.name);
}

// The headless trace on eight and on four neighbours side by side, each per
// code it stores: a four-neighbour outline has more codes than the
// eight-neighbour one of the same shape wherever the boundary runs diagonally.
void BM_Follow(benchmark::State& state)
{
    const SearchFixture& f = Pick(int(state.range(0)));
    const auto hood = state.range(1) == 4 ? Connectivity::Four : Connectivity::Eight;
    std::size_t codes = 0;
    for (auto _ : state) {
        const Outline outline = FollowOutline(f.canvas, f.click, 0, hood);
        codes = outline.codes.size();
        benchmark::DoNotOptimize(codes);
    }
    Report(state, f, double(codes));
    state.SetLabel(std::string(f.name) + (hood == Connectivity::Four ? ", four" : ", eight"));
}

} // namespace

BENCHMARK(BM_Follow)->Args({0, 8})->Args({0, 4})->Args({1, 8})->Args({1, 4})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Search)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchBesideFindContours)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareLoop)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareLoop32)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindContours)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
