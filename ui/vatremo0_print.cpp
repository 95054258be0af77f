// Printing through Qt's print preview, to paper or a PDF: a worksheet of
// exercises with its key on the last pages, or what the drawing shows at the
// current zoom, grid and marks included.
#include "ui/vatremo0.h"

#include "exercise/id.h"
#include "sheet/worksheet.h"
#include "ui/practice.h"
#include "ui/report_panel.h"
#include "ui/step_mode.h"
#include "ui/view_control.h"
#include "view/step_overlay.h"

#include <QLocale>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRandomGenerator>

namespace lunaqir {

QImage TForm1::DrawingAsShown() const
{
    // The drawing's part of the window: not what the report panel covers.
    const int width = report_->isVisible() ? report_->x() : this->width();
    QImage image(std::max(width, 1), std::max(height(), 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintDrawing(painter, image.rect());
    return image;
}

void TForm1::PrintDrawingOn(QPrinter& printer) const
{
    const QImage drawing = DrawingAsShown();
    QPainter painter(&printer);
    const QRect page = painter.viewport();
    // As large as the page allows, each screen pixel the same size both ways.
    const QSize fitted = drawing.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.setViewport(QRect(page.topLeft(), fitted));
    painter.setWindow(drawing.rect());
    painter.drawImage(0, 0, drawing);
}

void TForm1::PrintDrawing()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(width() > height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(tr("Print drawing"));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { PrintDrawingOn(*p); });
    preview.exec();
}

SheetRequest TForm1::WorksheetToPrint() const
{
    // Like the exercise in practice, when there is one; a new seed each time.
    SheetRequest request;
    if (const std::optional<Exercise>& e = practice_->Current()) {
        request.kind = e->kind;
        request.rule = e->rule;
        request.travel = e->travel;
        if (const Result<ExerciseChoice> choice = ReadExerciseId(e->id); choice.ok())
            request.size = choice.value().size;
    }
    request.seed = int(QRandomGenerator::global()->bounded(kMaxExerciseSeed + 1));
    if (QLocale().measurementSystem() == QLocale::ImperialUSSystem)
        request.paper = Paper::Letter;
    return request;
}

void TForm1::PrintWorksheetOn(QPrinter& printer, const SheetRequest& request) const
{
    QPainter painter(&printer);
    PaintWorksheet(painter, printer, request, SheetExercises(request), SheetPart::SheetAndKey);
}

void TForm1::PrintWorksheet()
{
    const SheetRequest request = WorksheetToPrint();
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(SheetPageLayout(request.paper));
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(tr("Print worksheet"));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this, request](QPrinter* p) { PrintWorksheetOn(*p, request); });
    preview.exec();
}

} // namespace lunaqir
