#include "vatremo0.h"

#include "application.h"
#include "boundary_tracer.h"
#include "chain_report.h"
#include "ui_vatremo0.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTimer>
#include <QKeyEvent>
#include <QPainter>
#include <QtMath>

#include <algorithm>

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

// Where the window stands, frame included, when it is not maximised.
constexpr QRect kNormalFrame(95, 165, 777, 323);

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

TForm1::TForm1(QWidget* parent) try
    : QWidget(parent), ui_(std::make_unique<Ui::TForm1>()), fontDialog_(DialogStartFont())
{
    Form1 = this;
    ui_->setupUi(this);
    DesignFontsAt96Dpi(this);
    setAttribute(Qt::WA_OpaquePaintEvent);

    canvas_.SetFont(FontFromQFont(font()));
    canvas_.SetChangedCallback([this](const QRect& rect) { update(rect); });
    canvas_.Resize(width(), height());
    canvas_.SetExcluded(ui_->GroupBox1->geometry());
    ui_->GroupBox1->installEventFilter(this);
    ui_->edShow->installEventFilter(this);
    WhiteBackground(ui_->GroupBox1);
    WhiteBackground(ui_->chkAntTraces); // has a palette of its own, for its red
    move(kNormalFrame.topLeft());
    // Enter presses the focused button, with no default-button frame drawn.
    for (QPushButton* button : ui_->GroupBox1->findChildren<QPushButton*>())
        button->installEventFilter(this);

    try {
        FormCreate();
    } catch (...) {
        ShowCurrentException();
    }
} catch (...) {
    Form1 = nullptr;
}

TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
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
    canvas_.Clear(clWhite);
    Font font = fontDialog_.Font;
    font.Color = clBlack;
    canvas_.SetFont(font);
    canvas_.TextOut(10, 10, ui_->edShow->text());
}

void TForm1::edShowKeyDown(int key)
{
    if (key == 13)
        btnShowTextClick();
}

void TForm1::btn90DegreeClick()
{
    if (const auto message = TraceBoundary(canvas_, trace_))
        ShowMessage(this, *message, ReportText(MakeReport(trace_)));
}

void TForm1::bbtnAntClick()
{
    ++walks_;
    struct Done {
        int& walks;
        ~Done() { --walks; }
    } done{walks_};
    AntWalk(canvas_, trace_, ant_, *pump_, [this] { return ui_->chkAntTraces->isChecked(); });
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

void TForm1::changeEvent(QEvent* event)
{
    // The first time the maximised window is restored, it takes the form's
    // place and outer size; the frame is known only once it is on screen.
    if (event->type() == QEvent::WindowStateChange && !restoredOnce_
        && (static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMaximized)
        && !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
        restoredOnce_ = true;
        QTimer::singleShot(0, this, [this] {
            const QSize frame = frameGeometry().size() - size();
            resize(kNormalFrame.size() - frame);
            move(kNormalFrame.topLeft());
        });
    }
    QWidget::changeEvent(event);
}

void TForm1::mousePressEvent(QMouseEvent* event)
{
    trace_.ClickX = qFloor(event->position().x());
    trace_.ClickY = qFloor(event->position().y());
}

void TForm1::GroupBox1MouseDown(QMouseEvent* event)
{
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
    panel->move(KeepPanelReachable(panel->pos() + (at - QPoint(DragX, DragY)), panel->size(), size()));
}

void TForm1::GroupBox1MouseUp(QMouseEvent*)
{
    Dragging = false;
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
            button->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), canvas_.Image(), event->rect());
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    canvas_.Resize(width(), height());
    QWidget* panel = ui_->GroupBox1;
    panel->move(KeepPanelReachable(panel->pos(), panel->size(), size()));
    QWidget::resizeEvent(event);
}

} // namespace lunaqir
