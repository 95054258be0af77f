/*
 * Builds the report panel and keeps its controls in step with values held outside them. Setters
 * keep the value themselves or let the control's change signal keep it, so they work before the
 * controls exist. Build runs ahead of the first show, fills the new controls from those values and
 * connects their signals afterwards, so building sends out no change of pace, speed or rule. What
 * the user does leaves as signals; no stepping or searching happens here. Place settles the
 * panel's width and position, then Arrange fits the contents inside it, both driven by events of
 * the window and of the panel lying over this one.
 */
#include "ui/report_panel.h"

#include "report/chain_report.h"
#include "ui/flow_layout.h"
#include "ui/keep_clear.h"
#include "view/step_overlay.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextBlock>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace lunaqir {

// An index other than 1 or 2 gives the first-return rule, so the -1 of a list with nothing
// selected still yields a usable trace.
Tracing TracingChoice(int index)
{
    return index == 2 ? Tracing(Connectivity::Four) : Tracing(index == 1 ? TraceRule::Moore : TraceRule::FirstReturn);
}

// Connectivity is looked at before the rule: a four-neighbour trace is 2 whatever its rule says.
// For the indexes 0 to 2 this undoes TracingChoice.
int TracingChoiceIndex(Tracing choice)
{
    return choice.connectivity == Connectivity::Four ? 2 : choice.rule == TraceRule::Moore ? 1 : 0;
}

// Goes through the index so that names and list order cannot drift apart. A free function has no
// tr of its own, hence the panel's translation context.
QString TracingName(Tracing choice)
{
    switch (TracingChoiceIndex(choice)) {
    case 1:
        return ReportPanel::tr("the textbook rule");
    case 2:
        return ReportPanel::tr("four neighbours");
    default:
        return ReportPanel::tr("the window's rule");
    }
}

namespace {

// Used in three places that must agree: the grip's own width, the left margin that keeps contents
// off it, and the allowance in the width made from the font.
constexpr int kGripWidth = 6;
// The least width a drag of the grip can give, and the floor in Place, where a window narrower
// than this lowers it to the window's own width.
constexpr int kMinWidth = 180;
// Around the contents, inside the frame; on the left, room for the grip.
constexpr QMargins kMargins(kGripWidth + 4, 6, 6, 6);

// One entry of the legend as rich text. Its spaces become non-breaking, so a wrapped legend breaks
// between entries and not inside one. Escaping comes first; done after, it would turn the
// ampersand of each inserted space into visible text. The mark goes in unescaped.
QString Swatch(QRgb rgb, const QString& mark, const QString& words)
{
    return QStringLiteral("<span style=\"color:%1\">%2</span>&nbsp;%3")
        .arg(QColor::fromRgb(rgb).name(), mark, words.toHtmlEscaped().replace(u' ', QStringLiteral("&nbsp;")));
}

} // namespace

