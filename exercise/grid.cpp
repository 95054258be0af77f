/*
 * Turns an exercise into a grid and draws it, either through a QPainter or as SVG text, along with
 * an answer's path. AskedGrid or AnsweredGrid first reduces the exercise to shaded cells, a start
 * and a node spacing, and PaintGrid and GridSvgElements then draw from that alone. Both take label
 * size and margin from NumberingOf, and PictureOrigin rounds the same margin up, so
 * ExercisePicture reserves the room its numbers need. PaintPath is separate: given the same corner
 * and cell size, its points fall on the centres of the grid's cells.
 */
#include "exercise/grid.h"

#include <QImage>
#include <QFont>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace lunaqir {

// Keeps the start in both cases. A spacing of 0 for kinds other than resample is what stops the
// drawing code from adding node dots.
ExerciseGrid AskedGrid(const Exercise& e)
{
    if (e.kind == ExerciseKind::Draw) // the shape is the answer
        return {Bitmap(e.shape.width, e.shape.height), e.start};
    return {e.shape, e.start, e.kind == ExerciseKind::Resample ? e.spacing : 0};
}

ExerciseGrid AnsweredGrid(const Exercise& e)
{
    return {e.kind == ExerciseKind::Draw ? Bitmap(DrawAnswer(e)) : Bitmap(e.shape), e.start,
            e.kind == ExerciseKind::Resample ? e.spacing : 0};
}

// With a cell of 24 and a smallest label of 9, the size is max(9, 10.8) = 10.8, under the cap of
// 13.2, and the band is max(21.6, 16.2) = 21.6. The SVG and painted grids both depend on these
// numbers, so a change here moves the labels in both and shifts PictureOrigin.
GridNumbering NumberingOf(double cell, double smallestLabel)
{
    // Two digits side by side take about 1.2 of the font's height.
    const double size = std::min(cell * 0.55, std::max(smallestLabel, cell * 0.45));
    GridNumbering n;
    n.step = size * 1.25 <= cell ? 1 : 5;
    n.size = n.step == 1 ? size : std::max(size, smallestLabel);
    n.band = std::max(cell * 0.9, n.size * 1.5);
    return n;
}

namespace {

// Leaves the painter's font and pen changed; the save and restore in PaintGrid undo that.
void PaintNumbers(QPainter& painter, QPointF topLeft, int w, int h, double cell, const GridLook& look)
{
    const GridNumbering n = NumberingOf(cell, look.smallestLabel);
    // In the painter's own face: a sheet embeds no other.
    QFont font = painter.font();
    // Qt refuses a pixel size of zero or less, so a tiny cell still gets 1.
    font.setPixelSize(std::max(1, int(std::lround(n.size))));
    font.setBold(false);
    painter.setFont(font);
    painter.setPen(QColor(90, 90, 90));
    const double gap = n.band * 0.12;
    // Each box is two bands wide and centred on its column, so a label wider than its cell still
    // sits in the middle. Its bottom edge is one gap above the grid.
    for (int x = 0; x < w; x += n.step)
        painter.drawText(
            QRectF(topLeft + QPointF(x * cell + cell / 2 - n.band, -n.band), QSizeF(2 * n.band, n.band - gap)),
            Qt::AlignHCenter | Qt::AlignBottom, QString::number(x));
    for (int y = 0; y < h; y += n.step)
        painter.drawText(
            QRectF(topLeft + QPointF(-n.band, y * cell + cell / 2 - n.band), QSizeF(n.band - gap, 2 * n.band)),
            Qt::AlignRight | Qt::AlignVCenter, QString::number(y));
}

} // namespace

