#include "page/page.h"

#include "platform/words.h"
#include "report/chain_report.h"
#include "trace/chain_code.h"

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

// Where the answer's digits begin in the digits they rotate.
qsizetype RotationOffset(const QString& digits, const QString& rotation)
{
    return (digits + digits).indexOf(rotation);
}

// What the page marks with: the answer, and the near misses Mark() names
// before it counts codes; the path, to point at the step a digit speaks of.
QJsonObject MarkingData(const Exercise& e)
{
    const bool draw = e.kind == ExerciseKind::Draw;
    QJsonObject o;
    o.insert(u"id"_s, e.id);
    o.insert(u"kind"_s, KindKey(e.kind));
    o.insert(u"draw"_s, draw);
    o.insert(u"width"_s, e.shape.width);
    o.insert(u"height"_s, e.shape.height);
    const QString expected = draw ? DrawAnswer(e).Rows().join(QString()) : ExerciseAnswer(e);
    o.insert(u"expected"_s, expected);
    QJsonArray points;
    for (const QPoint p : ChainCode{e.start, e.code, TraceEnd::Start}.Points())
        points.append(QJsonArray{p.x(), p.y()});
    o.insert(u"points"_s, points);
    if (draw)
        return o;

    Exercise back = e;
    back.travel = e.travel == Travel::Tracer ? Travel::Reverse : Travel::Tracer;
    back.code = Reversed(e.code);
    o.insert(u"otherDirection"_s, ExerciseAnswer(back));
    Exercise byOther = e;
    byOther.rule = e.rule == TraceRule::Moore ? TraceRule::FirstReturn : TraceRule::Moore;
    QJsonValue otherRule;
    if (const auto code = OutlineCode(e.shape, e.start, byOther.rule, e.travel)) {
        byOther.code = *code;
        otherRule = ExerciseAnswer(byOther);
    }
    o.insert(u"otherRule"_s, otherRule);

    // Digit i of a difference compares code i with the one before it; the
    // normalised kinds start their digits elsewhere in the loop.
    qsizetype offset = 0;
    if (e.kind == ExerciseKind::ShapeNumber)
        offset = RotationOffset(CircularFirstDifference(e.code), expected);
    else if (e.kind == ExerciseKind::Normalise)
        offset = RotationOffset(Digits(e.code), expected);
    const auto n = qsizetype(e.code.size());
    QJsonArray stepOf;
    for (qsizetype i = 0; i < n; ++i)
        stepOf.append(double((offset + i) % n));
    o.insert(u"stepOf"_s, stepOf);
    return o;
}

QJsonObject PageWords()
{
    QJsonObject w;
    w.insert(u"correct"_s, Words::tr("Correct."));
    w.insert(u"otherStartCode"_s,
             Words::tr("These are the outline's codes begun at another pixel, not at the start pixel S."));
    w.insert(u"otherStart"_s, Words::tr("This is a rotation of the answer: it begins at another digit."));
    w.insert(u"otherDirection"_s, Words::tr("This is the outline walked the other way."));
    w.insert(u"otherRule"_s, Words::tr("This is the answer by the other rule."));
    w.insert(u"codes"_s, Words::tr("codes"));
    w.insert(u"pixels"_s, Words::tr("pixels"));
    w.insert(u"tooShort"_s, Words::tr("Too short: your answer has %1 %2 where %3 are needed; number %4 is the first "
                                      "that differs or is missing."));
    w.insert(u"tooLong"_s, Words::tr("Too long: your answer has %1 %2 where %3 are needed; number %4 is the first "
                                     "that differs or is extra."));
    w.insert(u"wrongCode"_s,
             Words::tr("Number %1 is wrong: you wrote %2 where the answer has %3. The red arrow shows its step."));
    w.insert(u"wrongPixel"_s, Words::tr("Pixel (%1, %2) is wrong: you marked %3 where the answer has %4. It is "
                                        "outlined in red."));
    w.insert(u"notCode"_s, Words::tr("\"%1\" at character %2 is not a code digit (0 to 7)"));
    w.insert(u"notPixel"_s, Words::tr("\"%1\" at character %2 is not # or ."));
    w.insert(u"empty"_s, Words::tr("the answer is empty"));
    w.insert(u"overLong"_s, Words::tr("the answer has %1 characters; at most %2 are read"));
    return w;
}