ReportPanel::ReportPanel(QWidget* window) : QFrame(window)
{
    setObjectName(QStringLiteral("ReportPanel"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    // The filter is how the panel hears that the window changed size, since a child gets no resize
    // event for that.
    window->installEventFilter(this);
    // Hidden explicitly, or the panel would appear together with the window. This reaches
    // setVisible with false, which builds nothing.
    hide();
}

void ReportPanel::setVisible(bool visible)
{
    if (visible)
        Build(); // before the show, so that the controls show with the panel
    QFrame::setVisible(visible);
}

void ReportPanel::Build()
{
    // The layout doubles as the sign that everything is built: the controls below are made in one
    // go with it, so other methods may test one pointer and use several.
    if (layout_)
        return;
    layout_ = new QVBoxLayout(this);
    zoom_ = new QLabel(this);
    text_ = new QPlainTextEdit(this);
    status_ = new QLabel(this);
    stepBar_ = new QWidget(this);
    legend_ = new QLabel(this);
    stepLine_ = new QLabel(this);
    play_ = new QPushButton(stepBar_);
    speed_ = new QSpinBox(stepBar_);
    predict_ = new QCheckBox(tr("Predict each step"), stepBar_);
    antPace_ = new QSpinBox(this);
    code_ = new QLineEdit(this);
    searchBy_ = new QComboBox(this);
    grip_ = new QWidget(this);
    layout_->setContentsMargins(kMargins);

    // The title, with the zoom beside it.
    auto* header = new QWidget(this);
    auto* headerRow = new FlowLayout(header, 12);
    auto* title = new QLabel(tr("Report (F4)"), header);
    QFont bold; // bold, and otherwise the panel's own font
    bold.setBold(true);
    title->setFont(bold);
    headerRow->addWidget(title);
    zoom_->setParent(header);
    zoom_->setToolTip(tr("The view's zoom: Ctrl++ and Ctrl+- change it, Ctrl+0 gives one pixel a pixel back"));
    headerRow->addWidget(zoom_);
    layout_->addWidget(header);
    // The label exists by now, so handing the kept value back to the setter writes it out. The
    // status, the play button and the text size are filled the same way.
    SetZoom(zoomShown_);
    status_->setWordWrap(true);
    layout_->addWidget(status_);
    for (QWidget* section : std::as_const(sections_)) // each below the status line, above those added before
        layout_->insertWidget(layout_->indexOf(status_) + 1, section);
    sections_.clear();
    SetStatus(statusText_);

    // Step mode: a row of controls that wraps, the legend, the step's line, large.
    auto* bar = new FlowLayout(stepBar_);
    auto* previous = new QPushButton(tr("◀ Back"), stepBar_);
    previous->setToolTip(tr("The step before (Shift+F6, Left, Page Up)"));
    auto* next = new QPushButton(tr("Next ▶"), stepBar_);
    next->setToolTip(tr("The next step (F6, Right, Page Down)"));
    play_->setToolTip(tr("Play the steps one after another, or pause (F7, Space)"));
    SetPlaying(playing_);
    // The range is the one SetSpeed clamps to before the controls exist; change both together, or
    // the same call would keep different speeds before and after building.
    speed_->setRange(1, 20);
    speed_->setValue(speedShown_);
    speed_->setSuffix(tr(" a second"));
    speed_->setToolTip(tr("Steps a second while playing"));
    auto* leave = new QPushButton(tr("Leave (Esc)"), stepBar_);
    predict_->setChecked(predicting_);
    predict_->setToolTip(tr("Each step waits for the class's guess: press 0 to 7, or click a neighbour, to see the "
                            "code the sweep takes"));
    for (QWidget* w : std::initializer_list<QWidget*>{previous, next, play_, speed_, leave, predict_}) {
        w->setFocusPolicy(Qt::NoFocus); // the keys stay the step mode's
        bar->addWidget(w);
    }
    connect(previous, &QPushButton::clicked, this, &ReportPanel::previousStep);
    connect(next, &QPushButton::clicked, this, &ReportPanel::nextStep);
    connect(play_, &QPushButton::clicked, this, &ReportPanel::playPause);
    connect(leave, &QPushButton::clicked, this, &ReportPanel::leaveSteps);
    // Connected after the value is set. Later changes, typed or made through SetSpeed, pass
    // through here, which keeps speedShown_ equal to the box.
    connect(speed_, &QSpinBox::valueChanged, this, [this](int stepsPerSecond) {
        speedShown_ = stepsPerSecond;
        emit speedChosen(stepsPerSecond);
    });
    connect(predict_, &QCheckBox::toggled, this, [this](bool predicting) {
        predicting_ = predicting;
        emit predictChosen(predicting);
    });
    layout_->addWidget(stepBar_);
    legend_->setWordWrap(true);
    legend_->setTextFormat(Qt::RichText);
    legend_->setText(QStringList{Swatch(kStepStandRgb, QStringLiteral("□"), tr("where the step stands")),
                                 Swatch(kStepFoundRgb, QStringLiteral("□"), tr("tested, black")),
                                 Swatch(kStepMissRgb, QStringLiteral("□"), tr("tested, background")),
                                 Swatch(0xFFAFAFAFu, QStringLiteral("5"), tr("not tested")),
                                 Swatch(kStepArrowRgb, QStringLiteral("➜"), tr("the step taken")),
                                 Swatch(kStepPathRgb, QStringLiteral("━"), tr("the path so far"))}
                         .join(QStringLiteral(" &nbsp; ")));
    layout_->addWidget(legend_);
    stepLine_->setWordWrap(true);
    QFont large; // larger than the panel's, to read from the back
    large.setPixelSize(20);
    large.setBold(true);
    stepLine_->setFont(large);
    stepLine_->setText(stepLineText_);
    layout_->addWidget(stepLine_);
    // Set one by one because the three are separate rows of the layout; hidden rows take no room
    // there.
    for (QWidget* w : std::initializer_list<QWidget*>{stepBar_, legend_, stepLine_})
        w->setVisible(stepControlsShown_);

    // The ant's pace, kept while the program runs.
    auto* paceRow = new QWidget(this);
    auto* pace = new FlowLayout(paceRow);
    auto* paceLabel = new QLabel(tr("The ant's pace:"), paceRow);
    pace->addWidget(paceLabel);
    antPace_->setParent(paceRow);
    // The range must come before the value: a spin box starts with a maximum of 99, which would
    // cut the initial pace of 130 ms to 99.
    antPace_->setRange(20, 500);
    antPace_->setSingleStep(10);
    antPace_->setValue(antPaceMs_);
    antPace_->setSuffix(tr(" ms a step"));
    antPace_->setToolTip(tr("How long the ant waits at each step of its walk"));
    paceLabel->setBuddy(antPace_);
    pace->addWidget(antPace_);
    connect(antPace_, &QSpinBox::valueChanged, this, [this](int ms) {
        antPaceMs_ = ms;
        emit antPaceChosen(ms);
    });
    layout_->addWidget(paceRow);

    // What "Vatremo", the box, the magnified outline and the ant use; the
    // window's own rule at every start.
    auto* searchRow = new QWidget(this);
    auto* searchLine = new FlowLayout(searchRow);
    auto* searchLabel = new QLabel(tr("Searches trace by:"), searchRow);
    searchLine->addWidget(searchLabel);
    searchBy_->setParent(searchRow);
    searchBy_->setObjectName(QStringLiteral("SearchBy"));
    // Items are added in index order because the list's current index is later used directly as
    // the argument of TracingChoice. A further choice needs this count, TracingChoice,
    // TracingChoiceIndex and TracingName changed together.
    for (int i = 0; i < 3; ++i)
        searchBy_->addItem(TracingName(TracingChoice(i)));
    searchBy_->setCurrentIndex(searchByIndex_);
    searchBy_->setToolTip(
        tr("The rule \"Vatremo\", the box, the enlarged outline and the ant use; the report names it"));
    searchBy_->setFocusPolicy(Qt::NoFocus);
    searchLabel->setBuddy(searchBy_);
    searchLine->addWidget(searchBy_);
    // Adding the first item already makes it current, so a connection made before the loop would
    // have announced a choice nobody made.
    connect(searchBy_, &QComboBox::currentIndexChanged, this, [this](int index) {
        searchByIndex_ = index;
        emit searchByChosen(index);
    });
    layout_->addWidget(searchRow);

    // A chain code drawn back into its shape, to trace, step through and walk.
    auto* codeRow = new QWidget(this);
    auto* codeLine = new FlowLayout(codeRow);
    auto* codeLabel = new QLabel(tr("Draw a code:"), codeRow);
    codeLine->addWidget(codeLabel);
    code_->setParent(codeRow);
    code_->setObjectName(QStringLiteral("CodeToDraw"));
    code_->setPlaceholderText(tr("e.g. 0246"));
    code_->setToolTip(tr("Digits 0 to 7, drawn from the pixel clicked last, or else where the last search started; "
                         "Enter draws them"));
    code_->setMinimumWidth(160);
    codeLabel->setBuddy(code_);
    codeLine->addWidget(code_);
    auto* draw = new QPushButton(tr("Draw"), codeRow);
    draw->setFocusPolicy(Qt::NoFocus);
    codeLine->addWidget(draw);
    // Enter and the button share this, and the text goes out just as typed; whoever receives the
    // signal has to read the digits and decide about an empty or odd one.
    auto typed = [this] { emit codeChosen(code_->text()); };
    connect(code_, &QLineEdit::returnPressed, this, typed);
    connect(draw, &QPushButton::clicked, this, typed);
    layout_->addWidget(codeRow);

    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth); // no line cut at the window's edge
    text_->setPlaceholderText(tr("Click on a shape and press \"Vatremo\": the chain code appears here."));
    // Wheel and resize events of a scrolling edit arrive at its viewport, so a filter on the edit
    // itself would miss them.
    text_->viewport()->installEventFilter(this);
    text_->setPlainText(report_);
    // The stretch of 1 gives the list the height the other rows leave over.
    layout_->addWidget(text_, 1);
    SetTextPixels(textPixels_);
    ShowHighlight();

    grip_->setCursor(Qt::SizeHorCursor);
    grip_->setToolTip(tr("Drag to make the report wider or narrower"));
    // The grip is in no layout: Place gives it its geometry, and its mouse events are handled in
    // eventFilter.
    grip_->installEventFilter(this);
    Arrange();
}

void ReportPanel::SetReport(const QString& text)
{
    // Setting the same text again would throw away the reader's scroll position and the mark, so
    // it is left alone.
    if (report_ == text)
        return;
    report_ = text;
    if (text_) {
        text_->setPlainText(text);
        LayOutWhole();
    }
}

void ReportPanel::LayOutWhole()
{
    // The list lays out its lines as they come into view, so its scroll
    // range would grow as it scrolls; laid out whole, the same text shows
    // the same whatever was scrolled before, whatever the font.
    if (!text_)
        return;
    if (auto* layout = qobject_cast<QPlainTextDocumentLayout*>(text_->document()->documentLayout())) {
        for (QTextBlock block = text_->document()->firstBlock(); block.isValid(); block = block.next())
            layout->ensureBlockLayout(block);
        // The edit sets its scroll range from this signal; laying out the blocks alone would leave
        // the old range standing.
        emit layout->documentSizeChanged(layout->documentSize());
    }
}

QString ReportPanel::Report() const
{
    return report_;
}

void ReportPanel::SetZoom(int zoom)
{
    zoomShown_ = zoom;
    if (zoom_)
        zoom_->setText(tr("× %1").arg(zoom));
}

Tracing ReportPanel::SearchBy() const
{
    return TracingChoice(searchByIndex_);
}

// With the box made, its range does the clamping and its signal stores and announces the pace;
// without it, the same is done by hand. Either way 1000 becomes 500, and asking for 1000 again
// announces nothing.
void ReportPanel::SetAntPace(int ms)
{
    if (antPace_)
        antPace_->setValue(ms); // within its range, and told on
    else if (const int kept = std::clamp(ms, 20, 500); kept != antPaceMs_)
        emit antPaceChosen(antPaceMs_ = kept);
}

int ReportPanel::AntPace() const
{
    return antPaceMs_;
}

void ReportPanel::ShowStepControls(bool shown)
{
    stepControlsShown_ = shown;
    // The step bar stands for all three, which are made together.
    if (stepBar_) {
        stepBar_->setVisible(shown);
        legend_->setVisible(shown);
        stepLine_->setVisible(shown);
    }
    // Leaving step mode also takes the mark off, which scrolls the report back to its start.
    if (!shown)
        HighlightCode(-1);
}

void ReportPanel::SetStepLine(const QString& line)
{
    stepLineText_ = line;
    if (stepLine_)
        stepLine_->setText(line);
}

QString ReportPanel::StepLine() const
{
    return stepLineText_;
}

void ReportPanel::SetPlaying(bool playing)
{
    playing_ = playing;
    // The button names what a press will do, not the present state.
    if (play_)
        play_->setText(playing ? tr("Pause (F7)") : tr("Play (F7)"));
}

// Before building, 50 is kept and announced as 20, just as the spin box would do it.
void ReportPanel::SetSpeed(int stepsPerSecond)
{
    if (speed_)
        speed_->setValue(stepsPerSecond);
    else if (const int kept = std::clamp(stepsPerSecond, 1, 20); kept != speedShown_)
        emit speedChosen(speedShown_ = kept);
}

// A check box reports a change and not a repeated value; the branch without one does the same by
// comparing first.
void ReportPanel::SetPredicting(bool predicting)
{
    if (predict_)
        predict_->setChecked(predicting);
    else if (predicting != predicting_)
        emit predictChosen(predicting_ = predicting);
}

// The offset is looked up in the report as it stands, so set a report before highlighting a code
// in it. What is kept is a character offset, not the code's index, which lets Build show the mark
// later without another search.
void ReportPanel::HighlightCode(int index)
{
    highlighted_ = index < 0 ? -1 : int(CodeOffset(report_, index));
    ShowHighlight();
}

void ReportPanel::ShowHighlight()
{
    if (!text_)
        return;
    // Scrolling to the mark needs the full scroll range, so the layout comes before any cursor
    // moves.
    LayOutWhole();
    QList<QTextEdit::ExtraSelection> marks;
    if (highlighted_ >= 0) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(text_->document());
        // The report's offset serves directly as a document position, which holds as long as each
        // line break in the report is a single character. The second call selects exactly one
        // digit.
        mark.cursor.setPosition(highlighted_);
        mark.cursor.setPosition(highlighted_ + 1, QTextCursor::KeepAnchor);
        mark.format.setBackground(QColor(0xFF, 0x7A, 0x00));
        mark.format.setForeground(Qt::white);
        marks.append(mark);
        QTextCursor visible = mark.cursor;
        // The edit's own cursor goes to the digit without a selection, since selection colours
        // would otherwise cover the mark's.
        visible.clearSelection();
        text_->setTextCursor(visible);
        text_->ensureCursorVisible();
    } else {
        // The report from its start pixel, scrolled right to the top: a
        // visible cursor alone may leave the list part of a line down.
        text_->moveCursor(QTextCursor::Start);
        text_->verticalScrollBar()->setValue(text_->verticalScrollBar()->minimum());
        text_->horizontalScrollBar()->setValue(text_->horizontalScrollBar()->minimum());
    }
    // This replaces the earlier marks; an empty list therefore removes the last one.
    text_->setExtraSelections(marks);
}

