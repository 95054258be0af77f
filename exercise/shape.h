#pragma once
// A small black-and-white shape as an exercise holds it: rows of pixels,
// written as rows of '#' (black) and '.' (background), x to the right and y
// down.
#include "platform/result.h"
#include "trace/bitmap.h"

#include <QImage>
#include <QStringList>

namespace lunaqir {

struct Shape : Bitmap {
    using Bitmap::Bitmap;
    Shape() = default;
    Shape(Bitmap pixels) : Bitmap(std::move(pixels)) {}

    QStringList Rows() const;
};

// Rows of '#' and '.' all of one length; refused, with the row and column
// of the first fault, otherwise.
Result<Shape> ShapeFromRows(const QStringList& rows);

} // namespace lunaqir
