#include "exercise/grid.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace lunaqir {

ExerciseGrid AskedGrid(const Exercise& e)
{
    if (e.kind == ExerciseKind::Draw) // the shape is the answer
        return {Bitmap(e.shape.width, e.shape.height), e.start};
    return {e.shape, e.start};
}

ExerciseGrid AnsweredGrid(const Exercise& e)
{
    return {e.kind == ExerciseKind::Draw ? Bitmap(DrawAnswer(e)) : Bitmap(e.shape), e.start};
}

void PaintGrid(QPainter& painter, const ExerciseGrid& grid, QPointF topLeft, double cell, const GridLook& look)
{
    painter.save();
    const int w = grid.shaded.width, h = grid.shaded.height;
    if (look.cells) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (grid.shaded.Black(QPoint(x, y)))
                    painter.fillRect(QRectF(topLeft + QPointF(x * cell, y * cell), QSizeF(cell, cell)), look.shade);
        painter.setPen(QPen(look.line, look.lineWidth));
        for (int x = 0; x <= w; ++x)
            painter.drawLine(topLeft + QPointF(x * cell, 0), topLeft + QPointF(x * cell, h * cell));
        for (int y = 0; y <= h; ++y)
            painter.drawLine(topLeft + QPointF(0, y * cell), topLeft + QPointF(w * cell, y * cell));
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPointF centre = topLeft + QPointF((grid.start.x() + 0.5) * cell, (grid.start.y() + 0.5) * cell);
    const double r = std::max(3.0, kStartDotRadius * cell);
    painter.setPen(QPen(Qt::white, std::max(1.5, r / 3)));
    painter.setBrush(QColor::fromRgba(kStartDotRgb));
    painter.drawEllipse(centre, r, r);
    painter.restore();
}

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
    s += QStringLiteral(R"svg(<circle class="start" cx="%1" cy="%2" r="%3" fill="#%4" stroke="#fff" )svg"
                        R"svg(stroke-width="%5"/>)svg")
             .arg(n((grid.start.x() + 0.5) * cell), n((grid.start.y() + 0.5) * cell), n(r),
                  QString::number(kStartDotRgb & 0xFFFFFFu, 16).rightJustified(6, u'0'), n(std::max(1.5, r / 3)));
    return s;
}

QImage ExercisePicture(const Exercise& e, int cell)
{
    QImage image(e.shape.width * cell + 1, e.shape.height * cell + 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintGrid(painter, AskedGrid(e), QPointF(0, 0), cell);
    return image;
}

} // namespace lunaqir