// Later steps cover earlier ones: shading, then grid lines, nodes and the start dot. The start dot
// comes last and is larger than a node, so it stays visible when the start pixel is itself a node.
void PaintGrid(QPainter& painter, const ExerciseGrid& grid, QPointF topLeft, double cell, const GridLook& look)
{
    painter.save();
    const int w = grid.shaded.width, h = grid.shaded.height;
    if (look.numbers)
        PaintNumbers(painter, topLeft, w, h, cell, look);
    if (look.cells) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (grid.shaded.Black(QPoint(x, y)))
                    painter.fillRect(QRectF(topLeft + QPointF(x * cell, y * cell), QSizeF(cell, cell)), look.shade);
        painter.setPen(QPen(look.line, look.lineWidth));
        // Runs to w inclusive, since w cells need w + 1 lines to close the right edge; the rows do
        // the same.
        for (int x = 0; x <= w; ++x)
            painter.drawLine(topLeft + QPointF(x * cell, 0), topLeft + QPointF(x * cell, h * cell));
        for (int y = 0; y <= h; ++y)
            painter.drawLine(topLeft + QPointF(0, y * cell), topLeft + QPointF(w * cell, y * cell));
    }
    // Switched on after the grid lines, so that this call smooths the round dots without affecting
    // the straight lines.
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The nodes: grey dots with a white ring, on shaded cells and blank ones.
    if (grid.spacing > 0) {
        // The lower bound keeps nodes visible in small cells: at 24 the radius is 3.84, while at
        // 10 it would be 1.6 and is raised to 2.
        const double nodeRadius = std::max(2.0, kNodeDotRadius * cell);
        painter.setPen(QPen(Qt::white, std::max(1.0, nodeRadius / 3)));
        painter.setBrush(QColor::fromRgba(kNodeDotRgb));
        for (int y = 0; y < h; y += grid.spacing)
            for (int x = 0; x < w; x += grid.spacing)
                painter.drawEllipse(topLeft + QPointF((x + 0.5) * cell, (y + 0.5) * cell), nodeRadius, nodeRadius);
    }
    const QPointF centre = topLeft + QPointF((grid.start.x() + 0.5) * cell, (grid.start.y() + 0.5) * cell);
    const double r = std::max(3.0, kStartDotRadius * cell);
    painter.setPen(QPen(Qt::white, std::max(1.5, r / 3)));
    painter.setBrush(QColor::fromRgba(kStartDotRgb));
    painter.drawEllipse(centre, r, r);
    painter.restore();
}

