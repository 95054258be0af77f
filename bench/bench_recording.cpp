// What recording the steps of a search costs: today's search with recording
// off, and with it on, each against a copy of the search as it was before it
// could record, run in turns so that the machine's drift falls on both alike.
#include "trace/boundary_tracer.h"
#include "bench/fixtures.h"
#include "bench/separate_followers.h"
#include "bench/today_search.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

using namespace lunaqir;

namespace {

// The best of `rounds` of `searches` runs of each, one round of each in turn.
std::vector<double> Interleaved(const std::vector<std::function<void()>>& variants, int rounds, int searches)
{
    // Starts above any real timing, so the first round always replaces it.
    std::vector<double> best(variants.size(), 1e300);
    // Rounds are the outer loop: with 41 rounds and three variants the order is 0, 1, 2, 0, 1, 2
    // and so on, never 41 rounds of one variant in a row.
    for (int r = 0; r < rounds; ++r)
        for (std::size_t v = 0; v < variants.size(); ++v) {
            // The clock is read once round the whole batch, so its own cost and resolution are
            // spread over `searches` runs.
            const auto t0 = std::chrono::steady_clock::now();
            for (int i = 0; i < searches; ++i)
                variants[v]();
            const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - t0;
            // Microseconds for one run: a batch of 200 that took 1000 us counts as 5 us.
            best[v] = std::min(best[v], took.count() / searches);
        }
    // In the order of `variants`; the callers below rely on this and put the older code at index 0
    // as the divisor.
    return best;
}

} // namespace

void RecordingFigures()
{
    for (const SearchFixture* f : {&Block1000(), &Glyph()}) {
        // The search draws its outline on the canvas it is given, and the fixture is const and
        // shared between benches, so it works on a copy.
        Canvas canvas = f->canvas;
        canvas.SetChangedCallback({});
        // Declared outside the timed calls, so one object serves every recorded search.
        TraceSteps steps;
        auto search = [&](auto&& run) {
            // `run` is captured by value because the parameter is gone once `search` returns; the
            // canvas and fixture are captured by reference and outlive the timing.
            return [&, run] {
                // A new state for each run, so no search starts from what the last one left; all
                // variants pay for it alike.
                TraceState t;
                t.ClickX = f->click.x();
                t.ClickY = f->click.y();
                run(t);
            };
        };
        const std::vector<double> us = Interleaved({search([&](TraceState& t) { today::TraceBoundary(canvas, t); }),
                                                    search([&](TraceState& t) { TraceBoundary(canvas, t); }),
                                                    search([&](TraceState& t) { TraceBoundary(canvas, t, &steps); })},
                                                   41, 200);
        std::printf("%-52s %10.2f us   (before recording existed %.2f us, recording %.2f us)\n",
                    (std::string("search, ") + f->name).c_str(), us[1], us[0], us[2]);
        // Both ratios share the older search as divisor: 10 us before, 10.4 us off and 31 us on
        // give 1.04 (met) and 3.1 (missed).
        const double off = us[1] / us[0], on = us[2] / us[0];
        std::printf("%-52s %10.3f x    target %-10s %s\n", (std::string("recording off / before, ") + f->name).c_str(),
                    off, "<= 1.05", off <= 1.05 ? "met" : "MISSED");
        std::printf("%-52s %10.3f x    target %-10s %s\n", (std::string("recording on / before, ") + f->name).c_str(),
                    on, "<= 3", on <= 3 ? "met" : "MISSED");
    }
}

// The one follower against the followers it replaced, per stored code, for
// each rule and neighbourhood and for the window's search, interleaved in
// one run as above: best of 41 rounds of 200 traces each.
void FollowerFigures()
{
    struct Rule {
        const char* name;
        Tracing how;
    };
    const Rule rules[] = {{"first-return, eight", Tracing(TraceRule::FirstReturn)},
                          {"textbook, eight", Tracing(TraceRule::Moore)},
                          {"four neighbours", Tracing(Connectivity::Four)}};
    for (const SearchFixture* f : {&Block1000(), &Glyph()}) {
        for (const Rule& rule : rules) {
            const Outline made = FollowOutline(f->canvas, f->click, 0, rule.how);
            // The older code has one overload taking a connectivity and another taking a rule, so
            // the rule is passed on only for eight neighbours.
            const auto before = [&] {
                return rule.how.connectivity == Connectivity::Four
                           ? separate::FollowOutline(f->canvas, f->click, 0, Connectivity::Four)
                           : separate::FollowOutline(f->canvas, f->click, 0, rule.how.rule);
            };
            // A difference in codes is printed and the timing still goes ahead.
            if (before().codes != made.codes)
                std::printf("%s, %s: the followers disagree\n", rule.name, f->name);
            const std::vector<double> us =
                Interleaved({[&] { before(); }, [&] { FollowOutline(f->canvas, f->click, 0, rule.how); }}, 41, 200);
            // At least 1, so an empty outline cannot divide by zero. Going round the border pixels
            // of the 300 x 202 block takes 2 * (299 + 201) = 1000 steps, so there 4 us a trace is
            // 4 ns a code.
            const double codes = double(std::max<std::size_t>(made.codes.size(), 1));
            const std::string what = std::string("one follower / before, ") + rule.name + ", " + f->name;
            std::printf("%-52s %10.3f x    target %-10s %s   (%.2f against %.2f ns a code)\n", what.c_str(),
                        us[1] / us[0], "<= 1.02", us[1] / us[0] <= 1.02 ? "met" : "MISSED", us[1] * 1000 / codes,
                        us[0] * 1000 / codes);
        }
        Canvas canvas = f->canvas;
        canvas.SetChangedCallback({});
        auto search = [&](auto&& run) {
            return [&, run] {
                TraceState t;
                t.ClickX = f->click.x();
                t.ClickY = f->click.y();
                run(t);
            };
        };
        // Index 0 is again the older search, so a ratio above 1 means today's is slower.
        const std::vector<double> us = Interleaved({search([&](TraceState& t) { separate::TraceBoundary(canvas, t); }),
                                                    search([&](TraceState& t) { TraceBoundary(canvas, t); })},
                                                   41, 200);
        const std::string what = std::string("one follower / before, the window's search, ") + f->name;
        std::printf("%-52s %10.3f x    target %-10s %s\n", what.c_str(), us[1] / us[0], "<= 1.02",
                    us[1] / us[0] <= 1.02 ? "met" : "MISSED");
    }
}
