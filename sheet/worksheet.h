#pragma once
// A worksheet of exercises for paper, and its answer key: drawn as vectors
// on any paged device, a PDF file here and a printer in the window. The
// same request always gives the same exercises, words and drawing.
#include "exercise/exercise.h"
#include "exercise/selection.h"
#include "platform/result.h"

#include <QByteArray>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class QPagedPaintDevice;
class QPageLayout;
class QPainter;

namespace lunaqir {

inline constexpr int kMaxSheetCount = 200;

enum class Paper : std::uint8_t { A4, Letter };
QString PaperKey(Paper paper); // "a4", "letter"
std::optional<Paper> PaperFromKey(const QString& key);
// The paper with the sheet's margins.
QPageLayout SheetPageLayout(Paper paper);

struct SheetRequest : ExerciseSet {
    Paper paper = Paper::A4;
};

Result<std::vector<Exercise>> SheetExercises(const SheetRequest& request);

enum class SheetPart : std::uint8_t { Sheet, Key, SheetAndKey };

// Where an exercise's grid was drawn, in millimetres from the page's top
// left: what a rendered page is checked against.
struct PlacedGrid {
    QString id;
    int page = 0; // from 0
    QRectF mm;
    double cellMm = 0;
    bool key = false;
};

// Paints on `device` with `painter` already begun on it, a page for each
// newPage() the device is asked for. A student's `name`, when given, is
// written where a sheet leaves a line for it.
std::vector<PlacedGrid> PaintWorksheet(QPainter& painter, QPagedPaintDevice& device, const SheetRequest& request,
                                       const std::vector<Exercise>& exercises, SheetPart part,
                                       const QString& name = {});

// The sheet, the key or both as one PDF file's bytes, with no date of its
// own but the PDF writer's creation date.
QByteArray WorksheetPdf(const SheetRequest& request, const std::vector<Exercise>& exercises, SheetPart part,
                        std::vector<PlacedGrid>* placed = nullptr);

// One student's sheet in a class's file.
struct NamedSheet {
    QString name;
    SheetRequest request;
    std::vector<Exercise> exercises;
};
// Each student's part in turn, each beginning on a page of its own, its
// pages numbered from 1; `placed` pages count from the file's first.
QByteArray WorksheetsPdf(const std::vector<NamedSheet>& sheets, SheetPart part,
                         std::vector<PlacedGrid>* placed = nullptr);

} // namespace lunaqir
