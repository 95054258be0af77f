// Printing: what the drawing shows at the current zoom, grid and marks
// included, on paper or into a PDF through Qt's print preview.
#include "ui/vatremo0.h"

#include "ui/practice.h"
#include "ui/report_panel.h"
#include "ui/step_mode.h"
#include "ui/view_control.h"
#include "view/step_overlay.h"

#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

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

} // namespace lunaqir
