/*
 * Builds the whole practice page as one HTML string. PracticePage writes the head, the notes, the
 * name box and the direction legends, then adds for each exercise a Section to look at and a
 * MarkingData object to mark with, and ends with that data as JSON and the script. The index ties
 * the halves together: a section's data-index, its place in the JSON array and the ids of its
 * arrowheads use the same number. Class names must stay in step with kStyle.
 */
#include "page/page.h"

#include "exercise/grid.h"
#include "exercise/id.h"
#include "exercise/marking.h"
#include "exercise/question.h"
#include "platform/words.h"
#include "trace/chain_code.h"
#include "trace/direction.h"
#include "view/step_overlay.h"

#include <QFile>

#include <algorithm>
#include <cmath>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

using namespace Qt::StringLiterals;

namespace lunaqir {

namespace {

constexpr int kCell = 20; // SVG units a pixel; the script knows it too

QString N(int n)
{
    return QString::number(n);
}

// Padded to six digits because a number loses its leading zeros: 0x00B050 prints as b050 and
// becomes #00b050. The mask drops an alpha byte.
QString Rgb(unsigned rgb)
{
    return u'#' + QString::number(rgb & 0xFFFFFFu, 16).rightJustified(6, u'0');
}

QJsonObject Args(const TemplateArgs& args)
{
    QJsonObject o;
    for (const auto& [n, value] : args)
        o.insert(N(n), value);
    return o;
}

// What the page marks with: everything Mark() compares with and says, and
// the path, to point at the step a digit speaks of.
QJsonObject MarkingData(const Exercise& e)
{
    const bool draw = e.kind == ExerciseKind::Draw;
    QJsonObject o;
    o.insert(u"id"_s, e.id);
    o.insert(u"kind"_s, KindKey(e.kind));
    o.insert(u"draw"_s, draw);
    o.insert(u"four"_s, e.connectivity == Connectivity::Four);
    o.insert(u"width"_s, e.shape.width);
    o.insert(u"height"_s, e.shape.height);
    o.insert(u"start"_s, QJsonArray{e.start.x(), e.start.y()});
    QJsonArray points;
    for (const QPoint p : e.Chain().Points())
        points.append(QJsonArray{p.x(), p.y()});
    o.insert(u"points"_s, points);

    const MarkingWords w = MarkingWordsFor(e);
    QJsonArray misses;
    for (const NearMiss& miss : w.nearMisses)
        misses.append(QJsonObject{{u"kind"_s, MistakeKey(miss.mistake)},
                                  {u"answer"_s, miss.answer},
                                  {u"anyRotation"_s, miss.anyRotation},
                                  {u"sentence"_s, miss.sentence},
                                  {u"atOffset"_s, miss.sentenceAtOffset}});
    QJsonArray each;
    for (const TemplateArgs& args : w.wrong.each)
        each.append(Args(args));
    o.insert(u"marking"_s, QJsonObject{{u"expected"_s, w.expected},
                                       {u"nearMisses"_s, misses},
                                       {u"wrong"_s, QJsonObject{{u"text"_s, w.wrong.text},
                                                                {u"fixed"_s, Args(w.wrong.fixed)},
                                                                {u"each"_s, each},
                                                                {u"given"_s, w.wrong.given}}},
                                       {u"unit"_s, w.unit},
                                       {u"lengthAndWrong"_s, w.lengthAndWrong},
                                       {u"missing"_s, w.missing},
                                       {u"extra"_s, w.extra},
                                       {u"correct"_s, w.correct},
                                       {u"eightCode"_s, w.eightCode}});
    // A drawn answer is rows of pixels, not digits, so draw gets no stepOf entry at all.
    if (draw)
        return o;

    // Digit i of a difference compares code i with the one before it; the
    // normalised kinds start their digits elsewhere in the loop; next's one
    // digit is the step after the given ones; a resampled code's digits are
    // steps between nodes, not of the outline.
    qsizetype offset = 0;
    // RotationOffset finds where the normalised digits begin within the plain ones, so that the
    // answer's first digit can be traced back to its own step of the outline.
    if (e.kind == ExerciseKind::ShapeNumber)
        offset = RotationOffset(Digits(e.Chain().FirstDifference()), w.expected);
    else if (e.kind == ExerciseKind::Normalise)
        offset = RotationOffset(Digits(e.code), w.expected);
    else if (e.kind == ExerciseKind::Next)
        offset = e.given;
    const auto n = qsizetype(e.code.size());
    // stepOf[i] is the outline step that digit i of the answer speaks of. With offset 3 and 8
    // codes it holds 3 4 5 6 7 0 1 2, the modulo carrying the count round the closed loop. Next
    // gets a single entry, resample an empty array.
    QJsonArray stepOf;
    if (e.kind != ExerciseKind::Resample)
        for (qsizetype i = 0; i < (e.kind == ExerciseKind::Next ? 1 : n); ++i)
            stepOf.append(double((offset + i) % n));
    o.insert(u"stepOf"_s, stepOf);
    return o;
}

// What reading an answer refuses, with the limit it reads to.
QJsonObject ReadingWords()
{
    const TypedCodeWords words = CodeReadingWords();
    return {{u"limit"_s, double(kMaxAnswerLength)}, {u"tooLong"_s, words.tooLong}, {u"empty"_s, words.empty},
            {u"beyondSeven"_s, words.beyondSeven},  {u"notCode"_s, words.notCode}, {u"notPixel"_s, NotAPixelWords()}};
}

// What the page says about saving the answers, a file name in the last.
QJsonObject SavingWords()
{
    return {{u"nameFirst"_s, Words::tr("Type your name first, so that your teacher knows whose answers these are.")},
            {u"nothingYet"_s, Words::tr("Nothing to save yet: check an answer first.")},
            {u"saved"_s, Words::tr("Saved as %1 in your browser's downloads. Give that file to your teacher.")}};
}

// Near the top, so that a student sees it before answering.
QString Saving(const QString& student)
{
    // The adjacent literals join before arg() runs, so it sees all three placeholders. One call
    // fills them in a single pass: a name typed as "%2" stays as it is instead of turning into the
    // button's text. Escaping also covers the quotation mark, which would otherwise end the value
    // attribute.
    return uR"html(<div class="saving"><label>%1 <input id="student-name" type="text" autocomplete="off" value="%3">)html"
           uR"html(</label><button type="button" id="save-answers">%2</button>)html"
           uR"html(<output id="saving-note" data-state=""></output></div>)html"
           u"\n"_s.arg(Words::tr("Your name").toHtmlEscaped(), Words::tr("Save my answers").toHtmlEscaped(),
                       student.toHtmlEscaped());
}

// The grid with the shape (none for draw, whose shape is the answer), the
// start pixel's dot, and the marks the script shows over a mistake.
QString Grid(const Exercise& e, int index)
{
    const bool draw = e.kind == ExerciseKind::Draw;
    const int w = e.shape.width * kCell, h = e.shape.height * kCell;
    // Room above and at the left for the rows' and columns' numbers.
    const int band = int(std::ceil(NumberingOf(kCell, 9).band));
    // The viewBox starts at minus band on both axes, so pixel (x, y) has its corner at (20x, 20y)
    // however wide the band is. A 10 × 10 shape gives w = h = 200; the one extra unit leaves room
    // for the half of a border stroke that falls outside the last cells.
    QString s = uR"svg(<svg class="grid%1" width="%2" height="%3" viewBox="%4 %4 %2 %3">)svg"_s.arg(
        draw ? u" drawing"_s : QString(), N(w + band + 1), N(h + band + 1), N(-band));
    // Red and green mean what they mean in the window: the student's move
    // (dashed) and the outline's (solid).
    s += u"<defs>"_s;
    // Ids belong to the whole HTML document, not to one svg element, so the exercise's index is
    // part of each arrowhead's id. Without it the ids would repeat from one exercise to the next.
    for (const auto& [name, colour] :
         {std::pair(u"student"_s, Rgb(kStepWrongRgb)), std::pair(u"outline"_s, Rgb(kStepArrowRgb))})
        s += uR"svg(<marker id="%1-head-%2" viewBox="0 0 10 10" refX="9" refY="5" markerWidth="3" markerHeight="3" )svg"
             uR"svg(orient="auto"><path d="M0,0 L10,5 L0,10 z" fill="%3"/></marker>)svg"_s.arg(name, N(index), colour);
    s += u"</defs>"_s;
    s += GridSvgElements(AskedGrid(e), kCell);
    s += uR"svg(<rect class="wrong-pixel" x="0" y="0" width="%1" height="%1" visibility="hidden"/>)svg"_s.arg(N(kCell));
    // These names must match the markers defined above and the step classes in kStyle. Coming
    // after the grid, the lines are painted on top of it.
    for (const QString& whose : {u"outline"_s, u"student"_s})
        s += uR"svg(<line class="%1-step" x1="0" y1="0" x2="0" y2="0" marker-end="url(#%1-head-%2)" )svg"
             uR"svg(visibility="hidden"/>)svg"_s.arg(whose, N(index));
    return s + u"</svg>"_s;
}

// The directions with their codes, y down as on the screen: eight, or the
// four along the axes.
QString Compass(Connectivity connectivity)
{
    const bool four = connectivity == Connectivity::Four;
    QString s = uR"svg(<svg class="compass" width="110" height="110" viewBox="-55 -55 110 110">)svg"_s;
    for (int code = 0; code < (four ? 4 : 8); ++code) {
        // The direction tables are indexed by eight-neighbour codes, so a four-neighbour code is
        // translated for the lookup, while the label keeps its own number: four-code 1, straight
        // up, is eight-code 2.
        const int d = four ? EightCode(code) : code;
        const int dx = DirDX[std::size_t(d)], dy = DirDY[std::size_t(d)];
        // The digit stands beyond the end of its line, and 5 is added because y is the text's
        // baseline. East gives a line to (28, 0) and its digit at (43, 5); the lowest baseline,
        // 48, still lies within the viewBox's 55.
        s += uR"svg(<line x1="0" y1="0" x2="%1" y2="%2"/><text x="%3" y="%4">%5</text>)svg"_s.arg(
            N(dx * 28), N(dy * 28), N(dx * 43), N(dy * 43 + 5), N(code));
    }
    return s + u"</svg>"_s;
}

QString Section(const Exercise& e, int index)
{
    const bool draw = e.kind == ExerciseKind::Draw;
    // One made from a file may have no id: it goes by its place on the page.
    const QString name = e.id.isEmpty() ? N(index + 1) : e.id;
    // data-index counts from 0, as the JSON array does, while the name shown falls back to a count
    // from 1.
    QString s =
        uR"html(<section class="exercise" id="exercise-%1" data-index="%2">)html"_s.arg(name.toHtmlEscaped(), N(index));
    s += u"<h2>"_s + Words::tr("Exercise %1").arg(name).toHtmlEscaped() + u"</h2>"_s;
    s += u"<p class=\"question\">"_s + Question(e).toHtmlEscaped() + u"</p>"_s;
    if (const QString given = GivenCode(e); !given.isEmpty())
        s += u"<p class=\"given\">"_s + Words::tr("Given code: %1").arg(u"<code>"_s + given + u"</code>"_s) + u"</p>"_s;
    s += Grid(e, index);
    s += u"<div class=\"answering\"><label>"_s + Words::tr("Your answer").toHtmlEscaped();
    if (draw) {
        s += u"<span class=\"hint\">"_s
             + Words::tr("Click the grid's cells to mark the shape, or type its rows of # and . here.").toHtmlEscaped()
             + u"</span>"_s;
        // The answer starts as all background in the shape's own size: 3 wide and 2 high gives two
        // lines of "...", so the student only changes pixels.
        const QString blank = QString(e.shape.width, u'.');
        QStringList rows;
        for (int y = 0; y < e.shape.height; ++y)
            rows += blank;
        s += uR"html(<textarea class="answer" rows="%1" cols="%2" spellcheck="false">%3</textarea>)html"_s.arg(
            N(e.shape.height), N(e.shape.width + 2), rows.join(u'\n'));
    } else {
        s += uR"html(<input class="answer" type="text" autocomplete="off" spellcheck="false">)html"_s;
    }
    s += u"</label><button type=\"button\" class=\"check\">"_s + Words::tr("Check").toHtmlEscaped()
         + u"</button></div>"_s;
    // Both attributes start empty. kStyle colours the verdict green for the kind "correct" and red
    // for any other kind that is not empty, so a new kind needs no rule of its own.
    s += uR"html(<output class="verdict" data-kind="" data-position=""></output>)html"_s;
    return s + u"</section>\n"_s;
}

// The selectors name classes and ids written by the functions around it. The start dot and the
// marks over a mistake take no pointer events, so a click on them reaches the cell beneath. The
// step lines get their colours here but their arrowheads get them from kStepArrowRgb and
// kStepWrongRgb in Grid: change them together. QLatin1String reads one character a byte, so keep
// the text to plain ASCII.
const QLatin1String kStyle(R"CSS(
body { font-family: sans-serif; max-width: 60em; margin: 1em auto; padding: 0 1em; line-height: 1.4; }
.note { border-left: 4px solid #2a7fff; padding: 0.3em 0.8em; background: #eef4ff; }
.codes { display: flex; align-items: center; gap: 1em; }
.compass line { stroke: #444; stroke-width: 2; }
.compass text { font-size: 13px; text-anchor: middle; }
.exercise { border-top: 1px solid #ccc; padding-top: 0.5em; margin-top: 1.5em; }
.cell { fill: #fff; stroke: #aaa; stroke-width: 1; }
.cell.black, .cell.on { fill: #000; }
.number { fill: #666; font-family: sans-serif; }
.drawing .cell { cursor: pointer; }
.start { pointer-events: none; }
.outline-step { stroke: #00b050; stroke-width: 4; pointer-events: none; }
.student-step { stroke: #e03030; stroke-width: 4; stroke-dasharray: 8 4; pointer-events: none; }
.wrong-pixel { fill: none; stroke: #e03030; stroke-width: 4; pointer-events: none; }
.answering { display: flex; flex-wrap: wrap; align-items: flex-end; gap: 0.6em; margin: 0.6em 0; }
.answering label { display: flex; flex-direction: column; gap: 0.2em; }
.answer { font-family: monospace; font-size: 1.1em; min-width: 20em; }
.hint { font-size: 0.9em; color: #555; }
.check { font-size: 1em; padding: 0.3em 1.2em; }
.verdict { display: block; min-height: 1.4em; font-weight: bold; }
.verdict[data-kind="correct"] { color: #0a7a0a; }
.verdict[data-kind]:not([data-kind=""]):not([data-kind="correct"]) { color: #b00000; }
.saving { display: flex; flex-wrap: wrap; align-items: center; gap: 0.6em; margin: 1em 0; }
.saving input { font-size: 1em; min-width: 14em; }
.saving button { font-size: 1em; padding: 0.3em 1.2em; }
#saving-note[data-state="name-first"], #saving-note[data-state="nothing-yet"] { color: #b00000; }
)CSS");

// The script that marks, built in from page.js.
QString Script()
{
    QFile file(u":/page/page.js"_s);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

} // namespace

QString PracticePage(const std::vector<Exercise>& exercises, const QString& about, const QString& student)
{
    // One legend a neighbourhood the page's exercises count in.
    QString legends;
    // Eight comes first when a page mixes both; a neighbourhood that no exercise uses gets no
    // legend.
    for (const Connectivity c : {Connectivity::Eight, Connectivity::Four})
        if (std::any_of(exercises.begin(), exercises.end(), [c](const Exercise& e) { return e.connectivity == c; }))
            legends += u"<div class=\"codes\"><p>"_s + CodesSentence(c).toHtmlEscaped() + u"</p>"_s + Compass(c)
                       + u"</div>\n"_s;
    const QString title = Words::tr("Lunaqir practice");
    // The language tag is itself a translated string, so the lang attribute follows the translator
    // that supplies the page's words. An empty about or student adds no paragraph.
    QString html =
        u"<!DOCTYPE html>\n<html lang=\""_s + Words::tr("en", "the practice page's language tag").toHtmlEscaped()
        + u"\">\n<head>\n<meta charset=\"utf-8\">\n"
          u"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>"_s
        + title.toHtmlEscaped() + u"</title>\n<style>"_s + kStyle + u"</style>\n</head>\n<body>\n<h1>"_s
        + title.toHtmlEscaped() + u"</h1>\n<p class=\"note\">"_s
        + Words::tr("For practice only: this page holds its own answers, so it marks what you write but "
                    "cannot be a test. Every exercise can also be checked with lunaqir check and its id.")
              .toHtmlEscaped()
        + u"</p>\n"_s + (about.isEmpty() ? QString() : u"<p class=\"about\">"_s + about.toHtmlEscaped() + u"</p>\n"_s)
        + (student.isEmpty()
               ? QString()
               : u"<p class=\"student\">"_s + Words::tr("For %1").arg(student).toHtmlEscaped() + u"</p>\n"_s)
        + Saving(student) + legends;
    QJsonArray data;
    // One loop fills both the markup and the data, so entry i of the array belongs to the section
    // whose data-index is i.
    for (std::size_t i = 0; i < exercises.size(); ++i) {
        html += Section(exercises[i], int(i));
        data.append(MarkingData(exercises[i]));
    }
    // The escape applied below is JSON's own spelling of the character, so parsing gives the
    // original text back. In JSON the character can stand only inside strings, so the structure is
    // not touched.
    const QJsonObject all{{u"reading"_s, ReadingWords()}, {u"saving"_s, SavingWords()}, {u"exercises"_s, data}};
    // "<" escaped, so no text in the data can end its script element.
    const QString json =
        QString::fromUtf8(QJsonDocument(all).toJson(QJsonDocument::Compact)).replace(u'<', u"\\u003c"_s);
    // Browsers do not execute an element of this type. It comes before the script so that the data
    // is already in the document when the script runs. The script's text goes in unescaped, so
    // page.js must not contain a closing script tag, even within a string.
    html += u"<script type=\"application/json\" id=\"lunaqir-data\">"_s + json + u"</script>\n<script>"_s + Script()
            + u"</script>\n</body>\n</html>\n"_s;
    return html;
}

} // namespace lunaqir
