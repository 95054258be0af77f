/*
 * Runs the practice exercises: puts one on the surface as a sheet, takes an answer as digits or as
 * clicked pixels, marks it and keeps score. Toggle, Next and StartFromDrawing lead to Start, which
 * shows the sheet, resets the state of the tries and has Record prepare the steps. MarkAnswer,
 * Hint and ShowAnswer then only choose which of those steps is shown, through shownStep_ and
 * look_, and emit changed; Paint draws from these. Leave gives back the drawing, the view and the
 * panel as they were before the first Start.
 */
#include "ui/practice.h"

#include "exercise/grid.h"
#include "exercise/id.h"
#include "exercise/question.h"
#include "exercise/selection.h"
#include "picture/picture.h"
#include "trace/chain_code.h"
#include "trace/boundary_tracer.h"
#include "trace/direction.h"
#include "ui/flow_layout.h"
#include "ui/report_panel.h"
#include "ui/practice_host.h"
#include "ui/view_control.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>

namespace lunaqir {

namespace {

constexpr QRgb kFrameRgb = 0xFF6060C0u;

// Like the last exercise, on the neighbours the window searches by, from a
// new seed; the first one as the window searches.
Exercise NextExercise(const std::optional<Exercise>& last, Tracing searchBy)
{
    // Settings not taken from the last exercise keep the defaults of ExerciseSet. The size is
    // known only through the exercise's id, so an exercise whose id cannot be read passes on its
    // kind and travel but not its size.
    ExerciseSet set;
    set.count = 1;
    set.rule = searchBy.rule;
    if (last) {
        if (auto read = ReadExerciseId(last->id); read.ok())
            set.size = read.value().size;
        set.kinds = {last->kind};
        set.travel = last->travel;
        // The rule is carried over only from an exercise on eight neighbours; after one on four,
        // the window's own rule stands.
        if (last->connectivity == Connectivity::Eight)
            set.rule = last->rule;
    }
    set.connectivity = searchBy.connectivity;
    // bounded() leaves out its upper limit, so the added one lets kMaxExerciseSeed itself be
    // drawn.
    set.seed = int(QRandomGenerator::global()->bounded(kMaxExerciseSeed + 1));
    const Result<std::vector<Exercise>> chosen = ChooseExercises(set);
    // If no exercise could be chosen for the set, one is made directly from its first choice with
    // the same seed, so the caller always gets an exercise.
    return chosen.ok() ? chosen.value().front() : MakeExercise(ChoiceIn(set, 0, set.seed));
}

} // namespace

Practice::Practice(PracticeHost& window, QObject* parent)
    : QObject(parent), window_(window), section_(new QWidget), question_(new QLabel(section_)),
      answer_(new QLineEdit(section_)), feedback_(new QLabel(section_)), scoreLine_(new QLabel(section_)),
      hint_(new QPushButton(tr("Hint"), section_))
{
    section_->setObjectName(QStringLiteral("PracticeSection"));
    auto* column = new QVBoxLayout(section_);
    column->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(tr("Practice (F8)"), section_);
    QFont bold;
    bold.setBold(true);
    title->setFont(bold);
    column->addWidget(title);
    question_->setWordWrap(true);
    question_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont large; // read from the back of the room, as step mode's line
    large.setPixelSize(18);
    question_->setFont(large);
    column->addWidget(question_);
    answer_->setObjectName(QStringLiteral("PracticeAnswer"));
    answer_->setFont(large);
    answer_->setMaxLength(int(kMaxAnswerLength));
    answer_->setToolTip(tr("Type the digits; Enter marks the answer"));
    connect(answer_, &QLineEdit::returnPressed, this, &Practice::MarkAnswer);
    column->addWidget(answer_);

    auto* buttons = new QWidget(section_);
    auto* row = new FlowLayout(buttons);
    auto* mark = new QPushButton(tr("Mark (Enter)"), buttons);
    auto* next = new QPushButton(tr("Next"), buttons);
    auto* fromDrawing = new QPushButton(tr("From the drawing"), buttons);
    fromDrawing->setToolTip(
        tr("An exercise on the last search's outline, or on the first typed character drawn small"));
    auto* answer = new QPushButton(tr("Answer"), buttons);
    // Made in the initializer list, because Start switches it on and off later; here it moves from
    // the section into the row of buttons.
    hint_->setParent(buttons);
    hint_->setToolTip(tr("Show the sweep of the next step"));
    next->setToolTip(tr("A new exercise of the same kind"));
    answer->setToolTip(tr("Show the answer"));
    for (QPushButton* b : {mark, hint_, next, answer, fromDrawing}) {
        b->setFocusPolicy(Qt::NoFocus); // the keys stay the answer box's
        row->addWidget(b);
    }
    connect(mark, &QPushButton::clicked, this, &Practice::MarkAnswer);
    connect(hint_, &QPushButton::clicked, this, &Practice::Hint);
    connect(next, &QPushButton::clicked, this, &Practice::Next);
    connect(answer, &QPushButton::clicked, this, &Practice::ShowAnswer);
    connect(fromDrawing, &QPushButton::clicked, this, &Practice::StartFromDrawing);
    column->addWidget(buttons);

    feedback_->setObjectName(QStringLiteral("PracticeFeedback"));
    feedback_->setWordWrap(true);
    feedback_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    feedback_->setFont(large);
    column->addWidget(feedback_);
    scoreLine_->setObjectName(QStringLiteral("PracticeScore"));
    column->addWidget(scoreLine_);
    window_.Report().AddSection(section_);
    // Hidden until Start has an exercise to show in it.
    section_->hide();
    ShowScore();
}

void Practice::Toggle()
{
    if (active_)
        Leave();
    else
        Start(NextExercise(exercise_, window_.Report().SearchBy()));
}

// The members of Practice change only once ShowSheet has accepted the sheet, so after a refusal a
// running exercise keeps its score, steps and saved view. The return value tells whether the
// exercise is on show. A drawing exercise gets a blank sheet of the shape's size, the others get
// the shape itself.
bool Practice::Start(const Exercise& exercise)
{
    // The exercise on a white sheet of its own size, where pictures go.
    QImage sheet = exercise.kind == ExerciseKind::Draw ? Shape(exercise.shape.width, exercise.shape.height).Image()
                                                       : exercise.shape.Image();
    // The view as the lesson left it, before the sheet changes what it shows.
    ViewGeometry before = viewBefore_;
    bool panelBefore = panelBefore_;
    // Taken only on the way in from the lesson. When one exercise follows another the saved values
    // stay, so Leave returns to the lesson's view and not to that of the exercise before.
    if (!active_) {
        window_.LeaveSteps();
        before = window_.View().Geometry();
        panelBefore = !window_.Report().isHidden();
    }
    if (Result<> shown = window_.ShowSheet(sheet); !shown.ok()) {
        window_.Report().show();
        window_.Report().SetStatus(shown.why());
        return false;
    }
    viewBefore_ = before;
    panelBefore_ = panelBefore;
    active_ = true;
    exercise_ = exercise;
    verdict_.reset();
    tries_ = 0;
    solved_ = false;
    shownStep_ = -1;
    look_ = {};
    // Follows the outline on the surface, so it must come after ShowSheet and after exercise_ is
    // set.
    Record();

    QString question = Question(exercise);
    if (!exercise.id.isEmpty())
        question = tr("%1: %2").arg(exercise.id, question);
    if (const QString given = GivenCode(exercise); !given.isEmpty())
        question += QStringLiteral("\n") + given;
    question_->setText(question);
    answer_->clear();
    const bool drawing = exercise.kind == ExerciseKind::Draw;
    // In a drawing exercise the pixels on the surface are the answer; the box only tells how many
    // are marked.
    answer_->setReadOnly(drawing);
    answer_->setPlaceholderText(drawing ? tr("Click the pixels on the grid, then press Enter")
                                        : tr("The digits, then Enter"));
    hint_->setEnabled(exercise.kind == ExerciseKind::Code || exercise.kind == ExerciseKind::Stop || drawing);
    Say({});
    section_->show();
    ReportPanel& panel = window_.Report();
    panel.show();
    panel.SetStatus({});

    // Zero stands for no zoom chosen yet; otherwise Fit could take the present zoom for one set by
    // hand and leave the new sheet unfitted.
    fitted_ = 0;
    Fit();
    answer_->setFocus();
    emit changed();
    return true;
}

void Practice::Fit()
{
    if (!active_ || !exercise_)
        return;
    ViewControl& view = window_.View();
    if (fitted_ != 0 && view.Zoom() != fitted_)
        return; // zoomed by hand since: left as it is
    // Large enough for the grid and the labels, the whole shape in view.
    const int across = std::max(exercise_->shape.width, exercise_->shape.height) + 2;
    // The space is bounded by the report panel's left edge and the window's height, whichever is
    // less, minus 20. With 700 and 620 that is 600; a shape 12 pixels wide and 10 high counts as
    // 14 across, and 600 / 14 = 42 is cut to 32.
    const int room = std::max(1, std::min(window_.Report().x(), window_.Height()) - 20);
    fitted_ = std::clamp(room / across, kGridZoom, 32);
    view.SetZoom(fitted_, QPointF());
    // Scrolling counts in view pixels, hence the factor. One pixel of margin shows left of the
    // shape and above it, which is part of the 2 added to its size.
    view.ScrollTo(QPoint(Origin().x() - 1, Origin().y() - 1) * fitted_);
}

// Tries the last outline first, then the typed text, and gives false with a message when neither
// makes an exercise. Kind and travel come from the last exercise, or are Code and Tracer when
// there was none.
bool Practice::StartFromDrawing()
{
    const ExerciseKind kind = exercise_ ? exercise_->kind : ExerciseKind::Code;
    // Traced as the window searches, four neighbours or eight.
    Tracing rule = window_.Report().SearchBy();
    if (exercise_ && rule.connectivity == Connectivity::Eight && exercise_->connectivity == Connectivity::Eight)
        rule.rule = exercise_->rule;
    const Travel travel = exercise_ ? exercise_->travel : Travel::Tracer;
    const Canvas& canvas = window_.Surface();
    const int most = kMaxExerciseSize - 2; // and a margin of one round it
    // The last search's outline, with what lies round it, when it fits.
    const std::optional<ChainCode> last = window_.LastOutline();
    // Skipped while practice is on, since the surface then holds an exercise's sheet and not the
    // lesson's drawing.
    if (!active_ && last && !last->codes.empty()) {
        const QRect bounds = last->Bounds();
        if (bounds.width() <= most && bounds.height() <= most) {
            const QRect area = bounds.adjusted(-1, -1, 1, 1);
            // The outline is copied to the top left, so one smaller than the least size gets its
            // extra background on the right and below.
            Shape shape(std::max(area.width(), kMinExerciseSize), std::max(area.height(), kMinExerciseSize));
            // The outermost ring is not copied, so black pixels that touch the outline's bounds
            // from outside do not get into the margin. An exercise refused after this falls
            // through to the typed character.
            for (int y = 1; y < area.height() - 1; ++y)
                for (int x = 1; x < area.width() - 1; ++x)
                    shape.Set(QPoint(x, y), canvas.Black(area.x() + x, area.y() + y));
            // The start moves with the copy: an outline starting at (40, 30) in an area whose
            // corner is (35, 29) starts at (5, 1) in the shape.
            if (const Result<Exercise> made = ExerciseOn(shape, last->start - area.topLeft(), kind, rule, travel);
                made.ok())
                return Start(made.value());
        }
    }
    // The first typed character, drawn small in the window's font.
    const QString text = window_.TypedText();
    if (!text.isEmpty()) {
        QFont font = window_.TextFont();
        // Smaller than the square it is centred in, which leaves room for strokes that reach
        // beyond the font's nominal size.
        font.setPixelSize(most - 4);
        QImage glyph(kMaxExerciseSize, kMaxExerciseSize, QImage::Format_Grayscale8);
        glyph.fill(Qt::white);
        QPainter painter(&glyph);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // A character beyond the first 65536 takes two UTF-16 units; taking only the first would
        // leave half a character that cannot be drawn.
        painter.drawText(QRect(1, 1, most, most), Qt::AlignCenter, text.left(text.at(0).isHighSurrogate() ? 2 : 1));
        painter.end();
        Shape shape(kMaxExerciseSize, kMaxExerciseSize);
        std::optional<QPoint> first;
        // The edge pixels are passed over, so whatever the glyph does there, the shape keeps its
        // margin of one.
        for (int y = 1; y < kMaxExerciseSize - 1; ++y)
            for (int x = 1; x < kMaxExerciseSize - 1; ++x)
                if (qGray(glyph.pixel(x, y)) < 128) {
                    // The smooth grey edges of the glyph are cut at the middle: 127 becomes black,
                    // 128 stays background.
                    shape.Set(QPoint(x, y), true);
                    if (!first)
                        first = QPoint(x, y); // in reading order: background above it
                }
        if (first) {
            if (const Result<Exercise> made = ExerciseOn(shape, *first, kind, rule, travel); made.ok())
                return Start(made.value());
        }
    }
    window_.Report().show();
    Say(tr("Search a small outline (at most %1 pixels a side) or type a character first: then \"From the drawing\" "
           "makes an exercise of it.")
            .arg(most));
    // The feedback label lies in a section that is hidden while practice is off, so the panel's
    // status line repeats the words.
    window_.Report().SetStatus(Feedback());
    return false;
}

void Practice::Leave()
{
    if (!active_)
        return;
    // exercise_ and the score are kept, so the next Toggle goes on with the same kind of exercise
    // and the same count.
    active_ = false;
    shownStep_ = -1;
    section_->hide();
    window_.GiveLessonBack();
    window_.Report().setVisible(panelBefore_);
    // The saved geometry belongs to the lesson's drawing, so it is set only after GiveLessonBack
    // has ended the sheet.
    window_.View().SetView(viewBefore_);
    emit changed();
}

QPoint Practice::Origin() const
{
    return kPictureOrigin;
}

// Fills steps_ for Paint in one of two ways: by tracing the sheet, which also records the
// neighbours tested, or from the exercise's code alone, which gives only pixels and moves.
// stepsSwept_ remembers which, for the wording of the hints.
void Practice::Record()
{
    steps_ = {};
    stepsSwept_ = false;
    if (!exercise_)
        return;
    const Exercise& e = *exercise_;
    const QPoint start = Origin() + e.start;
    // A draw exercise's path is the code it gives: no sweep made it.
    if (e.kind != ExerciseKind::Draw && e.travel == Travel::Tracer) {
        // The trace starts from the pixel above the start, as a search going down would come to
        // it.
        const Outline outline = FollowOutline(window_.Surface(), start - QPoint(0, 1), 0, e.HowTraced(), &steps_);
        // The recorded sweep is kept only if it gives exactly the exercise's code; otherwise the
        // hints would explain a path that the marking does not accept.
        if (outline.codes == e.code) {
            stepsSwept_ = true;
            return;
        }
        // Clears what the rejected trace recorded, since the steps below are appended.
        steps_ = {};
    }
    // The path alone: each step's pixel and its move.
    steps_.rule = e.rule;
    steps_.connectivity = e.connectivity;
    steps_.scanFrom = start - QPoint(0, 1);
    steps_.scanTo = start;
    steps_.scanFound = true;
    // Each step holds the pixel it leaves from, and only then is the position moved: from (5, 5)
    // code 0, east, records (5, 5) and goes on at (6, 5).
    QPoint at = start;
    for (const std::uint8_t code : e.code) {
        TraceStep step;
        step.at = at;
        step.took = code;
        steps_.steps.push_back(step);
        at = Neighbour(at, code, e.connectivity);
    }
}

// Counts the leading digits that agree with the code and stops at the first that differs or at the
// end of the shorter one: 007 against 0066 gives 2. A character that is no digit has the value -1
// and so ends the count. exercise_ must be set.
int Practice::RightSoFar(const QString& digits) const
{
    const std::vector<std::uint8_t>& codes = exercise_->code;
    int k = 0;
    while (k < digits.size() && std::size_t(k) < codes.size() && digits[k].digitValue() == codes[std::size_t(k)])
        ++k;
    return k;
}

// Reads the sheet back from the surface as text, one line a row, # for black and a dot for
// anything else. MarkAnswer hands this to Mark as the answer, and Click counts the # signs in it.
QString Practice::DrawnRows() const
{
    const Shape& shape = exercise_->shape;
    const Canvas& canvas = window_.Surface();
    QStringList rows;
    for (int y = 0; y < shape.height; ++y) {
        QString row;
        for (int x = 0; x < shape.width; ++x)
            row += canvas.Pixel(Origin().x() + x, Origin().y() + y) == clBlack ? u'#' : u'.';
        rows << row;
    }
    return rows.join(u'\n');
}

void Practice::MarkAnswer()
{
    if (!active_ || !exercise_)
        return;
    const bool drawing = exercise_->kind == ExerciseKind::Draw;
    const Result<Verdict> marked = Mark(*exercise_, drawing ? DrawnRows() : answer_->text());
    shownStep_ = -1;
    look_ = {};
    // An answer that cannot be marked costs nothing: this returns before any counter is raised,
    // and a verdict from an earlier try is dropped.
    if (!marked.ok()) {
        verdict_.reset();
        Say(marked.why());
        emit changed();
        return;
    }
    verdict_ = marked.value();
    ++score_.answers;
    // The exercise is counted with its first marked answer, so those skipped without an answer do
    // not lower the score.
    if (tries_++ == 0)
        ++score_.exercises;
    // solved_ lets one exercise score only once, and tries_ has already been raised, so 1 means
    // the first try. Wrong, right, right gives three answers, one exercise, none at the first try
    // and one later.
    if (verdict_->correct && !solved_) {
        solved_ = true;
        ++(tries_ == 1 ? score_.firstTry : score_.later);
    }
    Say(verdict_->explanation);
    if (!verdict_->correct) {
        // A wrong code of the outline is shown where it went wrong, also in
        // an answer of the wrong length.
        const bool moves = exercise_->kind == ExerciseKind::Code || exercise_->kind == ExerciseKind::Stop
                           || exercise_->kind == ExerciseKind::Next;
        // Only for these kinds is the verdict's position used as a place in the code. Without a
        // given and an expected digit there is no wrong move to show.
        if (verdict_->position && moves && !verdict_->given.isEmpty() && !verdict_->expected.isEmpty()) {
            // Next's one digit is the step after the given codes.
            shownStep_ = int(*verdict_->position) + (exercise_->kind == ExerciseKind::Next ? exercise_->given : 0);
            look_.wrong = verdict_->given.front().digitValue();
            window_.View().Reveal(Origin() + exercise_->start, 2);
        }
    }
    ShowScore();
    answer_->setFocus();
    emit changed();
}

void Practice::Hint()
{
    if (!active_ || !exercise_ || steps_.steps.empty())
        return;
    // In a drawing exercise each press goes one step further, from 1 up to the last. Otherwise the
    // hint follows the answer typed so far: with code 0066, "0 0 7" has two right digits and gives
    // step 3. Blanks and commas are removed from a copy, so the box keeps what was typed. The
    // steps are known not to be empty here, which the clamp needs for its range.
    const int next =
        exercise_->kind == ExerciseKind::Draw
            ? std::clamp(shownStep_ + 1, 1, int(steps_.steps.size()))
            : std::min(RightSoFar(answer_->text().remove(QRegularExpression(QStringLiteral("[\\s,]")))) + 1,
                       int(steps_.steps.size()));
    shownStep_ = next;
    // Drops the wrong move that the last marking may have left, so the hint is drawn without it.
    look_ = {};
    Say(stepsSwept_
            ? tr("Step %1: the sweep from this pixel, the neighbours it tests in order and the one it takes.").arg(next)
            : tr("Step %1: the move the code makes from this pixel.").arg(next));
    answer_->setFocus();
    emit changed();
}

void Practice::Next()
{
    // Goes straight to a new exercise without Leave, so the score and the saved view carry on.
    if (!active_)
        return;
    Start(NextExercise(exercise_, window_.Report().SearchBy()));
}

void Practice::ShowAnswer()
{
    if (!active_ || !exercise_)
        return;
    Say(tr("The answer: %1").arg(ExerciseAnswer(*exercise_)));
    const ExerciseKind kind = exercise_->kind;
    // Code, Stop and Draw show the whole path, Next shows the one step after the given codes, and
    // for other kinds -1 keeps Paint from drawing steps. Neither the score nor the tries change.
    shownStep_ = kind == ExerciseKind::Code || kind == ExerciseKind::Stop || kind == ExerciseKind::Draw
                     ? int(steps_.steps.size())
                 : kind == ExerciseKind::Next ? exercise_->given + 1
                                              : -1;
    look_ = {};
    answer_->setFocus();
    emit changed();
}

// Takes a pixel of the surface, not of the sheet. It gives true only when the click was used, so
// for another kind of exercise, or outside the sheet, the caller may treat it as its own.
bool Practice::Click(QPoint pixel)
{
    if (!active_ || !exercise_ || exercise_->kind != ExerciseKind::Draw)
        return false;
    const QPoint at = pixel - Origin();
    if (!exercise_->shape.Inside(at))
        return false;
    Canvas& canvas = window_.Surface();
    // A click reverses the pixel: black is taken away, any other colour becomes black.
    canvas.EditPixel(pixel.x(), pixel.y(), canvas.Pixel(pixel.x(), pixel.y()) != clBlack);
    // Counted anew over the whole sheet, so the number also falls when a pixel is taken away.
    answer_->setText(tr("%1 pixels marked").arg(DrawnRows().count(u'#')));
    answer_->setFocus();
    emit changed();
    return true;
}

void Practice::Say(const QString& text)
{
    feedback_->setText(text);
    // An empty text hides the label, so it takes no room in the section.
    feedback_->setVisible(!text.isEmpty());
}

QString Practice::Feedback() const
{
    return feedback_->text();
}

void Practice::ShowScore()
{
    scoreLine_->setText(tr("Score: %1 of %2 exercises right at the first try, %3 more later (answers: %4)")
                            .arg(score_.firstTry)
                            .arg(score_.exercises)
                            .arg(score_.later)
                            .arg(score_.answers));
}

// Draws over the view and changes nothing on the surface: frame and grid first, then the shown
// step, and last the small compass of codes, which stays in its corner at any zoom.
void Practice::Paint(QPainter& painter, const ViewGeometry& view) const
{
    if (!active_ || !exercise_)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRect area(Origin(), QSize(exercise_->shape.width, exercise_->shape.height));
    painter.setPen(QPen(QColor::fromRgba(kFrameRgb), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(view.ToView(area)).adjusted(-1, -1, 1, 1));
    const QRectF grid = view.ToView(area);
    // The last figure is view pixels to one drawing pixel: a sheet 15 wide shown 480 wide gives
    // 32.
    PaintGrid(painter, AskedGrid(*exercise_), grid.topLeft(), grid.width() / area.width(), {.cells = false});
    painter.restore();
    // What was marked or hinted, over the dot: its arrows start there.
    if (shownStep_ >= 0) {
        StepLook look = look_;
        look.keepClear = Origin() + exercise_->start; // the start dot stays in view
        PaintStep(painter, view, steps_, shownStep_, look);
    }
    painter.save();

    // The codes' directions, eight or four, in the drawing's bottom-left corner.
    QFont font;
    font.setPixelSize(18);
    font.setBold(true);
    painter.setFont(font);
    const int cell = 28;
    // The device's height is in physical pixels while the painter works in logical ones: 1600 at a
    // ratio of 2 is 800, which puts the box's top at 800 - 84 - 70 = 646.
    const int high = int(painter.device()->height() / painter.device()->devicePixelRatio());
    const QRect box(12, high - 3 * cell - 70, 3 * cell, 3 * cell);
    painter.setPen(QPen(QColor(90, 90, 90), 1));
    painter.setBrush(QColor(255, 255, 255, 230));
    painter.drawRoundedRect(QRectF(box).adjusted(-6, -6, 6, 6), 6, 6);
    painter.setPen(Qt::black);
    const QPoint centre = box.center();
    painter.drawText(QRect(centre - QPoint(cell / 2, cell / 2), QSize(cell, cell)), Qt::AlignCenter,
                     QStringLiteral("•"));
    const bool four = exercise_->connectivity == Connectivity::Four;
    for (int code = 0; code < (four ? 4 : 8); ++code) {
        // With four neighbours the codes 0 to 3 are turned into their eight-neighbour directions
        // first, so one pair of tables places both sets of digits.
        const std::size_t d = std::size_t(four ? EightCode(code) : code);
        const QPoint at = centre + QPoint(DirDX[d], DirDY[d]) * cell;
        painter.drawText(QRect(at - QPoint(cell / 2, cell / 2), QSize(cell, cell)), Qt::AlignCenter,
                         QString::number(code));
    }
    painter.restore();
}

} // namespace lunaqir
