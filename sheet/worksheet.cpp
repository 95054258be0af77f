/*
 * Lays out worksheets and answer keys in millimetres and paints them on a paged device, among them
 * a PDF writer. A pen object holds the scale, the page and the line reached, which moves down as
 * blocks are added; each exercise is measured, given room and then drawn. The footer is painted
 * when a page is left, so the last page needs a closing call. Every grid's place on the paper is
 * noted as it is drawn, and the PDF function shifts the page numbers of later sheets to count
 * through the whole file.
 */
#include "sheet/worksheet.h"

#include "exercise/grid.h"
#include "exercise/id.h"
#include "exercise/question.h"
#include "platform/words.h"

#include <QBuffer>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace lunaqir {

namespace {

// Goes into the page layout; other positions are measured inside it. On A4 this leaves 180 by 267
// mm.
constexpr double kMarginMm = 15;
constexpr double kGapMm = 4;
constexpr double kMinCellMm = 4, kMaxCellMm = 6, kGridWidthMm = 60;
// Used both for the width of the numbers' band and for painting the labels; with two different
// values the numbers would not fit their band.
constexpr double kSmallestLabelMm = 2;
// Fixed for the key, whatever the size of the grid, unlike the worksheet's cells.
constexpr double kKeyCellMm = 4.5;
const QColor kShade(80, 80, 80);
const QColor kPaleShade(200, 200, 200);
const QColor kLine(130, 130, 130);

// Latin in Liberation Sans, everything else in the start face: both are
// embedded with their text maps, so the words can be copied out again.
QFont SheetFont(double points, bool bold = false)
{
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("AR PL KaitiM Big5")});
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Digits in groups of ten, as a pupil counts them.
QString Tens(const QString& digits)
{
    QString grouped;
    // 23 digits give groups of 10, 10 and 3: mid stops at the end of the string, so the last group
    // needs no case of its own.
    for (qsizetype i = 0; i < digits.size(); i += 10) {
        if (i > 0)
            grouped += u' ';
        grouped += digits.mid(i, 10);
    }
    return grouped;
}

// 12 cells get 60 / 12 = 5 mm each. 8 cells would get 7.5 and are held to 6; 20 would get 3 and
// are raised to 4, so that grid is 80 mm wide, more than the nominal 60.
double CellMm(int cells)
{
    return std::clamp(kGridWidthMm / cells, kMinCellMm, kMaxCellMm);
}

QString TravelSentence(Travel travel)
{
    return travel == Travel::Tracer
               ? Words::tr("Direction of travel: as the tracer walks, with the shape on its left.")
               : Words::tr("Direction of travel: the other way round from the tracer, with the shape on its right.");
}

// Four neighbours are settled first, and the rule is not read for them.
QString RuleSentence(TraceRule rule, Connectivity connectivity)
{
    if (connectivity == Connectivity::Four)
        return Words::tr(
            "Rule: four-neighbour tracing (the textbook's inner boundary tracing): the trace ends when its "
            "first move from the start comes again.");
    return rule == TraceRule::Moore
               ? Words::tr("Rule: the textbook rule (Moore-neighbour tracing): the trace ends when its first move "
                           "from the start comes again.")
               : Words::tr("Rule: the first-return rule: the trace ends the first time it comes back to its start "
                           "pixel.");
}

// Millimetres on the page, turned into the device's own units at the last
// moment, so that a printer of any resolution draws the same sheet.
class SheetPen {
public:
    // Keeps references, so the painter and the device must outlive the pen. The scale and page
    // size are read once here: a change of resolution or layout afterwards would go unnoticed. At
    // 600 dots an inch a millimetre is about 23.6 dots, and the horizontal scale serves both ways.
    SheetPen(QPainter& painter, QPagedPaintDevice& device, int seed, QString student = {})
        : painter_(painter), device_(device), seed_(seed), student_(std::move(student)),
          dotsPerMm_(device.logicalDpiX() / 25.4), widthMm_(device.width() / dotsPerMm_),
          heightMm_(device.height() / dotsPerMm_),
          origin_(device.pageLayout().paintRect(QPageLayout::Millimeter).topLeft())
    {
    }

    double Width() const { return widthMm_; }
    double Y() const { return y_; }
    int Page() const { return page_; }
    void Down(double mm) { y_ += mm; }

