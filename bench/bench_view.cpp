// One full frame of the zoomed view (surface, grid, markers) beside a plain
// drawImage of the same visible region scaled without smoothing: panning a
// zoom-16 view must stay smooth.
#include "platform/canvas.h"
#include "view/markers.h"
#include "view/view.h"

#include <benchmark/benchmark.h>

#include <QPainter>

using namespace lunaqir;

namespace {

constexpr QSize kFrame(1280, 1024);
constexpr int kZoom = 16;
const QPoint kScroll(300 * kZoom + 5, 100 * kZoom + 9); // not on a block's edge

const Canvas& Surface()
{
    static const Canvas canvas = [] {
        Canvas c(1280, 1024);
        for (int i = 0; i < 200; ++i)
            c.FillRect(QRect((i * 97) % 1200, (i * 61) % 950, 7 + i % 40, 5 + i % 30), (i % 3) ? clBlack : clRed);
        c.SetChangedCallback({});
        return c;
    }();
    return canvas;
}

void BM_ViewFrame(benchmark::State& state)
{
    const Canvas& canvas = Surface();
    QImage frame(kFrame, QImage::Format_RGB32);
    const ViewGeometry view{kZoom, kScroll};
    Markers markers;
    markers.searchPoint = view.SurfacePixel(QPointF(600, 500));
    markers.start = markers.searchPoint;
    markers.firstCode = 3;
    for (auto _ : state) {
        QPainter p(&frame);
        PaintView(p, canvas, view, frame.rect(), true, &markers);
    }
}

void BM_PlainScaled(benchmark::State& state)
{
    const QImage image = Surface().Image();
    QImage frame(kFrame, QImage::Format_RGB32);
    const ViewGeometry view{kZoom, kScroll};
    const QRect source = view.SurfaceRect(frame.rect());
    const QRect target = view.ToView(source);
    for (auto _ : state) {
        QPainter p(&frame);
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.drawImage(target, image, source);
    }
}

} // namespace

BENCHMARK(BM_ViewFrame)->Repetitions(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainScaled)->Repetitions(7)->Unit(benchmark::kMillisecond);