// The newest section goes directly under the status line, pushing earlier ones down. Sections that
// wait for Build are inserted in the same way, so the order does not depend on when the panel was
// built.
void ReportPanel::AddSection(QWidget* section)
{
    section->setParent(this);
    if (layout_)
        layout_->insertWidget(layout_->indexOf(status_) + 1, section);
    else
        sections_.append(section);
}

void ReportPanel::SetStatus(const QString& text)
{
    statusText_ = text;
    if (status_) {
        status_->setText(text);
        // An empty status is hidden, so that it leaves no blank row.
        status_->setVisible(!text.isEmpty());
    }
}

QString ReportPanel::Status() const
{
    return statusText_;
}

void ReportPanel::SetTextPixels(int pixels)
{
    // Clamped before the early return, so a size asked for before building is already within range
    // when Build passes it back in.
    textPixels_ = std::clamp(pixels, 8, 96);
    if (!text_)
        return; // the face is chosen, and the width made from it, once there is a list
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPixelSize(textPixels_);
    text_->setFont(fixed);
    // With digits 12 pixels wide this gives 62 × 12 + 12 + 40 = 796. Once the user has dragged the
    // grip, a new text size leaves the width alone.
    if (!widthChosen_) // wide enough for a line of five groups of ten codes
        width_ = QFontMetrics(fixed).horizontalAdvance(QString(62, u'0')) + 2 * kGripWidth + 40;
    // While hidden nothing is placed; showEvent does it on the next show.
    if (isVisible())
        Place();
}