    // The footer goes on each page as it is left: a paged device cannot go
    // back. A student's name on every page, so that a loose one finds its sheet.
    void EndPage()
    {
        // The name goes in last: each arg call searches the whole text for markers, and a "%2"
        // inside a name put in earlier would be taken for one. Pages count from 0 inside and from
        // 1 in print.
        const QString foot = student_.isEmpty() ? Words::tr("Lunaqir · seed %1 · page %2").arg(seed_).arg(page_ + 1)
                                                : Words::tr("Lunaqir · %3 · seed %1 · page %2")
                                                      .arg(seed_)
                                                      .arg(page_ + 1)
                                                      .arg(Elided(student_, SheetFont(8), widthMm_ / 2));
        TextAt(foot, SheetFont(8), QRectF(0, heightMm_ - 5, widthMm_, 5), Qt::AlignRight | Qt::AlignBottom);
    }
    void NewPage()
    {
        // The footer must come before the device moves on, and the line goes back to the top for
        // the new page.
        EndPage();
        device_.newPage();
        ++page_;
        y_ = 0;
    }
    // Room for `mm` more on this page, or a new one; never for a page's first block.
    void Room(double mm)
    {
        // The last 8 mm stay free for the 5 mm footer and some space above it. With 267 mm of
        // height the limit is 259: at 200, a block of 50 fits and one of 60 moves on. The test for
        // 0 keeps a block taller than a page from leaving an empty page before it.
        if (y_ > 0 && y_ + mm > heightMm_ - 8)
            NewPage();
    }

    // Cut with an ellipsis to `widthMm`.
    QString Elided(const QString& text, const QFont& font, double widthMm) const
    {
        // Setting the font changes the painter although the method is const, so each drawing
        // method sets its own font rather than relying on the last one. The metrics then belong to
        // this device's resolution.
        painter_.setFont(font);
        return painter_.fontMetrics().elidedText(text, Qt::ElideRight, int(widthMm * dotsPerMm_));
    }
    // The font, width and wrapping must be those later given to Text, or the room set aside will
    // not match what is drawn. The 1000 mm are higher than the page, so that the rectangle does
    // not limit the text.
    double TextHeight(const QString& text, const QFont& font, double x, double width) const
    {
        painter_.setFont(font);
        return painter_.boundingRect(Px(QRectF(x, 0, width, 1000)), Qt::TextWordWrap, text).height() / dotsPerMm_;
    }
    // Written at the line, wrapped within `width`; gives its height.
    double Text(const QString& text, const QFont& font, double x, double width)
    {
        painter_.setFont(font);
        painter_.setPen(Qt::black);
        // Filled by drawText with the area the wrapped text took. The line itself does not move:
        // the caller passes the height to Down, or leaves the line where it is when something is
        // to stand beside the text.
        QRectF used;
        painter_.drawText(Px(QRectF(x, y_, width, 1000)), Qt::TextWordWrap, text, &used);
        return used.height() / dotsPerMm_;
    }
    void TextAt(const QString& text, const QFont& font, QRectF mm, int flags)
    {
        painter_.setFont(font);
        painter_.setPen(Qt::black);
        painter_.drawText(Px(mm), flags, text);
    }
    void Line(QPointF a, QPointF b, double widthMm, const QColor& colour = Qt::black)
    {
        painter_.setPen(QPen(colour, widthMm * dotsPerMm_));
        painter_.drawLine(Px(a), Px(b));
    }
    void Box(QRectF mm, double widthMm)
    {
        painter_.setPen(QPen(Qt::black, widthMm * dotsPerMm_));
        // A brush left by earlier drawing would fill the box and cover what is already in it, such
        // as the word "Answer:" on the worksheet.
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(Px(mm));
    }

