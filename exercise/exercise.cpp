#include "exercise/exercise.h"

#include "exercise/random.h"
#include "platform/canvas.h"
#include "platform/words.h"
#include "report/chain_report.h"
#include "trace/boundary_tracer.h"
#include "trace/chain_code.h"

#include <QJsonArray>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace lunaqir {

namespace {

constexpr std::array<char16_t, 5> kKindLetters = {u'C', u'F', u'S', u'N', u'D'};

// ---- the generator: every draw below is part of what an id means; change
// nothing here without raising kGeneratorVersion.

void Ellipse(Shape& s, int cx, int cy, int rx, int ry, bool black)
{
    for (int y = cy - ry; y <= cy + ry; ++y)
        for (int x = cx - rx; x <= cx + rx; ++x) {
            const std::int64_t dx = x - cx, dy = y - cy;
            if (dx * dx * ry * ry + dy * dy * rx * rx <= std::int64_t(rx) * rx * ry * ry && x >= 1 && y >= 1
                && x <= s.width - 2 && y <= s.height - 2)
                s.Set(QPoint(x, y), black);
        }
}

void Rect(Shape& s, int left, int top, int w, int h, bool black)
{
    for (int y = top; y < top + h; ++y)
        for (int x = left; x < left + w; ++x)
            if (x >= 1 && y >= 1 && x <= s.width - 2 && y <= s.height - 2)
                s.Set(QPoint(x, y), black);
}

// Eight-connected, one pixel thick.
void Line(Shape& s, QPoint a, QPoint b)
{
    int x = a.x(), y = a.y();
    const int dx = std::abs(b.x() - x), dy = -std::abs(b.y() - y);
    const int sx = x < b.x() ? 1 : -1, sy = y < b.y() ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        s.Set(QPoint(x, y), true);
        if (x == b.x() && y == b.y())
            return;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

QPoint Inner(ExerciseRandom& r, int n)
{
    return {r.Between(1, n - 2), r.Between(1, n - 2)};
}

Shape Blob(ExerciseRandom& r, int n)
{
    Shape s(n, n);
    const int m = n - 2, count = r.Between(2, 4);
    for (int i = 0; i < count; ++i) {
        const QPoint c = Inner(r, n);
        Ellipse(s, c.x(), c.y(), r.Between(1, std::max(1, m / 3)), r.Between(1, std::max(1, m / 3)), true);
    }
    return s;
}

Shape WithHole(ExerciseRandom& r, int n)
{
    Shape s(n, n);
    const int m = n - 2;
    const int w = r.Between(4, m), h = r.Between(4, m);
    const int left = r.Between(1, n - 1 - w), top = r.Between(1, n - 1 - h);
    if (r.Below(2) == 0) {
        Rect(s, left, top, w, h, true);
    } else {
        Ellipse(s, left + w / 2, top + h / 2, std::max(2, w / 2), std::max(2, h / 2), true);
    }
    const int hw = r.Between(1, std::max(1, w - 4 + 1)), hh = r.Between(1, std::max(1, h - 4 + 1));
    Rect(s, left + (w - hw) / 2, top + (h - hh) / 2, hw, hh, false);
    return s;
}

Shape ThinLines(ExerciseRandom& r, int n)
{
    Shape s(n, n);
    QPoint a = Inner(r, n);
    const int segments = r.Between(1, 3);
    for (int i = 0; i < segments; ++i) {
        QPoint b = Inner(r, n);
        while (b == a)
            b = Inner(r, n);
        Line(s, a, b);
        a = b;
    }
    return s;
}

// Two blocks on one row joined by a bridge one pixel high: the outline
// passes each bridge pixel twice. The start is on the bridge.
Shape Bridge(ExerciseRandom& r, int n, QPoint& start)
{
    Shape s(n, n);
    const int m = n - 2;
    const int bridge = r.Between(1, std::max(1, m / 4));
    const int w1 = r.Between(1, (m - bridge) / 2), w2 = r.Between(1, m - bridge - w1);
    const int left = r.Between(1, n - 1 - (w1 + bridge + w2));
    const int row = r.Between(1, n - 2);
    const int h1 = r.Between(2, m), h2 = r.Between(2, m);
    const int top1 =
        r.Between(std::max(1, row - h1 + 1), std::max(std::max(1, row - h1 + 1), std::min(row, n - 1 - h1)));
    const int top2 =
        r.Between(std::max(1, row - h2 + 1), std::max(std::max(1, row - h2 + 1), std::min(row, n - 1 - h2)));
    Rect(s, left, top1, w1, h1, true);
    Rect(s, left + w1 + bridge, top2, w2, h2, true);
    Rect(s, left + w1, row, bridge, 1, true);
    start = QPoint(left + w1 + r.Below(bridge), row);
    return s;
}

// Three pixels of a two-by-two block: the smallest outline, three codes.
Shape Triangle(ExerciseRandom& r, int n)
{
    Shape s(n, n);
    const QPoint at(r.Between(1, n - 3), r.Between(1, n - 3));
    const int missing = r.Below(4);
    for (int i = 0; i < 4; ++i)
        if (i != missing)
            s.Set(at + QPoint(i % 2, i / 2), true);
    return s;
}

bool Closes(const Shape& s, QPoint p, TraceRule rule)
{
    const auto code = OutlineCode(s, p, rule, Travel::Tracer);
    return code && !code->empty();
}

// A generated start serves both rules, so that the rule in an id changes
// the question and never the shape.
bool GoodStart(const Shape& s, QPoint p)
{
    return s.Black(p) && !s.Black(p - QPoint(0, 1)) && Closes(s, p, TraceRule::FirstReturn)
           && Closes(s, p, TraceRule::Moore);
}

std::pair<Shape, QPoint> Generate(int size, int seed)
{
    ExerciseRandom r((std::uint64_t(std::uint32_t(seed)) << 8) | std::uint64_t(size));
    for (;;) {
        const int form = r.Below(10); // blob 3, hole 2, lines 2, bridge 2, triangle 1
        QPoint start(-1, -1);
        Shape s = form < 3   ? Blob(r, size)
                  : form < 5 ? WithHole(r, size)
                  : form < 7 ? ThinLines(r, size)
                  : form < 9 ? Bridge(r, size, start)
                             : Triangle(r, size);
        if (start.x() >= 0 && GoodStart(s, start))
            return {s, start};
        std::vector<QPoint> starts;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (GoodStart(s, QPoint(x, y)))
                    starts.push_back(QPoint(x, y));
        if (!starts.empty())
            return {s, starts[std::size_t(r.Below(int(starts.size())))]};
    }
}

// ---- words

QString RuleWords(TraceRule rule)
{
    return rule == TraceRule::Moore
               ? Words::tr("the textbook rule (Moore-neighbour tracing, ending when the first move from the start "
                           "comes again)")
               : Words::tr("the first-return rule (ending the first time the trace comes back to its start pixel)");
}

} // namespace

QString KindKey(ExerciseKind kind)
{
    switch (kind) {
    case ExerciseKind::Code:
        return QStringLiteral("code");
    case ExerciseKind::Difference:
        return QStringLiteral("difference");
    case ExerciseKind::ShapeNumber:
        return QStringLiteral("shape-number");
    case ExerciseKind::Normalise:
        return QStringLiteral("normalise");
    case ExerciseKind::Draw:
        return QStringLiteral("draw");
    }
    return {};
}

std::optional<ExerciseKind> KindFromKey(const QString& key)
{
    for (const ExerciseKind k : {ExerciseKind::Code, ExerciseKind::Difference, ExerciseKind::ShapeNumber,
                                 ExerciseKind::Normalise, ExerciseKind::Draw})
        if (KindKey(k) == key)
            return k;
    return std::nullopt;
}

QString ExerciseRuleKey(TraceRule rule)
{
    return rule == TraceRule::Moore ? QStringLiteral("textbook") : QStringLiteral("first-return");
}

std::optional<TraceRule> ExerciseRuleFromKey(const QString& key)
{
    if (key == u"first-return")
        return TraceRule::FirstReturn;
    if (key == u"textbook" || key == u"moore")
        return TraceRule::Moore;
    return std::nullopt;
}

QString TravelKey(Travel travel)
{
    return travel == Travel::Reverse ? QStringLiteral("reverse") : QStringLiteral("tracer");
}

std::optional<Travel> TravelFromKey(const QString& key)
{
    if (key == u"tracer")
        return Travel::Tracer;
    if (key == u"reverse")
        return Travel::Reverse;
    return std::nullopt;
}

QString ExerciseId(const ExerciseChoice& choice)
{
    QString id = QChar(kKindLetters[std::size_t(choice.kind)]) + QString::number(choice.size);
    if (choice.rule == TraceRule::Moore)
        id += u'M';
    if (choice.travel == Travel::Reverse)
        id += u'R';
    id += u'-' + QString::number(choice.seed);
    if (choice.version != 1)
        id += QStringLiteral("-V") + QString::number(choice.version);
    return id;
}

Result<ExerciseChoice> ReadExerciseId(const QString& id)
{
    using R = Result<ExerciseChoice>;
    static const QRegularExpression form(
        QStringLiteral("^([CFSND])([0-9]{1,2})(M?)(R?)-([0-9]{1,5})(?:-V([0-9]{1,3}))?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = form.match(id);
    if (id.size() > 16 || !m.hasMatch())
        return R::Refused(Words::tr("\"%1\" is not an exercise id: ids are like C7-12 (a kind letter C, F, S, N or D, "
                                    "the size, M for the textbook rule, R for reverse, a dash and the seed)")
                              .arg(id));
    ExerciseChoice choice;
    const QChar letter = m.captured(1).toUpper()[0];
    choice.kind =
        ExerciseKind(std::find(kKindLetters.begin(), kKindLetters.end(), letter.unicode()) - kKindLetters.begin());
    choice.size = m.captured(2).toInt();
    choice.rule = m.captured(3).isEmpty() ? TraceRule::FirstReturn : TraceRule::Moore;
    choice.travel = m.captured(4).isEmpty() ? Travel::Tracer : Travel::Reverse;
    choice.seed = m.captured(5).toInt();
    choice.version = m.captured(6).isEmpty() ? 1 : m.captured(6).toInt();
    if (choice.size < kMinExerciseSize || choice.size > kMaxExerciseSize)
        return R::Refused(Words::tr("\"%1\" names no exercise: the size is %2 to %3 pixels, not %4")
                              .arg(id)
                              .arg(kMinExerciseSize)
                              .arg(kMaxExerciseSize)
                              .arg(choice.size));
    if (choice.version != kGeneratorVersion)
        return R::Refused(Words::tr("\"%1\" names no exercise: this program makes exercises of version %2")
                              .arg(id)
                              .arg(kGeneratorVersion));
    return choice;
}

std::vector<std::uint8_t> Reversed(const std::vector<std::uint8_t>& code)
{
    std::vector<std::uint8_t> back(code.rbegin(), code.rend());
    for (std::uint8_t& c : back)
        c = std::uint8_t((c + 4) % 8);
    return back;
}

std::optional<std::vector<std::uint8_t>> OutlineCode(const Shape& shape, QPoint start, TraceRule rule, Travel travel,
                                                     TraceSteps* steps)
{
    const Canvas canvas(shape.Image());
    const Outline outline = FollowOutline(canvas, start - QPoint(0, 1), 0, rule, steps);
    if (outline.found != Outline::Found::Traced || outline.start != start || outline.ended != TraceEnd::Start)
        return std::nullopt;
    return travel == Travel::Reverse ? Reversed(outline.codes) : outline.codes;
}

Result<Exercise> ExerciseOn(const Shape& shape, QPoint start, ExerciseKind kind, TraceRule rule, Travel travel)
{
    using R = Result<Exercise>;
    if (!shape.Black(start))
        return R::Refused(Words::tr("the start pixel (%1, %2) is not black").arg(start.x()).arg(start.y()));
    if (shape.Black(start - QPoint(0, 1)))
        return R::Refused(
            Words::tr("the start pixel (%1, %2) has no background above it").arg(start.x()).arg(start.y()));
    if (!Closes(shape, start, rule))
        return R::Refused(
            Words::tr("the outline from the start pixel (%1, %2) does not close").arg(start.x()).arg(start.y()));
    Exercise e;
    e.kind = kind;
    e.rule = rule;
    e.travel = travel;
    e.shape = shape;
    e.start = start;
    e.code = *OutlineCode(shape, start, rule, travel);
    return e;
}

Exercise MakeExercise(const ExerciseChoice& choice)
{
    const auto [shape, start] = Generate(choice.size, choice.seed);
    Exercise e = ExerciseOn(shape, start, choice.kind, choice.rule, choice.travel).value();
    e.id = ExerciseId(choice);
    return e;
}

QString CircularFirstDifference(const std::vector<std::uint8_t>& code)
{
    ChainCode chain;
    chain.codes = code;
    return MakeReport(chain).firstDifference;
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
    return DrawnCode(QSize(e.shape.width, e.shape.height), e.start, e.code, true);
}

QString ExerciseAnswer(const Exercise& e)
{
    switch (e.kind) {
    case ExerciseKind::Code:
        return Digits(e.code);
    case ExerciseKind::Difference:
        return CircularFirstDifference(e.code);
    case ExerciseKind::ShapeNumber:
        return SmallestRotation(CircularFirstDifference(e.code));
    case ExerciseKind::Normalise:
        return SmallestRotation(Digits(e.code));
    case ExerciseKind::Draw:
        return DrawAnswer(e).Rows().join(u'\n');
    }
    return {};
}

QString TravelWords(const std::vector<std::uint8_t>& code)
{
    ChainCode chain;
    chain.codes = code;
    const double area = MakeReport(chain).area;
    return area > 0   ? Words::tr("counter-clockwise on the screen")
           : area < 0 ? Words::tr("clockwise")
                      : Words::tr("there and back");
}

QString Question(const Exercise& e)
{
    const QString x = QString::number(e.start.x()), y = QString::number(e.start.y());
    const QString walk =
        Words::tr("The outline is walked %1 from S, by %2.").arg(TravelWords(e.code), RuleWords(e.rule));
    auto then = [&](const QString& first) {
        return Words::tr("%1 %2", "one sentence, then the next").arg(first, walk);
    };
    switch (e.kind) {
    case ExerciseKind::Code:
        return then(Words::tr("Write the chain code of the outline from the start pixel S at (%1, %2).").arg(x, y));
    case ExerciseKind::Difference:
        return then(Words::tr("Write the first difference of the given code, the outline from S at (%1, %2). It is "
                              "circular: the first digit compares the first code with the last.")
                        .arg(x, y));
    case ExerciseKind::ShapeNumber:
        return then(Words::tr("Write the shape number of the outline from S at (%1, %2): the smallest rotation of "
                              "its circular first difference.")
                        .arg(x, y));
    case ExerciseKind::Normalise:
        return Words::tr("Write the given code normalised for its start: the rotation of it that is the smallest "
                         "number.");
    case ExerciseKind::Draw:
        return Words::tr("Mark the shape the given code describes from the start pixel S at (%1, %2): the pixels "
                         "it visits and what they enclose, as rows of # and . the size of the grid.")
            .arg(x, y);
    }
    return {};
}

QString ExerciseText(const Exercise& e, bool withAnswer)
{
    QString t;
    if (!e.id.isEmpty())
        t += Words::tr("Exercise %1").arg(e.id) + u'\n';
    t += u'\n';
    QStringList rows = e.shape.Rows();
    if (e.kind == ExerciseKind::Draw) // the shape is the answer; only the start is shown
        for (QString& row : rows)
            row.fill(u'.');
    rows[e.start.y()][e.start.x()] = u'S';
    for (const QString& row : rows)
        t += QStringLiteral("  ") + row + u'\n';
    t += u'\n' + Question(e) + u'\n';
    if (const QString given = GivenCode(e); !given.isEmpty())
        t += Words::tr("Given code: %1").arg(given) + u'\n';
    t += Words::tr("The codes: 0 east, 1 north-east, 2 north, 3 north-west, 4 west, 5 south-west, 6 south, 7 "
                   "south-east:")
         + QStringLiteral("\n  3 2 1\n  4 * 0\n  5 6 7\n");
    if (withAnswer) {
        const QString answer = ExerciseAnswer(e);
        t += Words::tr("Answer:") + (e.kind == ExerciseKind::Draw ? u'\n' : u' ') + answer + u'\n';
    }
    return t;
}

QJsonObject ExerciseObject(const Exercise& e, bool withAnswer)
{
    QJsonObject o;
    if (!e.id.isEmpty())
        o.insert(QStringLiteral("id"), e.id);
    o.insert(QStringLiteral("kind"), KindKey(e.kind));
    o.insert(QStringLiteral("rule"), ExerciseRuleKey(e.rule));
    o.insert(QStringLiteral("direction"), TravelKey(e.travel));
    o.insert(QStringLiteral("question"), Question(e));
    // A draw exercise gives the code alone: its shape is the answer.
    o.insert(QStringLiteral("shape"),
             QJsonArray::fromStringList(e.kind == ExerciseKind::Draw ? Shape(e.shape.width, e.shape.height).Rows()
                                                                     : e.shape.Rows()));
    o.insert(QStringLiteral("start"), QJsonArray{e.start.x(), e.start.y()});
    if (const QString given = GivenCode(e); !given.isEmpty())
        o.insert(QStringLiteral("given"), given);
    if (withAnswer) {
        if (e.kind == ExerciseKind::Draw)
            o.insert(QStringLiteral("answer"), QJsonArray::fromStringList(DrawAnswer(e).Rows()));
        else
            o.insert(QStringLiteral("answer"), ExerciseAnswer(e));
    }
    return o;
}

Result<Exercise> ReadExercise(const QJsonObject& o)
{
    using R = Result<Exercise>;
    const auto kind = KindFromKey(o.value(QStringLiteral("kind")).toString());
    if (!kind)
        return R::Refused(Words::tr("the exercise's kind is code, difference, shape-number, normalise or draw"));
    const auto rule = ExerciseRuleFromKey(o.value(QStringLiteral("rule")).toString(QStringLiteral("first-return")));
    if (!rule)
        return R::Refused(Words::tr("the exercise's rule is first-return or textbook"));
    const auto travel = TravelFromKey(o.value(QStringLiteral("direction")).toString(QStringLiteral("tracer")));
    if (!travel)
        return R::Refused(Words::tr("the exercise's direction is tracer or reverse"));
    QStringList rows;
    for (const QJsonValue row : o.value(QStringLiteral("shape")).toArray())
        rows += row.toString();
    const Result<Shape> shape = ShapeFromRows(rows);
    if (!shape.ok())
        return R::Refused(shape.why());
    if (shape.value().width > 1000 || shape.value().height > 1000)
        return R::Refused(Words::tr("the exercise's shape is over 1000 pixels a side"));
    const QJsonArray start = o.value(QStringLiteral("start")).toArray();
    if (start.size() != 2 || !start[0].isDouble() || !start[1].isDouble())
        return R::Refused(Words::tr("the exercise's start is [x, y]"));
    const QPoint at(start[0].toInt(), start[1].toInt());
    if (*kind == ExerciseKind::Draw) {
        const QString given = o.value(QStringLiteral("given")).toString();
        static const QRegularExpression digits(QStringLiteral("^[0-7]+$"));
        if (!digits.match(given).hasMatch())
            return R::Refused(Words::tr("a draw exercise's given code is digits 0 to 7"));
        Exercise e;
        e.id = o.value(QStringLiteral("id")).toString();
        e.kind = *kind;
        e.rule = *rule;
        e.travel = *travel;
        e.start = at;
        for (const QChar c : given)
            e.code.push_back(std::uint8_t(c.unicode() - u'0'));
        for (const QPoint p : ChainCode{at, e.code, TraceEnd::Start}.Points())
            if (!shape.value().Inside(p))
                return R::Refused(
                    Words::tr("the given code leaves the exercise's grid at (%1, %2)").arg(p.x()).arg(p.y()));
        e.shape = DrawnCode(QSize(shape.value().width, shape.value().height), at, e.code, true);
        return e;
    }
    Result<Exercise> e = ExerciseOn(shape.value(), at, *kind, *rule, *travel);
    if (e.ok())
        e.value().id = o.value(QStringLiteral("id")).toString();
    return e;
}

QImage ExercisePicture(const Exercise& e, int cell)
{
    const bool draw = e.kind == ExerciseKind::Draw;
    QImage image(e.shape.width * cell + 1, e.shape.height * cell + 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    for (int y = 0; y < e.shape.height; ++y)
        for (int x = 0; x < e.shape.width; ++x)
            if (!draw && e.shape.Black(QPoint(x, y)))
                p.fillRect(x * cell, y * cell, cell, cell, Qt::black);
    p.setPen(QColor(160, 160, 160));
    for (int x = 0; x <= e.shape.width; ++x)
        p.drawLine(x * cell, 0, x * cell, e.shape.height * cell);
    for (int y = 0; y <= e.shape.height; ++y)
        p.drawLine(0, y * cell, e.shape.width * cell, y * cell);
    // The start: a red ring, seen on black and on white alike.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::red, std::max(2, cell / 8)));
    p.setBrush(Qt::NoBrush);
    const int inset = cell / 5;
    p.drawEllipse(QRect(e.start.x() * cell + inset, e.start.y() * cell + inset, cell - 2 * inset, cell - 2 * inset));
    return image;
}

} // namespace lunaqir
