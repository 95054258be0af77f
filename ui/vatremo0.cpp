#include "ui/vatremo0.h"

#include "desktop/application.h"
#include "picture/picture.h"
#include "platform/image_memory.h"
#include "platform/save_file.h"
#include "platform/words.h"
#include "report/chain_report.h"
#include "trace/boundary_tracer.h"
#include "trace/direction.h"
#include "trace/every_outline.h"
#include "ui/commands.h"
#include "ui/every_outline_mode.h"
#include "ui/picture_intake.h"
#include "ui/practice.h"
#include "ui/vatremo0_practice.h"
#include "ui/report_panel.h"
#include "ui/search_lesson.h"
#include "ui/step_mode.h"
#include "ui/view_control.h"
#include "ui/worksheet_dialog.h"
#include "view/step_overlay.h"
#include "ui_vatremo0.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <QtMath>

#include <algorithm>
#include <memory>

namespace lunaqir {

namespace {

// The form gives its font sizes in points as drawn at 96 pixels per inch;
// keep those pixel heights on any screen.
void DesignFontsAt96Dpi(QWidget* top)
{
    QList<QWidget*> widgets = top->findChildren<QWidget*>();
    widgets.prepend(top);
    for (QWidget* w : widgets) {
        if (!w->testAttribute(Qt::WA_SetFont) || w->font().pointSize() <= 0)
            continue;
        QFont f = w->font();
        f.setPixelSize(MulDiv(f.pointSize(), 96, 72));
        w->setFont(f);
    }
}

// A panel dragged wholly out of the window could never be fetched back, and
// every control is on it: keep a corner of it this large inside.
constexpr int kPanelGrip = 24;

QPoint KeepPanelReachable(QPoint pos, QSize panel, QSize window)
{
    const int minX = std::min(0, kPanelGrip - panel.width());
    const int minY = std::min(0, kPanelGrip - panel.height());
    return QPoint(std::clamp(pos.x(), minX, std::max(minX, window.width() - kPanelGrip)),
                  std::clamp(pos.y(), minY, std::max(minY, window.height() - kPanelGrip)));
}

// The panel is white like the window beneath; its frame and buttons keep
// the style's own look.
void WhiteBackground(QWidget* w)
{
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, Qt::white);
    w->setPalette(palette);
}

Font DialogStartFont()
{
    Font f;
    f.Name = QStringLiteral("標楷體");
    f.PixelHeight = 96;
    f.Bold = true;
    return f;
}

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::TForm1>()), fontDialog_(DialogStartFont())
{
    ui_->setupUi(this);
    DesignFontsAt96Dpi(this);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true); // the scroll bars show while the pointer is at their edge

    canvas_.SetFont(FontFromQFont(font()));
    view_ = new ViewControl(this, canvas_);
    report_ = new ReportPanel(this);
    report_->setFont(ui_->GroupBox1->font());
    report_->KeepClearOf(ui_->GroupBox1);
    connect(report_, &ReportPanel::placed, this,
            [this] { view_->SetCoveredRight(report_->isVisible() ? report_->width() : 0); });
    connect(report_, &ReportPanel::antPaceChosen, this, [this](int ms) { ant_.stepMs = ms; });
    connect(report_, &ReportPanel::codeChosen, this, &TForm1::DrawCode);
    // A new choice is for the next search: the last one's report stays its own.
    connect(report_, &ReportPanel::searchByChosen, this, [this] {
        if (!lastReport_.isEmpty() && report_->SearchBy() != steps_->Choice())
            report_->SetStatus(tr("The next search traces by %1. The report is the last search's, by %2.")
                                   .arg(TracingName(report_->SearchBy()), TracingName(steps_->Choice())));
        else
            report_->SetStatus({});
    });
    connect(view_, &ViewControl::viewChanged, this, &TForm1::ViewChanged);
    steps_ = new StepMode(this, *view_, *report_);
    connect(steps_, &StepMode::changed, this, qOverload<>(&QWidget::update));
    everyOutline_ = new EveryOutlineMode(this, *report_);
    connect(everyOutline_, &EveryOutlineMode::changed, this, [this] {
        update();
        emit lessonChanged();
    });
    connect(everyOutline_, &EveryOutlineMode::entryChosen, this, [this](int index) { ChooseOutline(index, false); });
    connect(everyOutline_, &EveryOutlineMode::boxChosen, this, [this](int index) { ChooseOutline(index, true); });
    MakePractice();
    connect(practice_, &Practice::changed, this, qOverload<>(&QWidget::update));
    ui_->GroupBox1->raise(); // over the scroll bars and the report: every control stays in reach
    canvas_.SetChangedCallback([this](const QRect& rect) { SurfaceChanged(rect); });
    canvas_.Resize(width(), height());
    canvas_.SetExcluded(ui_->GroupBox1->geometry());
    ui_->GroupBox1->installEventFilter(this);
    ui_->edShow->installEventFilter(this);
    panelHome_ = ui_->GroupBox1->pos();
    WhiteBackground(ui_->GroupBox1);
    WhiteBackground(ui_->chkAntTraces); // has a palette of its own, for its red
    TakeTheFormsPlace();
    // Enter presses the focused button, with no default-button frame drawn.
    for (QPushButton* button : ui_->GroupBox1->findChildren<QPushButton*>())
        button->installEventFilter(this);
    intake_ = new PictureIntake(this, ui_->edShow, [this](const QImage& picture) { return ShowPicture(picture); });
    commands_ = new Commands(*this);
    // Pictures are read in a child process: meanwhile the window paints, but
    // takes no input that could start another.
    SetWhileReading([] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });

    try {
        FormCreate();
    } catch (...) {
        ShowCurrentException();
    }
}