    // The numbers' band above and left of a grid of `cell` millimetres a cell.
    static double BandMm(double cell) { return NumberingOf(cell, kSmallestLabelMm).band; }
    // The grid, `cell` millimetres a cell, its numbers' band with its top-left
    // at (x, the line), and `path` over it; gives where its cells stand on
    // the page.
    QRectF Grid(const ExerciseGrid& grid, double x, double cell,
                const std::vector<std::pair<ChainCode, PathLook>>& paths = {})
    {
        // The rectangle covers the cells alone: with x = 0 and a band of 5 mm the first cell
        // starts 5 mm in. The line is not moved, so callers add the height, band included.
        const double band = BandMm(cell);
        const QRectF mm(x + band, y_ + band, grid.shaded.width * cell, grid.shaded.height * cell);
        // Under a path the shape is pale, so that the path reads over it.
        GridLook look{true, paths.empty() ? kShade : kPaleShade, kLine, 0.2 * dotsPerMm_};
        // The look is in device units, unlike the rest of this class, so its sizes are scaled
        // here.
        look.smallestLabel = kSmallestLabelMm * dotsPerMm_;
        PaintGrid(painter_, grid, Px(mm.topLeft()), cell * dotsPerMm_, look);
        // Taken by value, because the width is scaled in place and the caller's list must stay in
        // millimetres.
        for (auto [path, pathLook] : paths) {
            pathLook.width *= dotsPerMm_;
            PaintPath(painter_, path, Px(mm.topLeft()), cell * dotsPerMm_, pathLook);
        }
        // Drawing counts from the corner of the printable area, the result from the corner of the
        // paper: with margins of 15 mm, (10, 20) becomes (25, 35).
        return mm.translated(origin_);
    }

private:
    // Adds no margin, since the painter's own origin is the corner of the printable area.
    QPointF Px(QPointF mm) const { return mm * dotsPerMm_; }
    QRectF Px(QRectF mm) const
    {
        return {mm.x() * dotsPerMm_, mm.y() * dotsPerMm_, mm.width() * dotsPerMm_, mm.height() * dotsPerMm_};
    }

    QPainter& painter_;
    QPagedPaintDevice& device_;
    int seed_;
    QString student_;
    // Members are initialised in the order declared: the width and height divide by the scale, so
    // it must stay before them.
    double dotsPerMm_, widthMm_, heightMm_;
    QPointF origin_;
    // The line reached, in millimetres below the top of the printable area.
    double y_ = 0;
    int page_ = 0;
};

// The directions around a pixel, each an arrow to its code: eight, or the
// four along the axes.
void Compass(SheetPen& pen, double x, Connectivity connectivity)
{
    // Three cells of 8 mm make the 24 mm that SheetHeader keeps free for the compass.
    constexpr double kCell = 8;
    // Rows run from top to bottom as on the page. A -1 marks the pixel in the middle and a -2 a
    // corner that has no code.
    static constexpr int kEight[3][3] = {{3, 2, 1}, {4, -1, 0}, {5, 6, 7}};
    static constexpr int kFour[3][3] = {{-2, 1, -2}, {2, -1, 0}, {-2, 3, -2}};
    const auto& kCodeAt = connectivity == Connectivity::Four ? kFour : kEight;
    const QPointF middle(x + 1.5 * kCell, pen.Y() + 1.5 * kCell);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const QRectF box(x + column * kCell, pen.Y() + row * kCell, kCell, kCell);
            pen.Box(box, 0.2);
            const int code = kCodeAt[row][column];
            // Must come before the test for negative codes, or the corners would get the middle's
            // dot.
            if (code == -2)
                continue;
            if (code < 0) {
                pen.TextAt(QStringLiteral("•"), SheetFont(12, true), box, Qt::AlignCenter);
                continue;
            }
            const QPointF way = (box.center() - middle) / kCell; // one step, diagonal or not
            // For code 1 of eight the way is (1, -1): the arrow runs from 2 mm to 6 mm right of
            // and above the middle, across the cell's edge at 4 mm.
            const QPointF tail = middle + way * (0.25 * kCell), head = middle + way * (0.75 * kCell);
            pen.Line(tail, head, 0.3);
            // The head's two barbs, each turned 35 degrees back from the way.
            const double length = std::hypot(way.x(), way.y());
            // Divided by the length, about 1.41 for a diagonal, so that each barb is 1.4 mm long
            // in every direction.
            const QPointF back = -way / length * 1.4;
            for (const double turn : {0.6, -0.6}) {
                const QPointF barb(back.x() * std::cos(turn) - back.y() * std::sin(turn),
                                   back.x() * std::sin(turn) + back.y() * std::cos(turn));
                pen.Line(head, head + barb, 0.3);
            }
            // 8.4 mm out, slightly past the centre of the neighbouring cell, which keeps the digit
            // clear of the arrow's head at 6 mm.
            const QPointF label = middle + way * (1.05 * kCell);
            pen.TextAt(QString::number(code), SheetFont(9, true), QRectF(label - QPointF(2, 2), QSizeF(4, 4)),
                       Qt::AlignCenter);
        }
}

