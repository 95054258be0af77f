// Runs the benchmarks, then sets each figure beside its target.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Drives the benchmark run and then judges its timings as ratios and limits. While the library
// runs the benchmarks, the reporter prints its usual table and files the runs by name in seen_;
// once the run is over, main reads them back through Has and the figure methods and prints the
// result through Line. Figures must therefore be asked for after RunSpecifiedBenchmarks returns. A
// block whose guarding Has finds no runs is passed over, so a filtered run prints fewer lines.
class TargetReporter : public benchmark::ConsoleReporter {
public:
    TargetReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // The base class does the console table, so without this call the run would print no
        // results of its own.
        ConsoleReporter::ReportRuns(runs);
        // With repetitions the library also reports aggregates such as mean and median. Keeping
        // iteration runs alone stops those from being taken for further repetitions. The key is
        // function name, slash, arguments: "BM_Follow/0/8" with two arguments, but "BM_Quiz30/"
        // with none, hence the trailing slash in some lookups below. Repetitions share a key and
        // gather in one vector.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                seen_[run.run_name.function_name + "/" + run.run_name.args].push_back(run);
    }

    // Real time in milliseconds, the slowest repetition.
    double Ms(const std::string& name) const
    {
        // The adjusted time is per iteration and in the run's own unit; Scale takes it to seconds
        // and 1e3 to milliseconds. A run of 250 in microseconds gives 250 x 1e-6 x 1e3 = 0.25 ms.
        double worst = 0;
        for (const Run& run : Get(name))
            worst = std::max(worst, run.GetAdjustedRealTime() * Scale(run.time_unit) * 1e3);
        return worst;
    }
    // The best of the repetitions: the least disturbed by the rest of the machine.
    double PerPixelNs(const std::string& name) const
    {
        // Starts above any real timing so that the first run replaces it. The per_pixel counter is
        // read as seconds, hence 1e9 for nanoseconds; a run without that counter makes at() throw.
        double best = 1e300;
        for (const Run& run : Get(name))
            best = std::min(best, run.counters.at("per_pixel").value * 1e9);
        return best;
    }
    // Real time in milliseconds, the best repetition.
    double BestMs(const std::string& name) const
    {
        double best = 1e300;
        for (const Run& run : Get(name))
            best = std::min(best, run.GetAdjustedRealTime() * Scale(run.time_unit) * 1e3);
        return best;
    }
    // The median over the repetitions of a counter each one sets.
    double MedianCounter(const std::string& name, const std::string& counter) const
    {
        std::vector<double> values;
        for (const Run& run : Get(name))
            values.push_back(run.counters.at(counter).value);
        // With an even number of values the upper of the middle two is taken: four values give
        // index 2, three give index 1.
        std::sort(values.begin(), values.end());
        return values.empty() ? 0 : values[values.size() / 2];
    }
    // Ask this before a figure method: Get uses at(), which throws std::out_of_range for a name
    // that has no runs.
    bool Has(const std::string& name) const { return seen_.count(name) != 0; }

private:
    // Seconds in one unit. The default branch serves kSecond.
    static double Scale(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kNanosecond:
            return 1e-9;
        case benchmark::kMicrosecond:
            return 1e-6;
        case benchmark::kMillisecond:
            return 1e-3;
        default:
            return 1.0;
        }
    }
    const std::vector<Run>& Get(const std::string& name) const { return seen_.at(name); }
    std::map<std::string, std::vector<Run>> seen_;
};

// The target is text for display and is not parsed; the caller works out `met` itself, so a
// changed limit has to be changed in both arguments.
void Line(const char* what, double figure, const char* unit, const char* target, bool met)
{
    std::printf("%-52s %10.3f %-4s target %-10s %s\n", what, figure, unit, target, met ? "met" : "MISSED");
}

} // namespace