TForm1::~TForm1()
{
    // The children go after this part of the window: none may call back into
    // it. The commands go first: a panel hidden on the way out asks them to
    // update, and they read the window.
    disconnect(report_, nullptr, this, nullptr);
    delete commands_;
    commands_ = nullptr;
    delete steps_;
    delete practice_;
    canvas_.SetChangedCallback({});
}

QString TForm1::TypedText() const
{
    return ui_->edShow->text();
}

void TForm1::FormCreate()
{
    ShowFontName();
}

void TForm1::ShowFontName()
{
    ui_->btnFont->setText(QStringLiteral("選字型 (") + canvas_.CurrentFont().Name + u')');
}

void TForm1::btnFontClick()
{
    if (!fontDialog_.Execute(this))
        return;
    canvas_.SetFont(fontDialog_.Font);
    ShowFontName();
}

void TForm1::btnShowTextClick()
{
    practice_->Leave();
    edits_.clear(); // what they changed is gone
    steps_->Forget();
    ClearMarkers();
    canvas_.Clear(clWhite);
    Font font = fontDialog_.Font;
    font.Color = clBlack;
    canvas_.SetFont(font);
    canvas_.TextOut(10, 10, ui_->edShow->text());
    emit lessonChanged(); // a picture is gone
}

Result<> TForm1::ShowPicture(const QImage& binarized)
{
    if (practice_->Active())
        practice_->Leave(); // the drawing is no longer its exercise
    Result<> drawn = DrawPicture(canvas_, binarized);
    if (drawn.ok()) {
        edits_.clear();
        pictureShown_ = true;
        steps_->Forget();
        ClearMarkers();
        emit lessonChanged();
    }
    return drawn;
}

void TForm1::edShowKeyDown(int key)
{
    if (key == 13)
        btnShowTextClick();
}

void TForm1::btn90DegreeClick()
{
    clickedAt_.reset();
    const Tracing searchBy = report_->SearchBy();
    SearchLesson lesson = RunSearchLesson(canvas_, trace_, markers_, searchBy);
    markers_ = lesson.markers;
    lastReport_ = lesson.report;
    report_->SetReport(lastReport_);
    report_->SetStatus(lesson.status);
    steps_->SetSearch(std::move(lesson.recorded), searchBy); // step mode replays the search itself
    update();
    if (lesson.message)
        ShowMessage(this, *lesson.message, lastReport_);
}