void SheetHeader(SheetPen& pen, const SheetRequest& request, bool key, const QString& student)
{
    const double width = pen.Width();
    pen.Down(pen.Text(key ? Words::tr("Chain codes: answer key") : Words::tr("Chain codes: worksheet"),
                      SheetFont(16, true), 0, width)
             + 2);
    // A worksheet has a name line even without a name, to be filled in by hand; a key has one only
    // when a name is given.
    if (!key || !student.isEmpty()) {
        const double h = pen.Text(Words::tr("Name:"), SheetFont(11), 0, width);
        if (!student.isEmpty()) // on its line, however long
            pen.TextAt(pen.Elided(student, SheetFont(11, true), 110 - 24), SheetFont(11, true),
                       QRectF(24, pen.Y(), 110 - 24, h), Qt::AlignLeft | Qt::AlignTop);
        // The rule is for writing on, so the key goes without it.
        if (!key)
            pen.Line({22, pen.Y() + h}, {110, pen.Y() + h}, 0.3);
        pen.Down(h + 3);
    }
    // The size stands twice in the sentence, and one arg call fills both places.
    pen.Down(pen.Text(Words::tr("Seed %1: %2 exercises, each on a grid of %3 × %3 pixels, with outlines of %4 to %5 "
                                "codes. Every exercise can be checked with lunaqir check and its id.")
                          .arg(request.seed)
                          .arg(request.count)
                          .arg(request.size)
                          .arg(request.Length().low)
                          .arg(request.Length().high),
                      SheetFont(10), 0, width)
             + 2);
    if (key)
        return;
    // Kept because the compass does not move the line while the texts beside it do.
    const double top = pen.Y();
    Compass(pen, 0, request.connectivity);
    // The compass's 24 mm and a gap of 6.
    constexpr double kTextX = 30;
    const QFont body = SheetFont(10);
    pen.Down(pen.Text(CodesSentence(request.connectivity), body, kTextX, width - kTextX) + 1);
    pen.Down(pen.Text(TravelSentence(request.travel), body, kTextX, width - kTextX) + 1);
    pen.Down(pen.Text(RuleSentence(request.rule, request.connectivity), body, kTextX, width - kTextX) + 1);
    pen.Down(pen.Text(Words::tr("Each trace begins at the dotted start pixel, looking from the background above it."),
                      body, kTextX, width - kTextX));
    // If the texts end 18 mm below the top, 6 more are added to clear the compass; if they end
    // lower, nothing is, and the line does not go back up.
    pen.Down(std::max(0.0, top + 24 - pen.Y()) + kGapMm);
}

void Sheet(SheetPen& pen, const SheetRequest& request, const std::vector<Exercise>& exercises,
           std::vector<PlacedGrid>& placed, const QString& student)
{
    SheetHeader(pen, request, false, student);
    const QFont bold = SheetFont(11, true), body = SheetFont(10);
    const double width = pen.Width();
    for (const Exercise& e : exercises) {
        // The longer side decides, so that a tall grid is kept small as well.
        const double cell = CellMm(std::max(e.shape.width, e.shape.height));
        const QString question = Question(e, Answering::OnPaper);
        const QString given = GivenCode(e);
        const QString givenLine = given.isEmpty() ? QString() : Words::tr("Given code: %1").arg(Tens(given));
        const double band = SheetPen::BandMm(cell);
        const double gridHeight = band + e.shape.height * cell;
        // Worked out before anything is drawn, since a heading already on the page could not be
        // moved to the next one.
        const double needed = 7 + pen.TextHeight(question, body, 0, width)
                              + (given.isEmpty() ? 0 : pen.TextHeight(givenLine, body, 0, width) + 1) + 2 + gridHeight
                              + kGapMm * 2;
        pen.Room(needed);
        // Read after Room, which may have begun a new page.
        const int page = pen.Page();
        pen.Down(pen.Text(Words::tr("Exercise %1").arg(e.id), bold, 0, width) + 1);
        pen.Down(pen.Text(question, body, 0, width) + 1);
        if (!given.isEmpty())
            pen.Down(pen.Text(givenLine, body, 0, width) + 1);
        pen.Down(1);
        const bool draw = e.kind == ExerciseKind::Draw;
        const QRectF grid = pen.Grid(AskedGrid(e), 0, cell);
        // The page counts from 0 within this pen, and the last value tells these grids from the
        // key's, which are marked true.
        placed.push_back({e.id, page, grid, cell, false});
        // A draw exercise is answered with a picture, so it gets no box for digits.
        if (!draw) {
            // A ruled box for the digits, counted in tens.
            const double left = band + grid.width() + 8;
            // The box starts after the band, the cells and a gap of 8 mm. Only the returned
            // rectangle's width is used, since its position counts from the edge of the paper.
            // Small grids still get 24 mm of height.
            const QRectF box(left, pen.Y(), width - left, std::max(gridHeight, 24.0));
            pen.TextAt(Words::tr("Answer:"), body, box.adjusted(2, 1, -2, 0), Qt::AlignLeft | Qt::AlignTop);
            pen.Box(box, 0.3);
            // The first line leaves room for the word above it. A box of 40 mm gets lines at 14,
            // 23 and 32; the next, at 41, would be outside.
            for (double y = box.top() + 14; y < box.bottom() - 2; y += 9)
                pen.Line({box.left() + 2, y}, {box.right() - 2, y}, 0.15, kLine);
            pen.Down(std::max(gridHeight, box.height()));
        } else {
            pen.Down(gridHeight);
        }
        pen.Down(kGapMm * 2);
    }
}