// One panel is kept clear of at a time, held as a plain pointer that is never reset, so `other`
// has to live as long as this panel is in use.
void ReportPanel::KeepClearOf(QWidget* other)
{
    clearOf_ = other;
    other->installEventFilter(this);
}

void ReportPanel::Place()
{
    Build();
    QWidget* window = parentWidget();
    // Never wider than most of the window unless the user made it so, and
    // where there is room, clear of the Functions panel.
    int widest = widthChosen_ ? window->width() : window->width() / 2;
    // In a window 1000 wide, a panel whose right edge is 299 leaves 1000 - 307 = 693, which
    // becomes the limit instead of 500. With the edge at 699 just 293 would be left, under 360, so
    // half the window stands and Arrange has to wrap the contents around the overlap.
    if (!widthChosen_ && clearOf_ && window->width() - (clearOf_->geometry().right() + 8) >= 360)
        widest = window->width() - (clearOf_->geometry().right() + 8);
    // The result is not written back to width_, so the wanted width returns when the window grows
    // again.
    const int width = std::clamp(width_, std::min(kMinWidth, window->width()), std::max(widest, 1));
    setGeometry(window->width() - width, 0, width, window->height());
    grip_->setGeometry(0, 0, kGripWidth, height());
    // Needed beside resizeEvent: when the window widens, the panel may move without changing size,
    // yet its overlap with the other panel changes.
    Arrange();
    // Sent last, so listeners find the geometry and ContentsArea already settled.
    emit placed();
}