void TForm1::SurfaceChanged(const QRect& rect)
{
    // Outlines of a drawing that has changed would mislead; a larger
    // window alone changes none. Checked once the change is over.
    if (everyOutline_ && everyOutline_->Active() && !outlinesCheck_) {
        outlinesCheck_ = true;
        QTimer::singleShot(0, this, [this] {
            outlinesCheck_ = false;
            if (everyOutline_->Active() && !everyOutline_->StillOf(SurfaceBitmap(canvas_))) {
                everyOutline_->Remove();
                report_->SetStatus(tr("The drawing changed, so every outline was taken away: F5 traces them again."));
            }
        });
    }
    update(view_->ViewOf(rect));
    view_->ContentChanged();
}

void TForm1::ToggleReport()
{
    report_->setVisible(!report_->isVisible());
}

void TForm1::ClearMarkers()
{
    markers_ = {};
    update();
}

void TForm1::TogglePicture()
{
    pictureShown_ = !pictureShown_;
    emit lessonChanged();
    update();
}

void TForm1::ToggleFirstArrow()
{
    firstArrowShown_ = !firstArrowShown_;
    emit lessonChanged();
    update();
}

void TForm1::ToggleMarkers()
{
    markersShown_ = !markersShown_;
    emit lessonChanged();
    update();
}

Result<> TForm1::SaveDrawing(const QString& path) const
{
    // An edited picture is saved as it now is, alone, so that lunaqir trace
    // on the file finds what the window finds.
    if (canvas_.PictureEdited())
        return SavePng(canvas_.PictureAsItIs(), path);
    return SavePng(canvas_.Shown(QRect(0, 0, canvas_.ClientWidth(), canvas_.ClientHeight()), pictureShown_), path);
}

void TForm1::bbtnAntClick()
{
    ++walks_;
    struct Done {
        int& walks;
        ~Done() { --walks; }
    } done{walks_};
    // On a picture there is no character cell: the copy holds the traced
    // outline; with text, so it does when that lies beyond the first character.
    // A copy moved off the enlarged outline may lie beyond the window's
    // edge: it is brought into view, as the class watches the ant walk.
    AntWalk(
        canvas_, trace_, ant_, *pump_, [this] { return ui_->chkAntTraces->isChecked(); },
        canvas_.HasPicture() ? AntSquare::Outline : AntSquare::Fitting,
        [this](const QRect& copy) {
            if (copy.topLeft() != QPoint(ant_.AntOriginX, ant_.AntOriginY)) {
                view_->ContentChanged();
                view_->Reveal(copy.center(), copy.width() / 2);
            }
        });
}

void TForm1::bbtnStopClick()
{
    ant_.AntStop = true;
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // A walk would go on unseen after the window has gone; end it as "Stop Ant" does.
    if (walks_ > 0)
        ant_.AntStop = true;
    QWidget::closeEvent(event);
}

void TForm1::mousePressEvent(QMouseEvent* event)
{
    if (practice_->Click(view_->Geometry().SurfacePixel(event->position())))
        return;
    if (editing_ && EditAt(event->position(), true))
        return;
    if (steps_->WaitingForGuess()) {
        // A click on one of the current pixel's neighbours is the class's guess.
        const QPoint d = view_->Geometry().SurfacePixel(event->position()) - steps_->Standing();
        const Connectivity hood = steps_->Steps().connectivity;
        for (int code = 0; code < (hood == Connectivity::Four ? 4 : 8); ++code)
            if (d == Neighbour(QPoint(), code, hood)) {
                steps_->Guess(code);
                return;
            }
    }
    // At any zoom and scroll, the pixel whose block was pressed; the
    // searched area stays the window's client area at zoom 1.
    const QPoint at = view_->Geometry().SurfacePixel(event->position());
    if (!QRect(0, 0, canvas_.ClientWidth(), canvas_.ClientHeight()).contains(at)) {
        const QString outside = Words::tr("(%1, %2) is outside the searched area, the window's %3 × %4 pixels: "
                                          "the search point stays at (%5, %6).")
                                    .arg(at.x())
                                    .arg(at.y())
                                    .arg(canvas_.ClientWidth())
                                    .arg(canvas_.ClientHeight())
                                    .arg(trace_.ClickX)
                                    .arg(trace_.ClickY);
        report_->SetStatus(outside);
        QToolTip::showText(event->globalPosition().toPoint(), outside, this);
        return;
    }
    trace_.ClickX = at.x();
    trace_.ClickY = at.y();
    markers_.searchPoint = at;
    clickedAt_ = at;
    report_->SetStatus(editing_ ? Words::tr("Zoom in to 4 times or more (Ctrl++) to edit pixels; this click set the "
                                            "search point.")
                                : QString());
    update();
}