void RecordingFigures();
void FollowerFigures();

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while the application object is built, so this has to come
    // first. A platform already named in the environment is kept; unset and empty both become
    // offscreen.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // Built before the benchmarks run because fonts and painting need it. Qt takes its own options
    // out of argc and argv here, and Initialize then parses what remains.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nFigures beside their targets\n");
    if (reporter.Has("BM_Search/0") && reporter.Has("BM_BareLoop/0") && reporter.Has("BM_FindContours/0")) {
        // The absolute limit is held against the slowest repetition, while the ratios below use
        // the best ones, which other load on the machine disturbs least.
        const double whole = reporter.Ms("BM_Search/0");
        Line("1000-code search, whole, slowest repetition", whole, "ms", "< 1", whole < 1);
        for (const char* arg : {"0", "1"}) {
            const std::string which = arg[0] == '0' ? "1000-code block" : "glyph 我";
            const double search = reporter.PerPixelNs(std::string("BM_Search/") + arg);
            const double bare = reporter.PerPixelNs(std::string("BM_BareLoop/") + arg);
            const double cv = reporter.PerPixelNs(std::string("BM_FindContours/") + arg);
            std::printf("%-52s %10.1f ns  per boundary pixel\n", ("search, " + which).c_str(), search);
            Line(("search / bare loop, " + which).c_str(), search / bare, "x", "<= 2", search / bare <= 2);
            if (arg[0] == '0' && reporter.Has("BM_BareLoop32/0"))
                std::printf("%-52s %10.3f x    (bare loop on the surface's 32-bit pixels)\n",
                            ("search / bare loop32, " + which).c_str(),
                            search / reporter.PerPixelNs("BM_BareLoop32/0"));
            // Printed for information, with no verdict: the target for findContours is judged on
            // the in-turns ratio below.
            std::printf("%-52s %10.3f x    (each timed apart, best repetitions)\n",
                        ("search / findContours apart, " + which).c_str(), search / cv);
            const std::string turns = std::string("BM_SearchBesideFindContours/") + arg;
            if (reporter.Has(turns)) {
                // In turns, the median of each repetition's ratio of medians.
                const double ratio = reporter.MedianCounter(turns, "ratio");
                Line(("search / findContours in turns, " + which).c_str(), ratio, "x", "< 1", ratio < 1);
            }
        }
    }
    if (reporter.Has("BM_WalkPace100/")) {
        const double ms = reporter.Ms("BM_WalkPace100/");
        // 13000 is 100 steps of 130 ms, written as a literal that does not follow kAntStepMs. The
        // limit of 1.02 allows 13,260 ms.
        Line("100-code walk / (100 x 130 ms), slowest of 3", ms / 13000.0, "x", "<= 1.02", ms / 13000.0 <= 1.02);
    }
    if (reporter.Has("BM_Search/0")) {
        RecordingFigures();
        FollowerFigures();
    }
    if (reporter.Has("BM_ViewFrame/") && reporter.Has("BM_PlainScaled/")) {
        const double frame = reporter.BestMs("BM_ViewFrame/"), plain = reporter.BestMs("BM_PlainScaled/");
        std::printf("%-52s %10.3f ms   (plain scaled drawImage %.3f ms)\n", "zoom-16 frame, 1280 x 1024, best", frame,
                    plain);
        Line("zoom-16 frame / plain scaled drawImage", frame / plain, "x", "<= 1.5", frame / plain <= 1.5);
    }
    if (reporter.Has("BM_Follow/0/8") && reporter.Has("BM_Follow/0/4"))
        for (const char* which : {"0", "1"}) {
            const std::string name = which[0] == '0' ? "1000-code block" : "glyph 我";
            const double ratio = reporter.PerPixelNs(std::string("BM_Follow/") + which + "/4")
                                 / reporter.PerPixelNs(std::string("BM_Follow/") + which + "/8");
            Line(("four / eight neighbours per code, " + name).c_str(), ratio, "x", "<= 1", ratio <= 1);
        }
    if (reporter.Has("BM_Worksheet12/") && reporter.Has("BM_MakeExercises/12")) {
        const double ratio = reporter.BestMs("BM_Worksheet12/") / reporter.BestMs("BM_MakeExercises/12");
        Line("sheet of 12 / making its exercises", ratio, "x", "<= 2", ratio <= 2);
    }
    if (reporter.Has("BM_Quiz30/") && reporter.Has("BM_MakeExercises/30")) {
        const double ratio = reporter.BestMs("BM_Quiz30/") / reporter.BestMs("BM_MakeExercises/30");
        Line("quiz of 30 / making its exercises", ratio, "x", "<= 2", ratio <= 2);
    }
    // Exercises: each kind's 1000 against the first version's (its own kind,
    // or the code kind for the kinds it had not), best repetitions.
    if (reporter.Has("BM_Make1000/0/1")) {
        // Indexed by the benchmark's first argument, which is cast to ExerciseKind, so the order
        // must match that enum's values.
        static const char* const kinds[] = {"code", "difference", "shape-number", "normalise",
                                            "draw", "next",       "stop",         "resample"};
        for (int k = 0; k < 8; ++k) {
            const std::string two = "BM_Make1000/" + std::to_string(k) + "/2";
            // For k = 3 both sides are kind 3; for k = 6 the pair is "BM_Make1000/6/2" over
            // "BM_Make1000/0/1".
            const std::string one = "BM_Make1000/" + std::to_string(k < 5 ? k : 0) + "/1";
            if (!reporter.Has(two) || !reporter.Has(one))
                continue;
            const double ratio = reporter.BestMs(two) / reporter.BestMs(one);
            Line(("1000 " + std::string(kinds[k]) + " exercises / version 1").c_str(), ratio, "x", "<= 3", ratio <= 3);
        }
    }
    if (reporter.Has("BM_Consecutive1000/0"))
        for (int k = 0; k < 8; ++k) {
            const std::string name = "BM_Choose1000/" + std::to_string(k);
            if (!reporter.Has(name))
                continue;
            // The eight kinds share one denominator, the first version's code kind, made at size
            // 16 like the chosen sets.
            const double ratio = reporter.BestMs(name) / reporter.BestMs("BM_Consecutive1000/0");
            Line(("1000 chosen for sheets, kind " + std::to_string(k) + " / version 1's").c_str(), ratio, "x", "<= 3",
                 ratio <= 3);
        }
    if (reporter.Has("BM_Mark1000/"))
        std::printf("%-52s %10.3f ms\n", "marking 1000 answers, best", reporter.BestMs("BM_Mark1000/"));
    if (reporter.Has("BM_Sheet12/") && reporter.Has("BM_SheetFloor12/")) {
        const double ratio = reporter.BestMs("BM_Sheet12/") / reporter.BestMs("BM_SheetFloor12/");
        Line("sheet of 12 / the PDF writer's floor", ratio, "x", "<= 1.5", ratio <= 1.5);
    }
    for (const char* const arg : {"0", "1"})
        if (reporter.Has(std::string("BM_MarkClass10000/") + arg)) {
            // With argument 1 the loop remakes the exercise from its id for each row within the
            // timed part, so that cost counts on the loop's side as well.
            const double ratio = reporter.BestMs(std::string("BM_MarkClass10000/") + arg)
                                 / reporter.BestMs(std::string("BM_MarkLoop10000/") + arg);
            Line(*arg == '0' ? "a class of 10,000 rows / Mark in a loop, one sheet"
                             : "a class of 10,000 rows / Mark in a loop, a sheet each",
                 ratio, "x", "<= 1.3", ratio <= 1.3);
        }
    // The order follows the argument of Picture() in the outlines benchmark: 0 the page, 1 the
    // 1920 x 1080 picture, 2 the noise.
    static const char* const kPictures[] = {"page 4000 x 3000", "1920 x 1080", "noise 1024 x 1024"};
    for (int k = 0; k < 3; ++k) {
        const std::string ours = "BM_EveryOutlineOf/" + std::to_string(k),
                          theirs = "BM_FindContoursTree/" + std::to_string(k);
        if (reporter.Has(ours) && reporter.Has(theirs)) {
            const double ratio = reporter.BestMs(ours) / reporter.BestMs(theirs);
            Line(("every outline / findContours, " + std::string(kPictures[k])).c_str(), ratio, "x", "<= 1",
                 ratio <= 1);
        }
    }
    // The status is 0 even when a line says MISSED, so a script has to read the printed verdicts.
    return 0;
}