void Key(SheetPen& pen, const SheetRequest& request, const std::vector<Exercise>& exercises,
         std::vector<PlacedGrid>& placed, const QString& student)
{
    SheetHeader(pen, request, true, student);
    const QFont bold = SheetFont(11, true), body = SheetFont(10);
    const double width = pen.Width();
    for (const Exercise& e : exercises) {
        const bool draw = e.kind == ExerciseKind::Draw;
        QStringList lines;
        // A draw exercise has no digits to print: its answer is the shaded grid.
        if (!draw)
            lines += Words::tr("Answer:") + u' ' + Tens(ExerciseAnswer(e));
        if (e.kind == ExerciseKind::Stop)
            lines += Words::tr("Solid: what the first-return rule writes. Dashed: the whole outline, which the "
                               "textbook rule walks.");
        if (e.kind == ExerciseKind::Code) {
            lines += Words::tr("Length: %1").arg(e.code.size());
            lines += Words::tr("First difference: %1").arg(Tens(Digits(e.Chain().FirstDifference())));
            lines += Words::tr("Shape number: %1").arg(Tens(Digits(e.Chain().ShapeNumber())));
        }
        // The path drawn on the grid, to mark a pencilled answer by; for
        // draw, the shape its code encloses, shaded.
        const double cell = kKeyCellMm, band = SheetPen::BandMm(cell);
        const double gridWidth = band + e.shape.width * cell, gridHeight = band + e.shape.height * cell;
        const double textX = gridWidth + 6;
        const QString text = lines.join(u'\n');
        const double textHeight = text.isEmpty() ? 0 : pen.TextHeight(text, body, textX, width - textX);
        // The text and the grid stand side by side, so the higher of the two counts, with 7 mm for
        // the heading and 4 after it.
        pen.Room(7 + std::max(textHeight, gridHeight) + 4);
        const int page = pen.Page();
        pen.Down(pen.Text(Words::tr("Exercise %1").arg(e.id), bold, 0, width) + 1);
        const double top = pen.Y();
        if (!text.isEmpty())
            pen.Text(text, body, textX, width - textX);
        std::vector<std::pair<ChainCode, PathLook>> paths;
        const PathLook look{QColor(0, 110, 190), 0.35, false};
        // Added first and so painted first: the solid path of the rule lies over the dashed
        // outline where the two share pixels.
        if (e.kind == ExerciseKind::Stop) // the rule's path over the whole outline, dashed
            paths.emplace_back(ChainCode{e.start, e.whole, TraceEnd::Start, e.connectivity},
                               PathLook{QColor(230, 120, 0), 0.3, true});
        // The path runs through the resampled nodes and begins at the first of them. If there are
        // none, the key shows the grid without a path.
        if (e.kind == ExerciseKind::Resample) {
            const std::vector<QPoint> nodes = ResampledNodes(e.Chain(), e.spacing).value_or(std::vector<QPoint>{});
            if (!nodes.empty())
                paths.emplace_back(ChainCode{nodes.front(), ResampledCode(nodes, e.spacing)},
                                   PathLook{look.colour, look.width, false, e.spacing});
        } else if (!draw) {
            paths.emplace_back(e.Chain(), look);
        }
        // For draw the list of paths is empty, and Grid then shades the shape dark instead of
        // pale.
        const QRectF grid = pen.Grid(AnsweredGrid(e), 0, cell, paths);
        placed.push_back({e.id, page, grid, cell, true});
        // Neither the text nor the grid moved the line, so the difference is 0 here: a text of 30
        // mm beside a grid of 55 moves it down 59.
        pen.Down(std::max(textHeight, pen.Y() - top + gridHeight) + 4);
    }
}

} // namespace

