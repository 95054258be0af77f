/*
 * Turns a shape and a start pixel into an exercise and works out its given code and its answer.
 * ExerciseOn checks the start, traces the outline through OutlineCode and stores the codes.
 * MakeExercise has a shape generated first, passes it through ExerciseOn, then adds the given
 * count, the spacing and the id. GivenCode, DrawAnswer and ExerciseAnswer trace nothing
 * themselves: they work from the stored codes, so `given` must be set before they are called for a
 * next exercise, and `spacing` for a resample one.
 */
#include "exercise/exercise.h"

#include "exercise/generator.h"
#include "exercise/id.h"
#include "platform/canvas.h"
#include "platform/words.h"
#include "trace/boundary_tracer.h"
#include "trace/direction.h"

#include <cstdlib>
#include <span>

namespace lunaqir {

bool OutlineCloses(const Shape& shape, QPoint start, Tracing how)
{
    // Reversing the codes cannot change whether the path closes, so the tracer's own direction
    // serves for both. A trace with no codes counts as not closing.
    const auto code = OutlineCode(shape, start, how, Travel::Tracer);
    return code && !code->empty();
}

std::optional<std::vector<std::uint8_t>> OutlineCode(const Shape& shape, QPoint start, Tracing how, Travel travel,
                                                     TraceSteps* steps)
{
    const Canvas canvas(shape.Image());
    const Outline outline = FollowOutline(canvas, start - QPoint(0, 1), 0, how, steps);
    // A trace that begins at another pixel than the one asked for is dropped even if it closes,
    // since its codes hold from that other pixel.
    if (outline.found != Outline::Found::Traced || outline.start != start || outline.ended != TraceEnd::Start)
        return std::nullopt;
    return travel == Travel::Reverse ? outline.Reversed().codes : outline.codes;
}

Result<Exercise> ExerciseOn(const Shape& shape, QPoint start, ExerciseKind kind, Tracing how, Travel travel)
{
    using R = Result<Exercise>;
    if (!shape.Black(start))
        return R::Refused(Words::tr("the start pixel (%1, %2) is not black").arg(start.x()).arg(start.y()));
    if (shape.Black(start - QPoint(0, 1)))
        return R::Refused(
            Words::tr("the start pixel (%1, %2) has no background above it").arg(start.x()).arg(start.y()));
    // Set before the trace, so that the check, the stored rule and the code agree.
    if (how.connectivity == Connectivity::Four)
        how.rule = TraceRule::Moore;
    if (!OutlineCloses(shape, start, how))
        return R::Refused(
            Words::tr("the outline from the start pixel (%1, %2) does not close").arg(start.x()).arg(start.y()));
    Exercise e;
    e.kind = kind;
    e.rule = how.rule;
    e.connectivity = how.connectivity;
    e.travel = travel;
    e.shape = shape;
    e.start = start;
    // Holds a value because OutlineCloses has just traced with the same arguments; `travel` only
    // picks the form of the codes.
    e.code = *OutlineCode(shape, start, how, travel);
    // The stop kind's other path: what the textbook rule walks.
    if (kind == ExerciseKind::Stop)
        e.whole = OutlineCode(shape, start, TraceRule::Moore, travel).value_or(e.code);
    return e;
}

Exercise MakeExercise(const ExerciseChoice& choice)
{
    // Version 1 draws one shape for every kind; later versions choose the generator by kind, and
    // those for stop and resample take no connectivity.
    const auto [shape, start] = choice.version == kFirstGeneratorVersion ? GeneratedShape(choice.size, choice.seed)
                                : choice.kind == ExerciseKind::Stop      ? CutShortShape(choice.size, choice.seed)
                                : choice.kind == ExerciseKind::Resample
                                    ? ResampleShape(choice.size, choice.seed, choice.spacing)
                                    : WholeOutlineShape(choice.size, choice.seed, choice.connectivity);
    // Taken without asking ok(): the generator must return a start that ExerciseOn accepts for
    // this rule and connectivity.
    Exercise e = ExerciseOn(shape, start, choice.kind, {choice.rule, choice.connectivity}, choice.travel).value();
    // Waits for the trace, as the count depends on the code's length: of 12 codes, 2 to 10 are
    // given.
    if (e.kind == ExerciseKind::Next)
        e.given = GivenCount(choice.size, choice.seed, int(e.code.size()));
    e.spacing = choice.spacing;
    e.id = ExerciseId(choice);
    return e;
}

std::optional<std::vector<QPoint>> ResampledNodes(const ChainCode& outline, int spacing)
{
    if (spacing < 1)
        return std::nullopt;
    // Rounded to the nearest multiple, a half to the smaller one.
    const auto node = [spacing](int v) {
        const int half = (spacing - 1) / 2;
        // Division truncates towards zero, so negative sums take the second branch to round down.
        // At spacing 3, 4 goes to 3 and 5 to 6; at spacing 2, the tie 3 goes to 2 and -3 to -4.
        const int q = v + half >= 0 ? (v + half) / spacing : -((-(v + half) + spacing - 1) / spacing);
        return q * spacing;
    };
    std::vector<QPoint> nodes;
    const std::vector<QPoint> points = outline.Points();
    for (const QPoint p : points) {
        const QPoint n(node(p.x()), node(p.y()));
        if (nodes.empty() || nodes.back() != n)
            nodes.push_back(n);
    }
    // A closed path's last pixel is its first: its node is no step of its own.
    while (nodes.size() > 1 && nodes.back() == nodes.front())
        nodes.pop_back();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // The modulo brings in the step from the last node back to the first. A single node has no
        // step and passes.
        const QPoint d = nodes[(i + 1) % nodes.size()] - nodes[i];
        if (nodes.size() > 1 && (std::abs(d.x()) > spacing || std::abs(d.y()) > spacing || d.isNull()))
            return std::nullopt;
    }
    return nodes;
}