void TForm1::wheelEvent(QWheelEvent* event)
{
    if (!view_->Wheel(event))
        QWidget::wheelEvent(event);
}

void TForm1::GroupBox1MouseDown(QMouseEvent* event)
{
    panelMoved_ = false;
    Dragging = true;
    DragX = qFloor(event->position().x());
    DragY = qFloor(event->position().y());
}

void TForm1::GroupBox1MouseMove(QMouseEvent* event)
{
    if (!Dragging)
        return;
    const QPoint at(qFloor(event->position().x()), qFloor(event->position().y()));
    QWidget* panel = ui_->GroupBox1;
    panelHome_ = panel->pos() + (at - QPoint(DragX, DragY));
    panelMoved_ = panelMoved_ || at != QPoint(DragX, DragY);
    panel->move(KeepPanelReachable(panelHome_, panel->size(), size()));
}

void TForm1::GroupBox1MouseUp(QMouseEvent* event)
{
    Dragging = false;
    // A right-click that dragged nothing: the menu of every command.
    if (event->button() == Qt::RightButton && !panelMoved_)
        commands_->ShowMenu(event->globalPosition().toPoint());
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui_->GroupBox1 && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        canvas_.SetExcluded(ui_->GroupBox1->geometry());
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == ui_->edShow && enter)
            edShowKeyDown(13);
        if (auto* button = qobject_cast<QPushButton*>(watched); button && enter) {
            // A held Enter presses once, as a held mouse button does.
            if (!static_cast<QKeyEvent*>(event)->isAutoRepeat())
                button->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    PaintDrawing(painter, event->rect());
    PaintZoomBadge(painter);
    if (!painted_) {
        painted_ = true;
        // Once the panel's children have painted too: the start face was
        // measured glyph by glyph for them.
        QTimer::singleShot(0, this, [] { GiveBackUnusedMemory(); });
    }
}

void TForm1::PaintDrawing(QPainter& painter, const QRect& exposed) const
{
    // Each pixel of the drawing a crisp block, at any zoom and on a high-density screen.
    // In step mode its own marks say where the trace is.
    Markers marks = markers_;
    if (!firstArrowShown_)
        marks.firstCode = -1; // a class guessing the first code sees no answer
    PaintView(painter, canvas_, view_->Geometry(), exposed, pictureShown_,
              markersShown_ && !steps_->Active() && !practice_->Active() ? &marks : nullptr);
    practice_->Paint(painter, view_->Geometry());
    if (!steps_->Active())
        everyOutline_->Paint(painter, view_->Geometry());
    if (steps_->Active())
        PaintStep(painter, view_->Geometry(), steps_->Steps(), steps_->Current(), steps_->Look());
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    canvas_.Resize(width(), height());
    view_->ContentChanged();
    QWidget* panel = ui_->GroupBox1;
    // Squeezed in by a small window, the panel goes back where it was put
    // once there is room again.
    panel->move(KeepPanelReachable(panelHome_, panel->size(), size()));
    QWidget::resizeEvent(event);
    if (practice_)
        practice_->Fit(); // started before the window was maximised, say
}

} // namespace lunaqir
