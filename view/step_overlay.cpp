#include "view/step_overlay.h"

#include "trace/direction.h"
#include "platform/words.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <vector>
#include <cmath>

namespace lunaqir {

namespace {

class Painter {
public:
    Painter(QPainter& p, const ViewGeometry& view) : p_(p), view_(view) {}

    QPointF Centre(QPoint pixel) const { return view_.ToView(QPointF(pixel) + QPointF(0.5, 0.5)); }
    QRectF Block(QPoint pixel) const { return QRectF(view_.ToView(QRect(pixel, QSize(1, 1)))); }

    void Arrow(QPointF from, QPointF to, QColor colour, double width, Qt::PenStyle style = Qt::SolidLine)
    {
        const QPointF d = to - from;
        const double length = std::hypot(d.x(), d.y());
        if (length < 1)
            return;
        const QPointF unit = d / length, side(-unit.y(), unit.x());
        // A head that shows at zoom 16 and a shaft longer than it.
        const double head = std::min(std::max({8.0, width * 2.5, view_.zoom * 0.4}), length * 0.6);
        QPen pen(colour, width, style, style == Qt::DashLine ? Qt::FlatCap : Qt::RoundCap, Qt::RoundJoin);
        if (style == Qt::DashLine)
            pen.setDashPattern({3, 1.6}); // long dashes from the start, in pen widths: seen as dashed, read as a line
        p_.setPen(pen);
        p_.drawLine(from, to - unit * head * 0.8);
        p_.setPen(Qt::NoPen);
        p_.setBrush(colour);
        p_.drawPolygon(QPolygonF{to, to - unit * head + side * head * 0.7, to - unit * head - side * head * 0.7});
        p_.setBrush(Qt::NoBrush);
    }

    void Frame(QPoint pixel, QColor colour, double width, Qt::PenStyle style = Qt::SolidLine)
    {
        p_.setPen(QPen(colour, width, style, Qt::SquareCap, Qt::MiterJoin));
        p_.setBrush(Qt::NoBrush);
        p_.drawRect(Block(pixel).adjusted(width / 2, width / 2, -width / 2, -width / 2));
    }

    // A label centred on `at`, `size` pixels high, outlined in white so that
    // it reads over black and white blocks alike. Labels are painted last,
    // over the arrows and frames, so that nothing covers them.
    void Badge(QPointF at, const QString& text, QColor colour, double size)
    {
        labels_.push_back({at, text, colour, size});
    }
    // A neighbour's label, 0.35 of a block outward of its centre, so
    // that an arrow reaching most of the way to the neighbour leaves it
    // clear; in the block's corner where the block's own mark must stay seen.
    void NeighbourBadge(QPoint from, QPoint pixel, const QString& text, QColor colour, double size,
                        const std::optional<QPoint>& clear)
    {
        if (clear && *clear == pixel) {
            const QRectF block = Block(pixel);
            Badge(block.topLeft() + QPointF(block.width(), block.height()) * 0.2, text, colour, size * 0.5);
            return;
        }
        Badge(LabelAt(from, pixel), text, colour, size);
    }
    QPointF LabelAt(QPoint from, QPoint pixel) const
    {
        const QPointF d = Centre(pixel) - Centre(from);
        const double length = std::hypot(d.x(), d.y());
        return Centre(pixel) + (length > 0 ? d / length * (view_.zoom * 0.35) : QPointF());
    }

    void PaintLabels()
    {
        for (const Label& label : labels_)
            PaintLabel(label.at, label.text, label.colour, label.size);
        labels_.clear();
    }

private:
    struct Label {
        QPointF at;
        QString text;
        QColor colour;
        double size;
    };

