// Exercises of the second version against the first: making 1000 of each
// kind from seeds 0 to 999 (each id's own shapes drawn and refused), and
// choosing 1000 for sheets (seeds passed over for their length or shape
// number); marking 1000 answers; a sheet of 12 against the PDF writer's
// floor, the same pages with one line of text each.
#include "exercise/exercise.h"
#include "exercise/marking.h"
#include "exercise/selection.h"
#include "sheet/worksheet.h"

#include <QBuffer>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

using namespace lunaqir;

namespace {

ExerciseChoice Choice(int kind, int version, int seed)
{
    ExerciseChoice c;
    c.kind = ExerciseKind(kind);
    c.size = 10;
    c.seed = seed;
    c.version = version;
    c.spacing = c.kind == ExerciseKind::Resample ? 2 : 0;
    return c;
}

// Args: the kind, and the generator's version.
void BM_Make1000(benchmark::State& state)
{
    const int kind = int(state.range(0)), version = int(state.range(1));
    for (auto _ : state)
        for (int seed = 0; seed < 1000; ++seed)
            benchmark::DoNotOptimize(MakeExercise(Choice(kind, version, seed)));
}

// 1000 for sheets of the kind, at the default length with shape numbers
// of their own (size 16, where 1000 of them exist).
void BM_Choose1000(benchmark::State& state)
{
    ExerciseSet set;
    set.kinds = {ExerciseKind(state.range(0))};
    set.count = 1000;
    set.size = 16;
    for (auto _ : state) {
        const auto chosen = ChooseExercises(set);
        if (!chosen.ok())
            state.SkipWithError("not 1000");
        benchmark::DoNotOptimize(chosen);
    }
}

// The first version's 1000 from consecutive seeds, as its sheets took them.
void BM_Consecutive1000(benchmark::State& state)
{
    for (auto _ : state)
        for (int seed = 0; seed < 1000; ++seed) {
            ExerciseChoice c = Choice(int(state.range(0)), 1, seed);
            c.size = 16;
            benchmark::DoNotOptimize(MakeExercise(c));
        }
}

void BM_Mark1000(benchmark::State& state)
{
    std::vector<std::pair<Exercise, QString>> answers;
    for (int seed = 0; seed < 1000; ++seed) {
        Exercise e = MakeExercise(Choice(0, 2, seed));
        QString wrong = ExerciseAnswer(e);
        const qsizetype at = wrong.size() / 2;
        wrong[at] = QChar(u'0' + (wrong[at].digitValue() + 3) % 8);
        answers.emplace_back(std::move(e), wrong);
    }
    for (auto _ : state)
        for (const auto& [e, answer] : answers)
            benchmark::DoNotOptimize(Mark(e, answer));
}

SheetRequest Twelve()
{
    SheetRequest request;
    request.count = 12;
    request.seed = 100;
    request.kinds = {ExerciseKind::Code, ExerciseKind::Difference, ExerciseKind::Draw};
    return request;
}

int Pages(const QByteArray& pdf)
{
    return int(pdf.count("/Type /Page\n"));
}

// The sheet alone: its exercises made before.
void BM_Sheet12(benchmark::State& state)
{
    const SheetRequest request = Twelve();
    const std::vector<Exercise> exercises = SheetExercises(request).value();
    for (auto _ : state)
        benchmark::DoNotOptimize(WorksheetPdf(request, exercises, SheetPart::Sheet));
    state.counters["pages"] = Pages(WorksheetPdf(request, exercises, SheetPart::Sheet));
}

// Qt's PDF writer with as many pages, the same layout and faces (the title's
// bold on the first page, the body's regular after it), one line a page.
void BM_SheetFloor12(benchmark::State& state)
{
    const SheetRequest request = Twelve();
    const int pages = Pages(WorksheetPdf(request, SheetExercises(request).value(), SheetPart::Sheet));
    QFont font, bold;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("AR PL KaitiM Big5")});
    font.setPointSizeF(10);
    bold = font;
    bold.setPointSizeF(16);
    bold.setBold(true);
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(SheetPageLayout(request.paper));
        QPainter painter(&writer);
        for (int page = 0; page < pages; ++page) {
            if (page > 0)
                writer.newPage();
            painter.setFont(page == 0 ? bold : font);
            painter.drawText(QPointF(100, 100), QStringLiteral("Chain codes: worksheet"));
        }
        painter.end();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["pages"] = pages;
}

} // namespace

BENCHMARK(BM_Make1000)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {1, 2}})
    ->Args({5, 2})
    ->Args({6, 2})
    ->Args({7, 2})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Choose1000)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Consecutive1000)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mark1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sheet12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SheetFloor12)->Unit(benchmark::kMillisecond);