void ReportPanel::Arrange()
{
    if (!layout_)
        return;
    const QRect inside = rect().marginsRemoved(kMargins);
    QRect covered;
    // The two geometries can be compared because both panels have the same parent; subtracting
    // pos() turns the window's coordinates into this panel's. A hidden panel covers nothing, and
    // the rectangle stays empty.
    if (clearOf_ && clearOf_->isVisible() && clearOf_->parentWidget() == parentWidget())
        covered = QRect(clearOf_->geometry().topLeft() - pos(), clearOf_->size());
    const QRect area = ClearOf(inside, covered);
    contents_ = area;
    // The area becomes layout margins. QRect's right and bottom are the last pixel inside, hence
    // the 1: in a panel 460 wide with nothing covered, right is 453 and the margin 460 - 1 - 453 =
    // 6.
    const QMargins margins(area.left(), area.top(), width() - 1 - area.right(), height() - 1 - area.bottom());
    // Setting margins invalidates the layout, so unchanged ones are skipped; this runs on each
    // move of a drag.
    if (layout_->contentsMargins() != margins)
        layout_->setContentsMargins(margins);
}

void ReportPanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    Arrange();
}

void ReportPanel::wheelEvent(QWheelEvent* event)
{
    // Over the panel the wheel is the panel's: it never scrolls or zooms the drawing.
    if (event->modifiers() & Qt::ControlModifier) {
        const int delta = event->angleDelta().y();
        // The size changes by 2 pixels an event whatever the delta's amount; a purely sideways
        // turn has a vertical delta of 0 and changes nothing.
        SetTextPixels(textPixels_ + (delta > 0 ? 2 : delta < 0 ? -2 : 0));
    }
    // Accepted even when nothing was done with it, or Qt would pass the event on to the window.
    event->accept();
}

