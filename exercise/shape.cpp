/*
 * Converts a shape to rows of text and back, refusing malformed rows.
 */
#include "exercise/shape.h"

#include "platform/words.h"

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

Result<Shape> ShapeFromRows(const QStringList& rows)
{
    // Tested first because the width is taken from the first row.
    if (rows.isEmpty() || rows[0].isEmpty())
        return Result<Shape>::Refused(Words::tr("the shape has no rows"));
    Shape shape(int(rows[0].size()), int(rows.size()));
    for (int y = 0; y < shape.height; ++y) {
        // A row's length is checked before its pixels are read, so rows[y][x] stays in range. The
        // sentences count from 1: a fault at x = 0, y = 2 is reported as row 3, column 1.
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

} // namespace lunaqir
