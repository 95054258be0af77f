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
#include "ui/worksheet_dialog.h"
#include "view/step_overlay.h"

#include <QAction>
#include <QCoreApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRandomGenerator>
#include <QScreen>
#include <QToolBar>

#include <functional>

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

namespace {

// The print preview, sized to the screen, with its Print first on the
// toolbar: at 1024 pixels the toolbar overflows, and Print, last, would
// hide behind its ».
void Preview(QWidget* window, QPrinter& printer, const QString& title, const std::function<void(QPrinter&)>& paint)
{
    QPrintPreviewDialog preview(&printer, window);
    preview.setObjectName(QStringLiteral("PrintPreview"));
    preview.setWindowTitle(title);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, window, [&paint](QPrinter* p) { paint(*p); });
    if (auto* toolbar = preview.findChild<QToolBar*>()) {
        // Qt's own text, in Qt's own translation; not ours to extract.
        const char* const context = "QPrintPreviewDialog";
        const char* const text = "Print";
        const QString print = QCoreApplication::translate(context, text);
        for (QAction* action : toolbar->actions())
            if (action->text() == print && action != toolbar->actions().first()) {
                toolbar->removeAction(action);
                toolbar->insertAction(toolbar->actions().first(), action);
                toolbar->insertSeparator(toolbar->actions().at(1));
                break;
            }
    }
    if (const QScreen* screen = window->screen())
        preview.resize(preview.sizeHint().boundedTo(screen->availableGeometry().size() - QSize(40, 60)));
    preview.exec();
}

} // namespace

void TForm1::PrintDrawing()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(width() > height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    Preview(this, printer, tr("Print drawing"), [this](QPrinter& p) { PrintDrawingOn(p); });
}

SheetRequest TForm1::WorksheetToPrint() const
{
    // As chosen before, while the program runs; else like the exercise in
    // practice, when there is one, from a new seed.
    if (sheetChoices_)
        return sheetChoices_->request;
    SheetRequest request;
    if (const std::optional<Exercise>& e = practice_->Current()) {
        request.kinds = {e->kind};
        request.rule = e->rule;
        request.travel = e->travel;
        request.connectivity = e->connectivity;
        if (const Result<ExerciseChoice> choice = ReadExerciseId(e->id); choice.ok())
            request.size = choice.value().size;
    }
    request.seed = int(QRandomGenerator::global()->bounded(kMaxExerciseSeed + 1));
    if (QLocale().measurementSystem() == QLocale::ImperialUSSystem)
        request.paper = Paper::Letter;
    return request;
}

void TForm1::PrintWorksheetOn(QPrinter& printer, const SheetRequest& request, SheetPart part) const
{
    const Result<std::vector<Exercise>> exercises = SheetExercises(request);
    if (!exercises.ok())
        return;
    QPainter painter(&printer);
    PaintWorksheet(painter, printer, request, exercises.value(), part);
}

void TForm1::PrintWorksheet()
{
    PrintedSheet start{WorksheetToPrint()};
    if (sheetChoices_)
        start.key = sheetChoices_->key;
    const std::optional<PrintedSheet> chosen = AskWorksheet(this, start);
    if (!chosen)
        return;
    sheetChoices_ = std::make_unique<PrintedSheet>(*chosen);
    const SheetRequest request = chosen->request;
    if (const Result<std::vector<Exercise>> exercises = SheetExercises(request); !exercises.ok()) {
        QMessageBox::warning(this, tr("Print worksheet"), exercises.why());
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(SheetPageLayout(request.paper));
    const SheetPart sheet = chosen->key == PrintedSheet::Key::AfterTheSheet ? SheetPart::SheetAndKey : SheetPart::Sheet;
    Preview(this, printer, tr("Print worksheet"),
            [this, request, sheet](QPrinter& p) { PrintWorksheetOn(p, request, sheet); });
    if (chosen->key == PrintedSheet::Key::SeparateJob) {
        QPrinter keyPrinter(QPrinter::HighResolution);
        keyPrinter.setPageLayout(SheetPageLayout(request.paper));
        Preview(this, keyPrinter, tr("Print the answer key"),
                [this, request](QPrinter& p) { PrintWorksheetOn(p, request, SheetPart::Key); });
    }
}

} // namespace lunaqir
