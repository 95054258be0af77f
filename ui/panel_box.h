#pragma once
// A group box that takes the presses on it (a plain one passes them to the
// window beneath) and reports them, so the window can drag it. A press that
// one of its controls ignored (a right press on a button) arrives here too:
// it stays that control's, and drags nothing.
#include <QGroupBox>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionGroupBox>

#include <algorithm>

namespace lunaqir {

class PanelBox : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;

signals:
    void mouseDown(QMouseEvent* event);
    void mouseMove(QMouseEvent* event);
    void mouseUp(QMouseEvent* event);

protected:
    // The style shades its frame's inside a trace off white (#fcfcfc); the
    // panel is white like the window, its frame lines kept.
    void paintEvent(QPaintEvent* event) override
    {
        QGroupBox::paintEvent(event);
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        // Inside the frame's two lines, below the title.
        const QRect frame = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, this);
        const QRect title = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
        QRect inside = frame.adjusted(3, 3, -2, -2);
        inside.setTop(std::max(inside.top(), title.bottom() + 1 + 2));
        QPainter(this).fillRect(inside, Qt::white);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        event->accept();
        if (!childAt(event->position().toPoint()))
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

} // namespace lunaqir
