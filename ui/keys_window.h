#pragma once
// The keys' help (F1) in a window of its own that stays open beside the
// drawing: it can be resized, and Ctrl+wheel sets its text size, as in the
// report panel, so a class can read it on a projector.
#include <QDialog>

class QPlainTextEdit;

namespace lunaqir {

class KeysWindow : public QDialog {
    Q_OBJECT
public:
    KeysWindow(QWidget* parent, const QString& text);

    QString Text() const;
    int TextPixels() const { return textPixels_; }
    void SetTextPixels(int pixels);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPlainTextEdit* text_;
    int textPixels_ = 16;
};

} // namespace lunaqir
