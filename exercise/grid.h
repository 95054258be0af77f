#pragma once
// An exercise's grid as every output draws it: its cells, which of them
// are shaded, and the start pixel's dot. Painted by one function on any
// QPainter (the sheet, the key, the PNG picture, the window), and written
// as SVG for the practice page from the same geometry.
#include "exercise/exercise.h"
#include "trace/chain_code.h"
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
    int spacing = 0; // above 0: a node's dot every `spacing` cells from (0, 0)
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
    // Column numbers above and row numbers at the left, in the questions'
    // coordinates; every cell's, or every fifth's where labels this small
    // (in the painter's units) would not fit in a cell.
    bool numbers = true;
    double smallestLabel = 9;
};

// How the numbers go: every `step` cells, in a font `size` units high, in
// a band `band` units wide above the grid and at its left.
struct GridNumbering {
    int step = 1;
    double size = 0, band = 0;
};
GridNumbering NumberingOf(double cell, double smallestLabel);
inline constexpr unsigned kStartDotRgb = 0xFFE0009Au;
// The dot's radius in cells; its white ring is a third of that wide.
inline constexpr double kStartDotRadius = 0.22;
// The resample kind's nodes: smaller, grey.
inline constexpr unsigned kNodeDotRgb = 0xFF606060u;
inline constexpr double kNodeDotRadius = 0.16;

// The grid with its top-left corner at `topLeft`, `cell` painter units a
// cell; its numbers, when asked for, go in the band above and to the left.
void PaintGrid(QPainter& painter, const ExerciseGrid& grid, QPointF topLeft, double cell, const GridLook& look = {});
// The same grid's cells, dot and numbers as SVG elements, `cell` units a
// cell from (0, 0), the numbers at negative coordinates; cells have the
// class "cell", shaded ones also "black", numbers "number".
QString GridSvgElements(const ExerciseGrid& grid, int cell);

// A path through pixel centres, as a key draws an answer: a line with an
// arrowhead each step from the start, and every fifth step's number.
struct PathLook {
    QColor colour = QColor(0, 120, 200);
    double width = 2; // in the painter's units
    bool dashed = false;
    int step = 1; // cells a code moves: a coarse code's spacing
};
void PaintPath(QPainter& painter, const ChainCode& path, QPointF topLeft, double cell, const PathLook& look = {});

// The exercise as a PNG picture shows it: `cell` pixels a pixel, with its
// lines and numbers; the grid's top-left corner is at PictureOrigin.
QImage ExercisePicture(const Exercise& exercise, int cell = 24);
QPoint PictureOrigin(int cell = 24);

} // namespace lunaqir
