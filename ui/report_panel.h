#pragma once
// The report beside the drawing (F4): the last search's chain-code report in
// a fixed-width face large enough to read at a distance, a line for what the
// window wants to say about a click or the drawing, resizable from its left
// edge, its own text size on Ctrl+wheel. It lies over the drawing, like the
// Functions panel, and never changes what a search reads.
#include <QFrame>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace lunaqir {

class ReportPanel : public QFrame {
    Q_OBJECT
public:
    explicit ReportPanel(QWidget* window);

    void SetReport(const QString& text);
    QString Report() const;
    void SetStatus(const QString& text);
    QString Status() const;
    int TextPixels() const { return textPixels_; }
    void SetTextPixels(int pixels);
    // Along the window's right edge, its own width kept within the window.
    void Place();
    // Unless the user sizes it, made no wider than leaves `other` in view.
    void KeepClearOf(const QWidget* other) { clearOf_ = other; }

    // Step mode's controls and its line, shown while it runs.
    void ShowStepControls(bool shown);
    void SetStepLine(const QString& line);
    QString StepLine() const;
    void SetPlaying(bool playing);
    void SetSpeed(int stepsPerSecond);
    void SetRuleChoice(int index); // 0: the window's rule, 1: the textbook's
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
    void ruleChosen(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QPlainTextEdit* text_;
    QLabel* status_;
    QWidget* stepBar_;
    QLabel* stepLine_;
    QPushButton* play_;
    QSpinBox* speed_;
    QComboBox* rule_;
    int highlighted_ = -1;
    const QWidget* clearOf_ = nullptr;
    QWidget* grip_;
    int textPixels_ = 20;
    int width_ = 460;
    bool widthChosen_ = false; // by dragging the grip
    int gripFrom_ = -1; // where a drag of the grip began, in the window's x
};

} // namespace lunaqir
