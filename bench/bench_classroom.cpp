// Marking a class's answers against the marking function alone: 10,000
// rows of CSV read, marked (first tries only) and reported, beside the
// same answers marked in a loop over exercises already made. Two classes:
// 500 students on one sheet of 20 (20 ids), and 500 on sheets of their own
// (10,000 ids), where the loop makes each student's exercise too.
// Target: the class at most 1.3x the loop.
#include "classroom/answers_file.h"
#include "classroom/class_marks.h"
#include "exercise/exercise.h"
#include "exercise/id.h"
#include "exercise/marking.h"

#include <QByteArray>
#include <QString>

#include <benchmark/benchmark.h>

#include <vector>

using namespace lunaqir;

namespace {

struct Row {
    QString name, id, answer;
};

// Every fourth answer right, the others the usual mistakes and a wrong code.
std::vector<Row> ClassRows(bool ownSheets)
{
    std::vector<Row> rows;
    for (int s = 0; s < 500; ++s)
        for (int k = 0; k < 20; ++k) {
            ExerciseChoice c;
            c.seed = ownSheets ? s * 20 + k : k;
            const Exercise e = MakeExercise(c);
            const QString right = ExerciseAnswer(e);
            QString answer;
            switch ((s + k) % 4) {
            case 0:
                answer = right;
                break;
            case 1:
                answer = right.mid(2) + right.left(2);
                break;
            case 2:
                answer = Digits(e.Chain().Reversed().codes);
                break;
            default:
                answer = right.left(right.size() - 1) + QChar(u'0' + (right.back().digitValue() + 1) % 8);
            }
            rows.push_back({QStringLiteral("Student %1").arg(s), e.id, answer});
        }
    return rows;
}

QByteArray Csv(const std::vector<Row>& rows)
{
    QByteArray csv = "name,id,answer\r\n";
    for (const Row& r : rows)
        csv += (r.name + u',' + r.id + u',' + r.answer + QStringLiteral("\r\n")).toUtf8();
    return csv;
}

// Arg: 0 one sheet, 1 sheets of their own.
void BM_MarkLoop10000(benchmark::State& state)
{
    const std::vector<Row> rows = ClassRows(state.range(0) != 0);
    std::vector<Exercise> made;
    if (state.range(0) == 0)
        for (int k = 0; k < 20; ++k)
            made.push_back(MakeExercise(ReadExerciseId(rows[std::size_t(k)].id).value()));
    for (auto _ : state)
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (state.range(0) == 0)
                benchmark::DoNotOptimize(Mark(made[i % 20], rows[i].answer));
            else
                benchmark::DoNotOptimize(Mark(MakeExercise(ReadExerciseId(rows[i].id).value()), rows[i].answer));
        }
}

void BM_MarkClass10000(benchmark::State& state)
{
    const QByteArray csv = Csv(ClassRows(state.range(0) != 0));
    for (auto _ : state) {
        AnswerRows rows;
        ReadAnswerRows(csv, QStringLiteral("answers.csv"), rows);
        const ClassMarks marks = MarkClass(rows);
        if (marks.Marked() != 10'000)
            state.SkipWithError("not every row marked");
        benchmark::DoNotOptimize(ClassReportHtml(marks));
    }
}

} // namespace

BENCHMARK(BM_MarkLoop10000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkClass10000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