    void PaintLabel(QPointF at, const QString& text, QColor colour, double size)
    {
        if (size < 6)
            return;
        QFont font;
        font.setPixelSize(int(size));
        font.setBold(true);
        const QFontMetricsF metrics(font);
        QPainterPath path;
        path.addText(at + QPointF(-metrics.horizontalAdvance(text) / 2, (metrics.ascent() - metrics.descent()) / 2),
                     font, text);
        p_.strokePath(path, QPen(Qt::white, std::max(2.0, size / 8), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p_.fillPath(path, colour);
    }

    QPainter& p_;
    const ViewGeometry& view_;
    std::vector<Label> labels_;
};

// A neighbour's code label: 20 pixels high from zoom 24 on, to read from the
// back of a lecture hall.
double LabelSize(int zoom)
{
    return zoom * 5.0 / 6.0;
}

} // namespace

void PaintStep(QPainter& painter, const ViewGeometry& view, const TraceSteps& s, int k, const StepLook& look)
{
    if (!s.scanFound && s.steps.empty() && s.scanFrom == s.scanTo)
        return;
    const int n = int(s.steps.size());
    k = std::clamp(k, 0, n);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    Painter p(painter, view);
    const QColor path = QColor::fromRgba(kStepPathRgb), arrow = QColor::fromRgba(kStepArrowRgb);
    const QColor found = QColor::fromRgba(kStepFoundRgb), miss = QColor::fromRgba(kStepMissRgb);
    const QColor stand = QColor::fromRgba(kStepStandRgb), wrong = QColor::fromRgba(kStepWrongRgb);
    const double thick = std::max(3.0, view.zoom / 5.0);
    // Thin enough to leave the pixel's own colour in view.
    const double standing = std::max(2.0, view.zoom / 10.0), arrowWidth = std::max(3.0, view.zoom / 8.0);
    // The step's arrow reaches 0.85 of the way to its neighbour's centre:
    // at least 0.8 of a cell long, its label moved out of its way.
    auto toward = [&](QPoint from, int code) {
        const int eight = s.connectivity == Connectivity::Four ? EightCode(code) : code;
        return p.Centre(from) + (p.Centre(Neighbour(from, eight)) - p.Centre(from)) * 0.85;
    };
    const QPoint start = s.scanTo;
    // Four neighbours number only the sides, 0 right to 3 down.
    const Connectivity hood = s.connectivity;
    const int around = hood == Connectivity::Four ? 4 : 8;
    auto next = [hood](QPoint from, int code) { return Neighbour(from, code, hood); };

    // The path so far: the start pixel to where this step stands, each
    // step's pixel as the trace recorded it.
    QPolygonF line{p.Centre(start)};
    for (int i = 1; i < k; ++i)
        line << p.Centre(s.steps[std::size_t(i)].at);
    painter.setPen(QPen(path, thick, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(line);

    if (k == 0) {
        // The scan, down the search point's column to the first black pixel.
        if (!s.given)
            p.Arrow(p.Centre(s.scanFrom), p.Centre(s.scanTo) - QPointF(0, view.zoom * 0.3), path, thick, Qt::DashLine);
        if (!s.given)
            p.Badge(p.Centre(s.scanFrom), QStringLiteral("↓"), path, LabelSize(view.zoom));
        if (!s.scanFound) {
            p.PaintLabels();
            painter.restore();
            return;
        }
        p.Frame(start, stand, standing);
        // The heading rule: each axis neighbour in turn, with its right-hand side.
        for (std::size_t i = 0; i < s.headingTests.size(); ++i) {
            const HeadingTest& h = s.headingTests[i];
            const bool taken = h.black && !h.rightBlack;
            p.Frame(h.at, h.black ? found : miss, std::max(2.0, thick / 2));
            p.Frame(h.right, h.rightBlack ? found : miss, std::max(1.0, thick / 4), Qt::DashLine);
            p.NeighbourBadge(start, h.at, QString::number(h.code),
                             taken     ? arrow
                             : h.black ? found
                                       : miss,
                             LabelSize(view.zoom), look.keepClear);
        }
        if (s.heading >= 0)
            p.Arrow(p.Centre(start), toward(start, s.heading), arrow, arrowWidth);
        else if (s.rule == TraceRule::Moore && hood == Connectivity::Eight && !s.given)
            p.Badge(p.Centre(Neighbour(start, 2)), Words::tr("in"), path, LabelSize(view.zoom) * 0.75);
        p.PaintLabels();
        painter.restore();
        return;
    }

    const TraceStep& step = s.steps[std::size_t(k - 1)];
    const bool last = k == n;
    auto sweep = [&](const TraceStep& st, bool stored) {
        const bool numbered = stored; // the closing sweep's neighbours are numbered by the step before
        if (look.hideAnswer && stored) {
            // What the class sees before it guesses: where it stands and the codes round it.
            for (int m = 0; m < around; ++m)
                p.NeighbourBadge(st.at, next(st.at, m), QString::number(m), QColor(60, 60, 60), LabelSize(view.zoom),
                                 look.keepClear);
            p.Frame(st.at, stand, standing);
            return;
        }
        // The eight neighbours numbered with their direction codes: blue
        // where the sweep found black, mid-grey where it found background,
        // light grey where it never looked; red and green are the moves'.
        std::array<int, 8> tested{};
        for (int i = 0; i < st.probeCount; ++i) {
            const Probe& probe = st.probes[std::size_t(i)];
            tested[probe.code] = probe.black ? 2 : 1;
            p.Frame(probe.at, probe.black ? found : miss, std::max(2.0, thick / 2));
        }
        for (int m = 0; m < around && numbered; ++m)
            p.NeighbourBadge(st.at, next(st.at, m), QString::number(m),
                             tested[std::size_t(m)] == 2   ? found
                             : tested[std::size_t(m)] == 1 ? miss
                                                           : QColor(175, 175, 175),
                             LabelSize(view.zoom), look.keepClear);
        p.Frame(st.at, stand, standing);
        if (stored && look.wrong >= 0 && look.wrong < around) {
            p.Arrow(p.Centre(st.at), toward(st.at, look.wrong), wrong, arrowWidth, Qt::DashLine);
            if (st.took >= 0)
                p.Arrow(p.Centre(st.at), toward(st.at, st.took), arrow, arrowWidth);
            return;
        }
        if (st.took >= 0)
            p.Arrow(p.Centre(st.at), toward(st.at, st.took), arrow, arrowWidth, stored ? Qt::SolidLine : Qt::DashLine);
    };
    sweep(step, true);
    // At the end, the sweep that closed the trace without storing a code.
    if (last && s.closing && !look.hideAnswer && look.wrong < 0)
        sweep(*s.closing, false);
    if (look.guess >= 0 && look.guess < around) {
        const QRectF block = p.Block(next(step.at, look.guess));
        painter.setPen(QPen(look.guess == step.took ? arrow : wrong, std::max(3.0, view.zoom / 6.0)));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(block.center(), block.width() * 0.62, block.height() * 0.62);
    }
    p.PaintLabels();
    painter.restore();
}

} // namespace lunaqir
