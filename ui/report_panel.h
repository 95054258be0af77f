#pragma once
// The report beside the drawing (F4): the last search's chain-code report in
// a fixed-width face large enough to read at a distance, a line for what the
// window wants to say about a click or the drawing, resizable from its left
// edge, its own text size on Ctrl+wheel. It lies over the drawing, like the
// Functions panel, and never changes what a search reads.
#include <QFrame>

class QLabel;
class QPlainTextEdit;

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

signals:
    void placed(); // shown, hidden, moved or resized

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QPlainTextEdit* text_;
    QLabel* status_;
    QWidget* grip_;
    int textPixels_ = 20;
    int width_ = 460;
    bool widthChosen_ = false; // by dragging the grip
    int gripFrom_ = -1; // where a drag of the grip began, in the window's x
};

} // namespace lunaqir
