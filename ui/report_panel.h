#pragma once
// The report beside the drawing (F4): the last search's chain-code report in
// a fixed-width face large enough to read at a distance, a line for what the
// window wants to say about a click or the drawing, the zoom, the ant's
// pace, and step mode's controls with a legend of its marks. Resizable from
// its left edge, its own text size on Ctrl+wheel. It lies over the drawing,
// like the Functions panel, and never changes what a search reads; none of
// its controls or lines lies under the Functions panel, wherever that is
// dragged: they wrap into the room beside it.
#include "trace/boundary_tracer.h"

#include <QFrame>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

namespace lunaqir {

// The window's choices of trace, in the order its lists give them: the
// window's rule, the textbook's, four neighbours.
Tracing TracingChoice(int index);
int TracingChoiceIndex(Tracing choice);
// As the list names it: "the window's rule", "the textbook rule", "four neighbours".
QString TracingName(Tracing choice);

// Its controls are made the first time it is shown (or `Build` is called):
// until then it keeps what it is told, and a window that never shows it
// pays nothing for them.
class ReportPanel : public QFrame {
    Q_OBJECT
public:
    explicit ReportPanel(QWidget* window);

    // Makes the controls now, if they are not made yet.
    void Build();
    void setVisible(bool visible) override;

    void SetReport(const QString& text);
    QString Report() const;
    void SetStatus(const QString& text);
    QString Status() const;
    int TextPixels() const { return textPixels_; }
    void SetTextPixels(int pixels);
    // Along the window's right edge, its own width kept within the window.
    void Place();
    // `other` lies over this panel and may be dragged anywhere: unless the
    // user sizes this panel, it is made no wider than leaves `other` in view,
    // and its contents always keep clear of it.
    void KeepClearOf(QWidget* other);
    // Where the contents go, in the panel's coordinates.
    QRect ContentsArea() const { return contents_; }

    // The view's zoom, as "× 8".
    void SetZoom(int zoom);
    // The ant's pace, 20 to 500 ms a step.
    void SetAntPace(int ms);
    int AntPace() const;
    // What searches trace by: 0 the window's rule, 1 the textbook's, 2 four neighbours.
    Tracing SearchBy() const;

    // A part of the panel of its own, such as practice's, below the status
    // line and clear of the Functions panel as the rest is.
    void AddSection(QWidget* section);

    // Step mode's controls, legend and line, shown while it runs.
    void ShowStepControls(bool shown);
    void SetStepLine(const QString& line);
    QString StepLine() const;
    void SetPlaying(bool playing);
    void SetSpeed(int stepsPerSecond);
    void SetPredicting(bool predicting);
    // Marks the digit of code `index` in the report (-1: none) and keeps it in view.
    void HighlightCode(int index);
    int HighlightedOffset() const { return highlighted_; }

signals:
    void placed(); // shown, hidden, moved or resized
    void previousStep();
    void nextStep();
    void playPause();
    void leaveSteps();
    void speedChosen(int stepsPerSecond);
    void antPaceChosen(int ms);
    void predictChosen(bool predicting);
    void codeChosen(const QString& code); // to be drawn back into its shape
    void searchByChosen(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayOutWhole();
    // The contents laid out clear of the panel that lies over this one.
    void Arrange();
    void ShowHighlight();

    // Null until built.
    QVBoxLayout* layout_ = nullptr;
    QLabel* zoom_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    QLabel* status_ = nullptr;
    QWidget* stepBar_ = nullptr;
    QLabel* legend_ = nullptr;
    QLabel* stepLine_ = nullptr;
    QPushButton* play_ = nullptr;
    QSpinBox* speed_ = nullptr;
    QCheckBox* predict_ = nullptr;
    QSpinBox* antPace_ = nullptr;
    QLineEdit* code_ = nullptr;
    QComboBox* searchBy_ = nullptr;
    QWidget* grip_ = nullptr;
    QList<QWidget*> sections_; // added before the panel was built, in order
    // What the controls show, kept whether they are made or not.
    QString report_, statusText_, stepLineText_;
    int zoomShown_ = 1;
    int antPaceMs_ = 130;
    int searchByIndex_ = 0;
    bool stepControlsShown_ = false, playing_ = false, predicting_ = false;
    int speedShown_ = 4;
    int highlighted_ = -1;
    QWidget* clearOf_ = nullptr;
    QRect contents_;
    int textPixels_ = 20;
    int width_ = 460;
    bool widthChosen_ = false; // by dragging the grip
    int gripFrom_ = -1; // where a drag of the grip began, in the window's x
};

} // namespace lunaqir
