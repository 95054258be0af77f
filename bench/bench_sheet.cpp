// A worksheet and a quiz against making the same exercises without writing
// them: what the PDF and the XML add.
#include "sheet/quiz.h"
#include "sheet/worksheet.h"

#include <benchmark/benchmark.h>

using namespace lunaqir;

namespace {

// The fixed seed makes requests of equal count identical, so the timings below can be compared.
SheetRequest Request(int count)
{
    SheetRequest request;
    request.count = count;
    request.seed = 100;
    return request;
}

void BM_MakeExercises(benchmark::State& state)
{
    const SheetRequest request = Request(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(SheetExercises(request));
}

void BM_Worksheet12(benchmark::State& state)
{
    const SheetRequest request = Request(12);
    // The exercises are made anew in each pass, so the PDF's own share is this time less
    // BM_MakeExercises at 12.
    for (auto _ : state)
        benchmark::DoNotOptimize(WorksheetPdf(request, SheetExercises(request).value(), SheetPart::Sheet));
}

void BM_Quiz30(benchmark::State& state)
{
    const SheetRequest request = Request(30);
    for (auto _ : state)
        benchmark::DoNotOptimize(MoodleQuiz(SheetExercises(request).value()));
}

} // namespace

// 12 and 30 match the counts of the worksheet and the quiz; change them together, or the
// difference means nothing.
BENCHMARK(BM_MakeExercises)->Arg(12)->Arg(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Worksheet12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Quiz30)->Unit(benchmark::kMillisecond);