// Follows PaintGrid's order, because SVG too paints later elements over earlier ones. Blank cells
// get a rect as well, so every cell exists as an element of its own. Numbers are made into strings
// first, so that one arg call fills all the places in a single pass.
QString GridSvgElements(const ExerciseGrid& grid, int cell)
{
    auto n = [](double v) { return QString::number(v); };
    const double r = std::max(3.0, kStartDotRadius * cell);
    QString s;
    for (int y = 0; y < grid.shaded.height; ++y)
        for (int x = 0; x < grid.shaded.width; ++x)
            s += QStringLiteral(R"svg(<rect class="cell%1" x="%2" y="%3" width="%4" height="%4"/>)svg")
                     .arg(grid.shaded.Black(QPoint(x, y)) ? QStringLiteral(" black") : QString(), n(x * cell),
                          n(y * cell), n(cell));
    // The mask drops the alpha byte, leaving 606060 for the nodes; padding to six digits keeps a
    // colour with a small red part valid.
    if (grid.spacing > 0)
        for (int y = 0; y < grid.shaded.height; y += grid.spacing)
            for (int x = 0; x < grid.shaded.width; x += grid.spacing)
                s += QStringLiteral(R"svg(<circle class="node" cx="%1" cy="%2" r="%3" fill="#%4" stroke="#fff"/>)svg")
                         .arg(n((x + 0.5) * cell), n((y + 0.5) * cell), n(std::max(2.0, kNodeDotRadius * cell)),
                              QString::number(kNodeDotRgb & 0xFFFFFFu, 16).rightJustified(6, u'0'));
    const GridNumbering numbers = NumberingOf(cell, 9);
    const double gap = numbers.band * 0.12;
    for (int x = 0; x < grid.shaded.width; x += numbers.step)
        s += QStringLiteral(R"svg(<text class="number" x="%1" y="%2" font-size="%3" text-anchor="middle">%4</text>)svg")
                 .arg(n((x + 0.5) * cell), n(-gap - numbers.size * 0.2), n(numbers.size), QString::number(x));
    // SVG places text by its baseline, so about a third of the font size is added to bring the
    // digits level with the cell's centre.
    for (int y = 0; y < grid.shaded.height; y += numbers.step)
        s += QStringLiteral(R"svg(<text class="number" x="%1" y="%2" font-size="%3" text-anchor="end">%4</text>)svg")
                 .arg(n(-gap), n((y + 0.5) * cell + numbers.size * 0.35), n(numbers.size), QString::number(y));
    s += QStringLiteral(R"svg(<circle class="start" cx="%1" cy="%2" r="%3" fill="#%4" stroke="#fff" )svg"
                        R"svg(stroke-width="%5"/>)svg")
             .arg(n((grid.start.x() + 0.5) * cell), n((grid.start.y() + 0.5) * cell), n(r),
                  QString::number(kStartDotRgb & 0xFFFFFFu, 16).rightJustified(6, u'0'), n(std::max(1.5, r / 3)));
    return s;
}

// Rounds up so the grid starts on a whole pixel and the band still fits: a cell of 24 gives 21.6,
// hence (22, 22). It assumes the default smallest label, as ExercisePicture does when it calls
// PaintGrid without a look.
QPoint PictureOrigin(int cell)
{
    const int band = int(std::ceil(NumberingOf(cell, GridLook{}.smallestLabel).band));
    return {band, band};
}

void PaintPath(QPainter& painter, const ChainCode& path, QPointF topLeft, double cell, const PathLook& look)
{
    std::vector<QPoint> points = path.Points();
    if (points.size() < 2)
        return;
    // Stretches the path about its start, which stays put: with a step of 3 and a start of (2, 1),
    // the point (3, 1) moves to (5, 1).
    for (QPoint& p : points)
        p = path.start + (p - path.start) * look.step;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    auto centre = [&](QPoint p) { return topLeft + QPointF((p.x() + 0.5) * cell, (p.y() + 0.5) * cell); };
    QPen pen(look.colour, look.width, look.dashed ? Qt::DashLine : Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    QPolygonF line;
    for (const QPoint p : points)
        line << centre(p);
    painter.drawPolyline(line);
    // An arrowhead at each step's middle, so that a path walked there and back reads both ways.
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.colour);
    // The head grows with the line or the cell, whichever asks for more: width 2 and cell 24 give
    // max(6.4, 6.24) = 6.4.
    const double head = std::max(look.width * 3.2, cell * 0.26);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const QPointF a = centre(points[i]), b = centre(points[i + 1]);
        const QPointF way = b - a;
        const double length = std::hypot(way.x(), way.y());
        // Two equal points have no direction, and dividing by their length would fail.
        if (length <= 0)
            continue;
        const QPointF u = way / length, side(-u.y(), u.x());
        // The tip lies half a head past the middle and the base half a head before it, so the
        // arrow is centred on the step.
        const QPointF tip = a + way * 0.5 + u * head * 0.5;
        painter.drawPolygon(QPolygonF{tip, tip - u * head + side * head * 0.55, tip - u * head - side * head * 0.55});
    }
    // Every fifth step's number beside the pixel it reaches.
    QFont font = painter.font();
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(std::max(1, int(std::lround(cell * 0.42))));
    font.setBold(true);
    painter.setFont(font);
    for (std::size_t i = 5; i < points.size(); i += 5) {
        const QPointF at = centre(points[i]) + QPointF(cell * 0.12, -cell * 0.12);
        const QRectF box(at, QSizeF(cell * 0.9, cell * 0.5));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 210));
        // Measures the text in the font just set, so the pale plate fits the digits. The plate
        // goes down before the number, which keeps it legible over the line.
        const QRectF used = painter.boundingRect(box, Qt::AlignLeft | Qt::AlignTop, QString::number(i));
        painter.drawRect(used);
        painter.setPen(look.colour.darker(130));
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, QString::number(i));
    }
    painter.restore();
}

QImage ExercisePicture(const Exercise& e, int cell)
{
    const QPoint origin = PictureOrigin(cell);
    // The extra pixel holds the closing line at the right and bottom: a shape 7 wide at cell 24
    // needs 22 + 168 + 1 = 191.
    QImage image(origin.x() + e.shape.width * cell + 1, origin.y() + e.shape.height * cell + 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintGrid(painter, AskedGrid(e), origin, cell);
    return image;
}

} // namespace lunaqir