QString PaperKey(Paper paper)
{
    return paper == Paper::Letter ? QStringLiteral("letter") : QStringLiteral("a4");
}

// Compares with what PaperKey writes, so the two cannot drift apart. "LETTER" is accepted too, and
// an unknown key gives no value.
std::optional<Paper> PaperFromKey(const QString& key)
{
    for (const Paper p : {Paper::A4, Paper::Letter})
        if (key.compare(PaperKey(p), Qt::CaseInsensitive) == 0)
            return p;
    return std::nullopt;
}

QPageLayout SheetPageLayout(Paper paper)
{
    return {QPageSize(paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4), QPageLayout::Portrait,
            QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter};
}

Result<std::vector<Exercise>> SheetExercises(const SheetRequest& request)
{
    return ChooseExercises(request);
}

namespace {

// The pages painted.
int Paint(QPainter& painter, QPagedPaintDevice& device, const SheetRequest& request,
          const std::vector<Exercise>& exercises, SheetPart part, const QString& student,
          std::vector<PlacedGrid>& placed)
{
    // A new pen starts at the top of page 0, so the device must stand on a fresh page.
    SheetPen pen(painter, device, request.seed, student);
    painter.setRenderHint(QPainter::Antialiasing);
    // The two tests each rule out one part, so that a sheet with its key passes both.
    if (part != SheetPart::Key)
        Sheet(pen, request, exercises, placed, student);
    // The key begins on a page of its own, but with the same pen, so the page numbers in the
    // footers run on.
    if (part == SheetPart::SheetAndKey)
        pen.NewPage();
    if (part != SheetPart::Sheet)
        Key(pen, request, exercises, placed, student);
    // No page follows this one, so its footer has to be asked for.
    pen.EndPage();
    return pen.Page() + 1;
}

} // namespace

// The painter must already be active on the device. The pages in the result count from 0 at the
// page it stands on.
std::vector<PlacedGrid> PaintWorksheet(QPainter& painter, QPagedPaintDevice& device, const SheetRequest& request,
                                       const std::vector<Exercise>& exercises, SheetPart part, const QString& name)
{
    std::vector<PlacedGrid> placed;
    Paint(painter, device, request, exercises, part, name, placed);
    return placed;
}

// One sheet without a name: the footers leave the name out, and the worksheet's name line stays
// blank.
QByteArray WorksheetPdf(const SheetRequest& request, const std::vector<Exercise>& exercises, SheetPart part,
                        std::vector<PlacedGrid>* placed)
{
    return WorksheetsPdf({{QString(), request, exercises}}, part, placed);
}

QByteArray WorksheetsPdf(const std::vector<NamedSheet>& sheets, SheetPart part, std::vector<PlacedGrid>* placed)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The block ends the writer before the bytes are returned, and the painter, declared after
        // it, goes first.
        QPdfWriter writer(&buffer);
        // Set before painting starts, because the pen takes its scale from the device once.
        writer.setResolution(600);
        // One layout for the whole file, from the first sheet; the paper asked for by later sheets
        // is not read.
        writer.setPageLayout(SheetPageLayout(sheets.empty() ? Paper::A4 : sheets.front().request.paper));
        writer.setCreator(QStringLiteral("Lunaqir"));
        writer.setTitle(part == SheetPart::Key ? Words::tr("Chain codes: answer key")
                                               : Words::tr("Chain codes: worksheet"));
        QPainter painter(&writer);
        std::vector<PlacedGrid> grids;
        int pages = 0;
        for (const NamedSheet& sheet : sheets) {
            // The writer starts with a page of its own, so the first sheet needs no new one.
            if (pages > 0)
                writer.newPage();
            // Marks where this sheet's grids begin, so that those of earlier sheets are not
            // shifted again. After a sheet of 2 pages, a grid on page 1 of the next one becomes
            // page 3.
            const std::size_t first = grids.size();
            const int painted = Paint(painter, writer, sheet.request, sheet.exercises, part, sheet.name, grids);
            for (std::size_t i = first; i < grids.size(); ++i)
                grids[i].page += pages;
            pages += painted;
        }
        painter.end();
        if (placed)
            *placed = std::move(grids);
    }
    return bytes;
}

} // namespace lunaqir
