#include "exercise/exercise.h"

#include "exercise/generator.h"
#include "exercise/id.h"
#include "platform/canvas.h"
#include "platform/words.h"
#include "trace/boundary_tracer.h"

namespace lunaqir {

bool OutlineCloses(const Shape& shape, QPoint start, Tracing how)
{
    const auto code = OutlineCode(shape, start, how, Travel::Tracer);
    return code && !code->empty();
}

std::optional<std::vector<std::uint8_t>> OutlineCode(const Shape& shape, QPoint start, Tracing how, Travel travel,
                                                     TraceSteps* steps)
{
    const Canvas canvas(shape.Image());
    const Outline outline = FollowOutline(canvas, start - QPoint(0, 1), 0, how, steps);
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
    e.code = *OutlineCode(shape, start, how, travel);
    return e;
}

Exercise MakeExercise(const ExerciseChoice& choice)
{
    const auto [shape, start] = choice.version == kFirstGeneratorVersion
                                    ? GeneratedShape(choice.size, choice.seed)
                                    : WholeOutlineShape(choice.size, choice.seed, choice.connectivity);
    Exercise e = ExerciseOn(shape, start, choice.kind, {choice.rule, choice.connectivity}, choice.travel).value();
    e.id = ExerciseId(choice);
    return e;
}

QString GivenCode(const Exercise& e)
{
    switch (e.kind) {
    case ExerciseKind::Difference:
    case ExerciseKind::Normalise:
    case ExerciseKind::Draw:
        return Digits(e.code);
    case ExerciseKind::Code:
    case ExerciseKind::ShapeNumber:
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
    }
    return {};
}

} // namespace lunaqir
