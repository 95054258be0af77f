// Every outline of a picture against OpenCV's findContours (RETR_TREE,
// CHAIN_APPROX_NONE), one core, on the same pixels: a page of text of
// 4000 x 3000 (a scanned page, binarised), a 1920 x 1080 picture of text
// and shapes with holes, and noise of 1024 x 1024 (many small shapes and
// holes). Each iteration traces the whole picture; ours gives the codes,
// findContours the points. Target: ours at most 1.0x findContours.
#include "bench/page.h"
#include "trace/every_outline.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>
#include <opencv2/imgproc.hpp>

#include <random>

using namespace lunaqir;

namespace {

struct Fixture {
    Bitmap bitmap;
    cv::Mat mat;
};

Fixture FromImage(const QImage& image)
{
    Fixture f{Bitmap(image.width(), image.height()),
              cv::Mat(image.height() + 2, image.width() + 2, CV_8UC1, cv::Scalar(0))};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                f.bitmap.pixels[std::size_t(y) * std::size_t(image.width()) + std::size_t(x)] = 1;
                f.mat.at<std::uint8_t>(y + 1, x + 1) = 255;
            }
    return f;
}

const Fixture& Picture(int which)
{
    static const Fixture page = FromImage(TextPage(4000, 3000, 40));
    static const Fixture hd = FromImage(TextPage(1920, 1080, 28));
    static const Fixture noise = [] {
        QImage image(1024, 1024, QImage::Format_RGB32);
        std::mt19937 random(1024);
        for (int y = 0; y < 1024; ++y)
            for (int x = 0; x < 1024; ++x)
                image.setPixel(x, y, random() % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        return FromImage(image);
    }();
    return which == 0 ? page : which == 1 ? hd : noise;
}

// Arg: 0 the page, 1 the 1920 x 1080 picture, 2 noise.
void BM_EveryOutlineOf(benchmark::State& state)
{
    const Fixture& f = Picture(int(state.range(0)));
    std::size_t codes = 0;
    for (auto _ : state) {
        const std::vector<NestedOutline> outlines = EveryOutline(f.bitmap);
        codes = 0;
        for (const NestedOutline& o : outlines)
            codes += o.chain.codes.size();
        benchmark::DoNotOptimize(outlines);
    }
    state.counters["codes"] = double(codes);
}

void BM_FindContoursTree(benchmark::State& state)
{
    const Fixture& f = Picture(int(state.range(0)));
    std::size_t points = 0;
    for (auto _ : state) {
        std::vector<std::vector<cv::Point>> contours;
        std::vector<cv::Vec4i> hierarchy;
        cv::findContours(f.mat, contours, hierarchy, cv::RETR_TREE, cv::CHAIN_APPROX_NONE);
        points = 0;
        for (const auto& c : contours)
            points += c.size();
        benchmark::DoNotOptimize(contours);
    }
    state.counters["points"] = double(points);
}

} // namespace

BENCHMARK(BM_EveryOutlineOf)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindContoursTree)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
