#pragma once
// Pictures that reach the window: dropped anywhere on it, or pasted with
// Ctrl+V whatever has the focus. The edit box still pastes text.
#include "picture/picture.h"

#include <QObject>

#include <functional>

class QImage;
class QLineEdit;
class QMimeData;
class QWidget;

namespace lunaqir {

class PictureIntake : public QObject {
    Q_OBJECT
public:
    // `show` puts a binarized picture on the surface, or refuses. Lives as
    // `window`'s child.
    PictureIntake(QWidget* window, QLineEdit* textBox, std::function<Result<>(const QImage&)> show);

    // Ctrl+V where the edit box does not take it.
    void Paste();
    // A drop, or a paste, of `mime`. A failure is told in a box; then nothing has changed.
    void Take(const QMimeData* mime, PictureSource source);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Deliver(const Picture& picture);

    QWidget* window_;
    QLineEdit* textBox_;
    std::function<Result<>(const QImage&)> show_;
};

} // namespace lunaqir
