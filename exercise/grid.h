#pragma once
// An exercise's grid as every output draws it: its cells, which of them
// are shaded, and the start pixel's dot. Painted by one function on any
// QPainter (the sheet, the key, the PNG picture, the window), and written
// as SVG for the practice page from the same geometry.
#include "exercise/exercise.h"
#include "trace/bitmap.h"

#include <QColor>
#include <QPoint>
#include <QPointF>
#include <QString>

class QPainter;

namespace lunaqir {

struct ExerciseGrid {
    Bitmap shaded; // its size is the grid's, in cells
    QPoint start;
};

// The exercise as asked: its shape shaded, or for draw a blank grid.
ExerciseGrid AskedGrid(const Exercise& exercise);
// The exercise answered: for draw the shape its code encloses, shaded.
ExerciseGrid AnsweredGrid(const Exercise& exercise);

// How an output draws the grid's cells and lines; the start dot is the
// same in every output: filled in the markers' colour, ringed in white, so
// it reads on a shaded cell and a blank one, on paper and on the screen.
struct GridLook {
    bool cells = true; // false: only the start dot, over cells drawn otherwise
    QColor shade = Qt::black;
    QColor line = QColor(160, 160, 160);
    double lineWidth = 1; // in the painter's units
};
inline constexpr unsigned kStartDotRgb = 0xFFE0009Au;
// The dot's radius in cells; its white ring is a third of that wide.
inline constexpr double kStartDotRadius = 0.22;

// The grid with its top-left corner at `topLeft`, `cell` painter units a cell.
void PaintGrid(QPainter& painter, const ExerciseGrid& grid, QPointF topLeft, double cell, const GridLook& look = {});
// The same grid's cells and dot as SVG elements, `cell` units a cell from
// (0, 0); cells have the class "cell", shaded ones also "black".
QString GridSvgElements(const ExerciseGrid& grid, int cell);

// The exercise as a PNG picture shows it: `cell` pixels a pixel, with its lines.
QImage ExercisePicture(const Exercise& exercise, int cell = 24);

} // namespace lunaqir
