// The window's place on the screen: where it stands the first time it is
// restored from maximised, and full screen and back.
#include "ui/vatremo0.h"

#include "ui/commands.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWindowStateChangeEvent>

#include <memory>

namespace lunaqir {

namespace {

// Where the window stands, frame included, when it is not maximised.
constexpr QRect kNormalFrame(95, 165, 777, 323);

} // namespace

void TForm1::TakeTheFormsPlace()
{
    move(kNormalFrame.topLeft());
}

void TForm1::ToggleFullScreen()
{
    fullScreenToggled_.start();
    if (isFullScreen()) {
        setWindowState(beforeFullScreen_);
    } else {
        beforeFullScreen_ = windowState() & ~Qt::WindowFullScreen;
        setWindowState(windowState() | Qt::WindowFullScreen);
    }
}

void TForm1::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange && commands_)
        emit lessonChanged(); // full screen or not
    // The first time the maximised window is restored, it takes the form's
    // place and outer size; the frame is known only once it is on screen.
    // Wayland leaves windows' places to the compositor alone.
    // On the way into or out of full screen a window manager may pass
    // through the normal state (openbox does, twice): that is no restore by
    // the user.
    if (event->type() == QEvent::WindowStateChange && fullScreenToggled_.isValid()
        && fullScreenToggled_.elapsed() < 2000) {
        QWidget::changeEvent(event);
        return;
    }
    if (event->type() == QEvent::WindowStateChange && !restoredOnce_
        && !QGuiApplication::platformName().startsWith(QLatin1String("wayland"))
        && (static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMaximized)
        && !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
        restoredOnce_ = true;
        // The window manager sends the restored frame's size later, and
        // maybe in steps: settle for a moment, then leave the window be.
        auto* settle = new QTimer(this);
        auto ticks = std::make_shared<int>(0);
        connect(settle, &QTimer::timeout, this, [this, settle, ticks] {
            const bool normal = !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
            const bool placed = frameGeometry() == kNormalFrame;
            if (normal && !placed) {
                resize(kNormalFrame.size() - (frameGeometry().size() - size()));
                move(kNormalFrame.topLeft());
            }
            if (!normal || (placed && *ticks >= 4) || ++*ticks >= 20) {
                settle->stop();
                settle->deleteLater();
            }
        });
        settle->start(50);
    }
    QWidget::changeEvent(event);
}

} // namespace lunaqir