// The grid with the shape (none for draw, whose shape is the answer), the
// start pixel's dot, and the marks the script shows over a mistake.
QString Grid(const Exercise& e, int index)
{
    const bool draw = e.kind == ExerciseKind::Draw;
    const int w = e.shape.width * kCell, h = e.shape.height * kCell;
    QString s = uR"svg(<svg class="grid%1" width="%2" height="%3" viewBox="-1 -1 %2 %3">)svg"_s.arg(
        draw ? u" drawing"_s : QString(), N(w + 2), N(h + 2));
    s += uR"svg(<defs><marker id="head-%1" viewBox="0 0 10 10" refX="9" refY="5" markerWidth="3" markerHeight="3" )svg"
         uR"svg(orient="auto"><path d="M0,0 L10,5 L0,10 z" fill="#d00000"/></marker></defs>)svg"_s.arg(index);
    for (int y = 0; y < e.shape.height; ++y)
        for (int x = 0; x < e.shape.width; ++x)
            s += uR"svg(<rect class="cell%1" x="%2" y="%3" width="%4" height="%4"/>)svg"_s.arg(
                !draw && e.shape.Black(QPoint(x, y)) ? u" black"_s : QString(), N(x * kCell), N(y * kCell), N(kCell));
    s += uR"svg(<circle class="start" cx="%1" cy="%2" r="%3"/>)svg"_s.arg(
        N(e.start.x() * kCell + kCell / 2), N(e.start.y() * kCell + kCell / 2), N(kCell / 4));
    s += uR"svg(<rect class="wrong-pixel" x="0" y="0" width="%1" height="%1" visibility="hidden"/>)svg"_s.arg(N(kCell));
    s += uR"svg(<line class="wrong-step" x1="0" y1="0" x2="0" y2="0" marker-end="url(#head-%1)" )svg"
         uR"svg(visibility="hidden"/>)svg"_s.arg(index);
    return s + u"</svg>"_s;
}

// The eight directions with their codes, y down as on the screen.
QString Compass()
{
    QString s = uR"svg(<svg class="compass" width="110" height="110" viewBox="-55 -55 110 110">)svg"_s;
    for (int code = 0; code < 8; ++code) {
        const int dx = DirDX[std::size_t(code)], dy = DirDY[std::size_t(code)];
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
    s += uR"html(<output class="verdict" data-kind="" data-position=""></output>)html"_s;
    return s + u"</section>\n"_s;
}

const QLatin1String kStyle(R"CSS(
body { font-family: sans-serif; max-width: 60em; margin: 1em auto; padding: 0 1em; line-height: 1.4; }
.note { border-left: 4px solid #2a7fff; padding: 0.3em 0.8em; background: #eef4ff; }
.codes { display: flex; align-items: center; gap: 1em; }
.compass line { stroke: #444; stroke-width: 2; }
.compass text { font-size: 13px; text-anchor: middle; }
.exercise { border-top: 1px solid #ccc; padding-top: 0.5em; margin-top: 1.5em; }
.cell { fill: #fff; stroke: #aaa; stroke-width: 1; }
.cell.black, .cell.on { fill: #000; }
.drawing .cell { cursor: pointer; }
.start { fill: #2a7fff; stroke: #fff; stroke-width: 1.5; pointer-events: none; }
.wrong-step { stroke: #d00000; stroke-width: 4; pointer-events: none; }
.wrong-pixel { fill: none; stroke: #d00000; stroke-width: 4; pointer-events: none; }
.answering { display: flex; flex-wrap: wrap; align-items: flex-end; gap: 0.6em; margin: 0.6em 0; }
.answering label { display: flex; flex-direction: column; gap: 0.2em; }
.answer { font-family: monospace; font-size: 1.1em; min-width: 20em; }
.hint { font-size: 0.9em; color: #555; }
.check { font-size: 1em; padding: 0.3em 1.2em; }
.verdict { display: block; min-height: 1.4em; font-weight: bold; }
.verdict[data-kind="correct"] { color: #0a7a0a; }
.verdict[data-kind]:not([data-kind=""]):not([data-kind="correct"]) { color: #b00000; }
)CSS");

// Marking mirrors Mark() in exercise/marking.cpp, in its order: the same
// verdict and position for the same answer.
const QLatin1String kScript(R"JS(
"use strict";
(function () {
  const CELL = 20;
  const page = JSON.parse(document.getElementById("lunaqir-data").textContent);
  const words = page.words;
  const say = (text, ...args) => text.replace(/%(\d)/g, (m, k) => String(args[k - 1]));

  function read(text, draw) {
    if (text.length > 100000) return { refused: say(words.overLong, text.length, 100000) };
    let codes = "";
    for (let i = 0; i < text.length; ++i) {
      const c = text[i];
      if (" ,\n\r\t".includes(c)) continue;
      if (draw ? c === "#" || c === "." : c >= "0" && c <= "7") {
        codes += c;
        continue;
      }
      return { refused: say(draw ? words.notPixel : words.notCode, c, i + 1) };
    }
    return codes ? { codes } : { refused: words.empty };
  }

  const rotationOf = (a, b) => a.length === b.length && (b + b).includes(a);

  function mark(ex, a) {
    const e = ex.expected;
    if (a === e) return { kind: "correct" };
    if (!ex.draw) {
      if (rotationOf(a, e)) return { kind: "other_start" };
      const back = ex.otherDirection;
      if (back !== e && (a === back || rotationOf(a, back))) return { kind: "other_direction" };
      const other = ex.otherRule;
      if (other !== null && other !== e && a === other) return { kind: "other_rule" };
    }
    let i = 0;
    while (i < a.length && i < e.length && a[i] === e[i]) ++i;
    const kind = a.length < e.length ? "too_short" : a.length > e.length ? "too_long" : "wrong_code";
    return { kind, position: i + 1, given: a.charAt(i), expected: e.charAt(i) };
  }

  function explain(ex, v, a) {
    const unit = ex.draw ? words.pixels : words.codes;
    switch (v.kind) {
      case "correct": return words.correct;
      case "other_start": return ex.kind === "code" ? words.otherStartCode : words.otherStart;
      case "other_direction": return words.otherDirection;
      case "other_rule": return words.otherRule;
      case "too_short": return say(words.tooShort, a.length, unit, ex.expected.length, v.position);
      case "too_long": return say(words.tooLong, a.length, unit, ex.expected.length, v.position);
    }
    const i = v.position - 1;
    if (ex.draw) return say(words.wrongPixel, i % ex.width, Math.floor(i / ex.width), v.given, v.expected);
    return say(words.wrongCode, v.position, v.given, v.expected);
  }

  // The step (or for draw the pixel) the first difference is in.
  function showPlace(svg, ex, v) {
    const step = svg.querySelector(".wrong-step"), pixel = svg.querySelector(".wrong-pixel");
    step.setAttribute("visibility", "hidden");
    pixel.setAttribute("visibility", "hidden");
    if (!v.position) return;
    const i = v.position - 1;
    if (ex.draw) {
      if (i >= ex.width * ex.height) return;
      pixel.setAttribute("x", (i % ex.width) * CELL);
      pixel.setAttribute("y", Math.floor(i / ex.width) * CELL);
      pixel.setAttribute("visibility", "visible");
      return;
    }
    if (i >= ex.stepOf.length) return;
    const s = ex.stepOf[i], from = ex.points[s], to = ex.points[s + 1];
    const centre = (n) => n * CELL + CELL / 2;
    step.setAttribute("x1", centre(from[0]));
    step.setAttribute("y1", centre(from[1]));
    step.setAttribute("x2", centre(to[0]));
    step.setAttribute("y2", centre(to[1]));
    step.setAttribute("data-from", from.join(","));
    step.setAttribute("data-to", to.join(","));
    step.setAttribute("visibility", "visible");
  }

  function drawnRows(cells, ex) {
    const rows = [];
    for (let y = 0; y < ex.height; ++y) {
      let row = "";
      for (let x = 0; x < ex.width; ++x) row += cells[y * ex.width + x].classList.contains("on") ? "#" : ".";
      rows.push(row);
    }
    return rows.join("\n");
  }

  document.querySelectorAll("section.exercise").forEach((section) => {
    const ex = page.exercises[Number(section.dataset.index)];
    const svg = section.querySelector("svg.grid");
    const box = section.querySelector(".answer");
    const out = section.querySelector(".verdict");
    if (ex.draw) {
      const cells = Array.from(svg.querySelectorAll("rect.cell"));
      cells.forEach((cell) => cell.addEventListener("click", () => {
        cell.classList.toggle("on");
        box.value = drawnRows(cells, ex);
      }));
      box.addEventListener("input", () => {
        const r = read(box.value, true);
        if (r.codes && r.codes.length === cells.length)
          cells.forEach((cell, i) => cell.classList.toggle("on", r.codes[i] === "#"));
      });
    }
    const check = () => {
      const r = read(box.value, ex.draw);
      const v = r.refused ? { kind: "refused" } : mark(ex, r.codes);
      out.dataset.kind = v.kind;
      out.dataset.position = v.position ? String(v.position) : "";
      out.textContent = r.refused ? r.refused : explain(ex, v, r.codes);
      showPlace(svg, ex, v);
    };
    section.querySelector(".check").addEventListener("click", check);
    box.addEventListener("keydown", (event) => {
      if (event.key === "Enter" && !ex.draw) check();
    });
  });
})();
)JS");

} // namespace

QString PracticePage(const std::vector<Exercise>& exercises)
{
    const QString title = Words::tr("Lunaqir practice");
    QString html = u"<!DOCTYPE html>\n<html lang=\""_s
                   + Words::tr("en", "the practice page's language tag").toHtmlEscaped()
                   + u"\">\n<head>\n<meta charset=\"utf-8\">\n"
                     u"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>"_s
                   + title.toHtmlEscaped() + u"</title>\n<style>"_s + kStyle + u"</style>\n</head>\n<body>\n<h1>"_s
                   + title.toHtmlEscaped() + u"</h1>\n<p class=\"note\">"_s
                   + Words::tr("For practice only: this page holds its own answers, so it marks what you write but "
                               "cannot be a test. Every exercise can also be checked with lunaqir check and its id.")
                         .toHtmlEscaped()
                   + u"</p>\n<div class=\"codes\"><p>"_s
                   + Words::tr("The codes: 0 east, 1 north-east, 2 north, 3 north-west, 4 west, 5 south-west, 6 "
                               "south, 7 south-east:")
                         .toHtmlEscaped()
                   + u"</p>"_s + Compass() + u"</div>\n"_s;
    QJsonArray data;
    for (std::size_t i = 0; i < exercises.size(); ++i) {
        html += Section(exercises[i], int(i));
        data.append(MarkingData(exercises[i]));
    }
    const QJsonObject all{{u"words"_s, PageWords()}, {u"exercises"_s, data}};
    // "<" escaped, so no text in the data can end its script element.
    const QString json =
        QString::fromUtf8(QJsonDocument(all).toJson(QJsonDocument::Compact)).replace(u'<', u"\\u003c"_s);
    html += u"<script type=\"application/json\" id=\"lunaqir-data\">"_s + json + u"</script>\n<script>"_s + kScript
            + u"</script>\n</body>\n</html>\n"_s;
    return html;
}

} // namespace lunaqir