std::vector<std::uint8_t> ResampledCode(const std::vector<QPoint>& nodes, int spacing)
{
    std::vector<std::uint8_t> codes;
    if (nodes.size() < 2)
        return codes;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // Nodes must come from ResampledNodes with the same spacing: (3, -3) at spacing 3 becomes
        // (1, -1). A step that matches no direction would add no code.
        const QPoint d = (nodes[(i + 1) % nodes.size()] - nodes[i]) / spacing;
        for (int c = 0; c < 8; ++c)
            if (DirDX[std::size_t(c)] == d.x() && DirDY[std::size_t(c)] == d.y())
                codes.push_back(std::uint8_t(c));
    }
    return codes;
}

QString GivenCode(const Exercise& e)
{
    switch (e.kind) {
    case ExerciseKind::Difference:
    case ExerciseKind::Normalise:
    case ExerciseKind::Draw:
        return Digits(e.code);
    case ExerciseKind::Next:
        return Digits(std::span(e.code).first(std::size_t(e.given)));
    case ExerciseKind::Code:
    case ExerciseKind::ShapeNumber:
    case ExerciseKind::Stop:
    case ExerciseKind::Resample:
        break;
    }
    return {};
}

Shape DrawAnswer(const Exercise& e)
{
    return e.Chain().Drawn(QSize(e.shape.width, e.shape.height), true);
}

QString ExerciseAnswer(const Exercise& e)
{
    switch (e.kind) {
    case ExerciseKind::Code:
        return Digits(e.code);
    case ExerciseKind::Difference:
        return Digits(e.Chain().FirstDifference());
    case ExerciseKind::ShapeNumber:
        return Digits(e.Chain().ShapeNumber());
    case ExerciseKind::Normalise:
        return Digits(e.Chain().Normalised());
    case ExerciseKind::Draw:
        return DrawAnswer(e).Rows().join(u'\n');
    case ExerciseKind::Next:
        // Needs `given` below the code's length: with codes 0246 and two given, the answer is 4.
        return Digits(std::span(e.code).subspan(std::size_t(e.given), 1));
    case ExerciseKind::Stop:
        return Digits(e.code);
    case ExerciseKind::Resample:
        // A spacing still at 0 yields no nodes, and so an empty answer.
        if (const auto nodes = ResampledNodes(e.Chain(), e.spacing))
            return Digits(ResampledCode(*nodes, e.spacing));
        return {};
    }
    return {};
}

} // namespace lunaqir
