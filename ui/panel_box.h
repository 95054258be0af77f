#pragma once
// A group box that takes the presses on it (a plain one passes them to the
// window beneath) and reports them, so the window can drag it.
#include <QGroupBox>
#include <QMouseEvent>

class PanelBox : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;

signals:
    void mouseDown(QMouseEvent* event);
    void mouseMove(QMouseEvent* event);
    void mouseUp(QMouseEvent* event);

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        event->accept();
        emit mouseDown(event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        event->accept();
        emit mouseMove(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        event->accept();
        emit mouseUp(event);
    }
};