void ReportPanel::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    // The window's resizes are ignored while the panel is hidden, so its place is worked out
    // afresh on each show.
    Place();
}

void ReportPanel::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    emit placed();
}

bool ReportPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The event is used and not consumed: it goes on to the window, as do those of the other panel
    // below.
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        Place();
    if (watched == clearOf_
        && (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show
            || event->type() == QEvent::Hide))
        Arrange();
    // A new width lays the lines out afresh, lazily again: once the edit has
    // taken it, laid out whole once more.
    const QObject* list = text_ ? text_->viewport() : nullptr;
    if (watched == list && event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(this, &ReportPanel::LayOutWhole, Qt::QueuedConnection);
    if (watched == list && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            const int delta = wheel->angleDelta().y();
            SetTextPixels(textPixels_ + (delta > 0 ? 2 : delta < 0 ? -2 : 0));
            // Consumed because a read-only edit zooms its own font on Ctrl+wheel, which would
            // leave textPixels_ and the width behind. Without Ctrl the event goes on and scrolls
            // the list.
            return true;
        }
    }
    if (watched == grip_ && grip_) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // Global coordinates, because the grip moves with the panel's edge and a position
            // relative to it would shift during the drag.
            gripFrom_ = int(static_cast<QMouseEvent*>(event)->globalPosition().x());
            // width_ may be more than the window allowed; starting from it, the first part of a
            // drag would show no effect.
            width_ = width(); // from the width as shown
            return true;
        case QEvent::MouseMove:
            if (gripFrom_ >= 0) {
                const int x = int(static_cast<QMouseEvent*>(event)->globalPosition().x());
                // The panel hangs on the right edge, so moving left widens it: from 900 to 880 a
                // width of 460 becomes 460 + 20 = 480.
                width_ = std::clamp(width_ - (x - gripFrom_), kMinWidth, std::max(parentWidget()->width(), kMinWidth));
                // Set on a move and not on the press, so a mere click on the grip keeps the
                // automatic limits of Place.
                widthChosen_ = true;
                // Each move counts from the one before, since width_ already holds the change so
                // far.
                gripFrom_ = x;
                Place();
            }
            return true;
        case QEvent::MouseButtonRelease:
            // Back to no drag; moves that come without a press are then swallowed without
            // resizing.
            gripFrom_ = -1;
            return true;
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace lunaqir
