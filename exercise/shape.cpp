#include "exercise/shape.h"

#include "platform/words.h"
#include "trace/direction.h"

#include <algorithm>
#include <set>
#include <utility>

namespace lunaqir {

QStringList Shape::Rows() const
{
    QStringList rows;
    for (int y = 0; y < height; ++y) {
        QString row(width, u'.');
        for (int x = 0; x < width; ++x)
            if (Black(QPoint(x, y)))
                row[x] = u'#';
        rows += row;
    }
    return rows;
}

QImage Shape::Image() const
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (Black(QPoint(x, y)))
                image.setPixel(x, y, qRgb(0, 0, 0));
    return image;
}

Result<Shape> ShapeFromRows(const QStringList& rows)
{
    if (rows.isEmpty() || rows[0].isEmpty())
        return Result<Shape>::Refused(Words::tr("the shape has no rows"));
    Shape shape(int(rows[0].size()), int(rows.size()));
    for (int y = 0; y < shape.height; ++y) {
        if (rows[y].size() != shape.width)
            return Result<Shape>::Refused(
                Words::tr("row %1 of the shape has %2 pixels, not %3").arg(y + 1).arg(rows[y].size()).arg(shape.width));
        for (int x = 0; x < shape.width; ++x) {
            const QChar c = rows[y][x];
            if (c != u'#' && c != u'.')
                return Result<Shape>::Refused(
                    Words::tr("row %1, column %2 of the shape is \"%3\", not # or .").arg(y + 1).arg(x + 1).arg(c));
            shape.Set(QPoint(x, y), c == u'#');
        }
    }
    return shape;
}

bool Closes(QPoint start, std::span<const std::uint8_t> codes)
{
    QPoint p = start;
    for (const std::uint8_t c : codes)
        p = Neighbour(p, c);
    return p == start;
}

std::optional<QPoint> PassedTwice(QPoint start, std::span<const std::uint8_t> codes)
{
    std::set<std::pair<int, int>> seen{{start.x(), start.y()}};
    QPoint p = start;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        p = Neighbour(p, codes[i]);
        if (i + 1 == codes.size() && p == start)
            break;
        if (!seen.insert({p.x(), p.y()}).second)
            return p;
    }
    return std::nullopt;
}

Shape DrawnCode(QSize size, QPoint start, std::span<const std::uint8_t> codes, bool fill)
{
    Shape shape(size.width(), size.height());
    std::vector<QPoint> points{start};
    for (const std::uint8_t c : codes)
        points.push_back(Neighbour(points.back(), c));
    for (const QPoint p : points)
        shape.Set(p, true);
    if (!fill || !Closes(start, codes))
        return shape;
    // Winding numbers along each row. A step changes y by at most one, so a
    // step across row y crosses it at the end that lies on it; no pixel off
    // the path lies on the path, so none is ever on the boundary.
    std::vector<int> crossings(std::size_t(size.width() + 1) * std::size_t(size.height()), 0);
    auto at = [&](int x, int y) -> int& {
        return crossings[std::size_t(y) * std::size_t(size.width() + 1) + std::size_t(x)];
    };
    for (std::size_t i = 1; i < points.size(); ++i) {
        const QPoint a = points[i - 1], b = points[i];
        if (a.y() == b.y())
            continue;
        const QPoint low = a.y() < b.y() ? a : b; // the end on row min(y)
        if (low.y() < 0 || low.y() >= size.height())
            continue;
        const int x = std::clamp(low.x(), 0, size.width());
        at(x, low.y()) += a.y() < b.y() ? 1 : -1;
    }
    for (int y = 0; y < size.height(); ++y) {
        int winding = 0; // of the crossings right of x
        for (int x = size.width() - 1; x >= 0; --x) {
            winding += at(x + 1, y);
            if (winding != 0)
                shape.Set(QPoint(x, y), true);
        }
    }
    return shape;
}

} // namespace lunaqir
