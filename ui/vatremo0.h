#pragma once
// The main window: the drawing surface with the "Functions" panel on it.
#include "ant/ant_walk.h"
#include "platform/canvas.h"
#include "platform/result.h"
#include "desktop/font_dialog.h"
#include "view/markers.h"
#include "trace/trace_state.h"
#include "view/view.h"
#include "sheet/worksheet.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>
#include <optional>

namespace Ui {
class TForm1;
}
class QMouseEvent;
class QPainter;
class QPrinter;

namespace lunaqir {

class Commands;
class EveryOutlineMode;
class PictureIntake;
class Practice;
struct PrintedSheet;
class ReportPanel;
class StepMode;
class ViewControl;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    Canvas& Surface() { return canvas_; }
    TraceState& Trace() { return trace_; }
    FontDialog& FontDialog1() { return fontDialog_; }
    // What is typed in the Functions panel's text box.
    QString TypedText() const;
    AntState& Ant() { return ant_; }
    // Tests walk the ant without waiting.
    void SetMessagePump(MessagePump* pump) { pump_ = pump ? pump : &realPump_; }

    // The lesson's marks over the drawing (F3 hides them); a new drawing clears them.
    const Markers& LessonMarkers() const { return markers_; }
    bool MarkersShown() const { return markersShown_; }
    // Whether the markers show the first step's arrow, which gives the first code away.
    bool FirstArrowShown() const { return firstArrowShown_; }
    // Whether a picture is shown beneath the drawing (F2); searches read it either way.
    bool PictureShown() const { return pictureShown_; }
    void ClearMarkers();
    // The last search's report, as the box's details and the clipboard have it.
    const QString& LastReport() const { return lastReport_; }
    // Zoom and scroll: a view of the surface, never a change of it.
    ViewControl& View() { return *view_; }
    ReportPanel& Report() { return *report_; }
    // "× 8" over the drawing's corner, for a moment after the zoom changed.
    bool ZoomBadgeShown() const { return zoomBadge_ && zoomBadge_->isActive(); }
    // The last search replayed one decision at a time (F6, Shift+F6, F7, Esc).
    StepMode& Steps() { return *steps_; }
    // Every command as an action, with the menu of them all.
    Commands& Keys() { return *commands_; }
    // Pictures dropped and pasted.
    PictureIntake& Intake() { return *intake_; }
    // Exercises answered and marked (F8).
    Practice& Practising() { return *practice_; }
    // Every outline of the drawing at once (F5).
    EveryOutlineMode& EveryOutlines() { return *everyOutline_; }
    // What the drawing shows at the current zoom, with its grid and marks,
    // as the window paints it beside the panels; printed to fit a page.
    QImage DrawingAsShown() const;
    void PrintDrawingOn(QPrinter& printer) const;
    // The worksheet Ctrl+P begins from: as last chosen while the program
    // runs, else like the exercise in practice (or of the code kind).
    SheetRequest WorksheetToPrint() const;
    void PrintWorksheetOn(QPrinter& printer, const SheetRequest& request, SheetPart part) const;
    // The shown part of the drawing as a PNG.
    Result<> SaveDrawing(const QString& path) const;
    // Like "Show Text", with a picture made black and white; the search point
    // and the last trace stay as they are. Refused, nothing changed.
    Result<> ShowPicture(const QImage& binarized);

    // --- The form's own handlers, named after the control and the event
    // as the class library the form comes from names them.
public slots:
    void FormCreate();
    void btnShowTextClick();
    void btnFontClick();
    void btn90DegreeClick();
    void bbtnAntClick();
    void bbtnStopClick();
    void GroupBox1MouseDown(QMouseEvent* event);
    void GroupBox1MouseMove(QMouseEvent* event);
    void GroupBox1MouseUp(QMouseEvent* event);

protected:
    void mousePressEvent(QMouseEvent* event) override; // FormMouseDown

private:
    void edShowKeyDown(int key);

    // --- What the lesson adds: the view and its toggles (the actions that
    // call them are Commands'), the memory of the drawing, the window's
    // own behaviour.
public slots:
    // Ctrl++ and Ctrl+-: about the pointer over the drawing, else about the
    // lesson (step mode's pixel, the last search's start, the text's or
    // picture's corner), which stays in view.
    void ZoomByKey(int steps);
    // F9: pixels toggled by hand at zoom 4 or more, a drag painting; what
    // searches read changes (the picture's layer on a picture). Ctrl+Z
    // undoes each edit.
    void ToggleEditing();
    void TogglePractice(); // F8
    // F5: every outline of what searches read, by the search's neighbourhood;
    // again, or Esc once step mode is left, takes them away.
    void ToggleEveryOutline();
    void PrintDrawing(); // Ctrl+Shift+P: through the print preview
    void PrintWorksheet(); // Ctrl+P: through the print preview
    bool Editing() const { return editing_; }
    void UndoEdit();
    // A chain code typed in the report panel drawn back into its shape,
    // filled when it closes, from the pixel clicked last or else the last
    // search's start; an edit as any other.
    void DrawCode(const QString& typed);
    bool CanUndoEdit() const { return !edits_.empty(); }
    void TogglePicture(); // F2
    void ToggleMarkers(); // F3
    void ToggleFirstArrow();
    void ToggleReport(); // F4
    void ToggleFullScreen(); // F11

signals:
    // What the commands show of the window changed: a picture, the marks, editing, practice.
    void lessonChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    class PracticeEnvironment;
    struct Lesson;
    void MakePractice(); // with what it may reach of the window
    // Practice's sheets shown where pictures go, the lesson put aside first;
    // and the lesson given back.
    Result<> ShowExerciseSheet(const QImage& sheet);
    void GiveLessonBack();
    void ShowFontName(); // on the font button
    void TakeTheFormsPlace(); // where the window stands when not maximised
    void SurfaceChanged(const QRect& rect);
    // An entry of every outline made the lesson's outline; `open`: its box too.
    void ChooseOutline(int index, bool open);
    void ViewChanged();
    // The drawing with what lies over it, but not the panels or the zoom's badge.
    void PaintDrawing(QPainter& painter, const QRect& exposed) const;
    // Edits the pixel under a view point (its first press or the drag);
    // false when the view is too small to edit in.
    bool EditAt(QPointF viewPoint, bool pressed);
    void SayEdited();
    // "× 8" in the drawing's corner for a moment after the zoom changed.
    QRect ZoomBadgeRect() const;
    void PaintZoomBadge(QPainter& painter) const;

    std::unique_ptr<Ui::TForm1> ui_;
    Canvas canvas_;
    TraceState trace_;
    FontDialog fontDialog_;
    AntState ant_;
    QtMessagePump realPump_;
    MessagePump* pump_ = &realPump_;
    int walks_ = 0; // walks under way; a second "Red Ant" runs inside the first
    bool restoredOnce_ = false;
    bool painted_ = false; // once: what the first paint read of the fonts is given back after it
    QPoint panelHome_{544, 16}; // where the panel was last put
    Markers markers_;
    bool markersShown_ = true;
    bool firstArrowShown_ = true;
    bool pictureShown_ = true;
    QString lastReport_;
    ViewControl* view_ = nullptr;
    ReportPanel* report_ = nullptr;
    StepMode* steps_ = nullptr;
    EveryOutlineMode* everyOutline_ = nullptr;
    bool outlinesCheck_ = false; // whether the surface still gives them, once it has changed
    std::unique_ptr<PracticeEnvironment> practiceEnvironment_;
    std::unique_ptr<Lesson> lessonAside_; // while practice shows its sheets
    std::unique_ptr<PrintedSheet> sheetChoices_; // Ctrl+P's, remembered while the program runs
    Practice* practice_ = nullptr;
    PictureIntake* intake_ = nullptr;
    Commands* commands_ = nullptr;
    bool panelMoved_ = false; // since the press on it
    int zoomShown_ = 1;
    bool editing_ = false;
    struct PixelEdit {
        QPoint at;
        bool wasBlack;
    };
    std::vector<std::vector<PixelEdit>> edits_; // each press and its drag, for undo
    std::optional<bool> painting_; // what a drag paints while it does: black or white
    QPoint lastPainted_;
    std::optional<QPoint> clickedAt_; // since the last search: where a typed code is drawn
    QTimer* zoomBadge_ = nullptr; // running while the badge shows
    Qt::WindowStates beforeFullScreen_ = Qt::WindowMaximized;
    QElapsedTimer fullScreenToggled_;

public:
    // A panel drag under way, and where it was pressed in the panel's own coordinates.
    bool Dragging = false;
    int DragX = 0;
    int DragY = 0;
};

} // namespace lunaqir
