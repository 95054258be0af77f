// The practice page's marking: the verdicts of lunaqir check, in its order,
// from what the program computed for each exercise (its answer, the near
// misses it names first, and its sentences with their arguments). Only what
// depends on what was typed is worked out here: reading the answer, the
// rotation it begins at, and the first place it differs.
"use strict";
// A block of its own, so that nothing here reaches the page's global names.
{
  const CELL = 20;
  const page = JSON.parse(document.getElementById("lunaqir-data").textContent);
  const reading = page.reading;

  // %1, %2 … filled from `args` (an object or array from 1), each number once.
  const filled = (text, args) =>
      text.replace(/%(\d)/g, (m, k) => (args[k] === undefined || args[k] === null ? m : String(args[k])));

  function read(text, draw) {
    if (text.length > reading.limit) return {refused: filled(reading.tooLong, {1: text.length, 2: reading.limit})};
    let codes = "";
    for (let i = 0; i < text.length; ++i) {
      const c = text[i];
      if (" ,\n\r\t".includes(c)) continue;
      if (draw ? c === "#" || c === "." : c >= "0" && c <= "7") {
        codes += c;
        continue;
      }
      const why = draw ? reading.notPixel : c >= "0" && c <= "9" ? reading.beyondSeven : reading.notCode;
      return {refused: filled(why, {1: c, 2: i + 1})};
    }
    return codes ? {codes} : {refused: reading.empty};
  }

  const rotationOf = (a, b) => a.length === b.length && (b + b).includes(a);

  function mark(ex, a) {
    const m = ex.marking;
    const e = m.expected;
    if (a === e) return {kind: "correct", words: m.correct};
    for (const miss of m.nearMisses) {
      if (a !== miss.answer && !(miss.anyRotation && rotationOf(a, miss.answer))) continue;
      let words = miss.sentence;
      if (miss.atOffset) {
        const offset = (miss.answer + miss.answer).indexOf(a);
        const p = ex.points[offset];
        words = filled(words, {1: p[0], 2: p[1], 3: offset, 4: ex.start[0], 5: ex.start[1]});
      }
      return {kind: miss.kind, words};
    }
    if (m.eightCode) {
      const k = a.search(/[4-7]/);
      if (k >= 0) return {kind: "other_connectivity", words: filled(m.eightCode, {1: a[k], 2: k + 1})};
    }
    let i = 0;
    while (i < a.length && i < e.length && a[i] === e[i]) ++i;
    const v = {position: i + 1, given: a.charAt(i), expected: e.charAt(i)};
    if (a.length !== e.length) {
      v.kind = a.length < e.length ? "too_short" : "too_long";
      const text = i < a.length && i < e.length ? m.lengthAndWrong : a.length < e.length ? m.missing : m.extra;
      v.words = filled(text, {1: a.length, 2: m.unit, 3: e.length, 4: i + 1, 5: v.given, 6: v.expected});
      return v;
    }
    v.kind = "wrong_code";
    const args = Object.assign({}, m.wrong.fixed, m.wrong.each[i]);
    args[m.wrong.given] = v.given;
    v.words = filled(m.wrong.text, args);
    return v;
  }

  const DX = [1, 1, 0, -1, -1, -1, 0, 1];
  const DY = [0, -1, -1, -1, 0, 1, 1, 1];
  const centre = (n) => n * CELL + CELL / 2;

  function showStep(line, from, to) {
    line.setAttribute("x1", centre(from[0]));
    line.setAttribute("y1", centre(from[1]));
    line.setAttribute("x2", centre(to[0]));
    line.setAttribute("y2", centre(to[1]));
    line.setAttribute("data-from", from.join(","));
    line.setAttribute("data-to", to.join(","));
    line.setAttribute("visibility", "visible");
  }

  // The step (or for draw the pixel) the first difference is in: the
  // outline's move in green and, where the digit typed is a move, the
  // student's in red.
  function showPlace(svg, ex, v) {
    const outline = svg.querySelector(".outline-step");
    const student = svg.querySelector(".student-step");
    const pixel = svg.querySelector(".wrong-pixel");
    for (const mark of [outline, student, pixel]) mark.setAttribute("visibility", "hidden");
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
    const s = ex.stepOf[i];
    const from = ex.points[s];
    showStep(outline, from, ex.points[s + 1]);
    const given = Number(v.given);
    // Four-neighbour codes point along the axes: code c is eight's 2c.
    const way = ex.four ? 2 * given : given;
    const moves = ex.kind === "code" || ex.kind === "next" || ex.kind === "stop";
    if (moves && v.kind === "wrong_code" && given >= 0 && given < (ex.four ? 4 : 8))
      showStep(student, from, [from[0] + DX[way], from[1] + DY[way]]);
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

  // Every press of Check, in order, for the student to save and hand in.
  const attempts = [];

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
    // One made from a file may have no id: it goes by its place on the page.
    const id = ex.id || String(Number(section.dataset.index) + 1);
    const check = () => {
      const r = read(box.value, ex.draw);
      // Nothing typed is no try: it would use up the first one.
      if (r.refused !== reading.empty) attempts.push({id, answer: box.value, time: new Date().toISOString()});
      const v = r.refused ? {kind: "refused", words: r.refused} : mark(ex, r.codes);
      out.dataset.kind = v.kind;
      out.dataset.position = v.position ? String(v.position) : "";
      out.textContent = v.words;
      showPlace(svg, ex, v);
    };
    section.querySelector(".check").addEventListener("click", check);
    box.addEventListener("keydown", (event) => {
      if (event.key === "Enter" && !ex.draw) check();
    });
  });

  // RFC 4180, as spreadsheets read it.
  // A field a spreadsheet would run as a formula is written as text.
  const csvField = (text) => {
    const s = /^[=+\-@\t\r]/.test(text) ? `'${text}` : text;
    return /[",\r\n]/.test(s) ? `"${s.replace(/"/g, "\"\"")}"` : s;
  };
  const csvLine = (fields) => fields.map(csvField).join(",") + "\r\n";

  // Any script kept, but nothing a file system refuses or reads as a path;
  // cut by characters, never inside one.
  const safeName = (name) =>
      Array.from(name.trim().replace(/\s+/gu, "_").replace(/[\p{Cc}/\\:*?"<>|]/gu, "_")).slice(0, 60).join("");

  const nameBox = document.getElementById("student-name");
  const note = document.getElementById("saving-note");
  const say = (state, words) => {
    note.dataset.state = state;
    note.textContent = words;
  };
  // A download of a file made here: no server, nothing leaves the machine.
  document.getElementById("save-answers").addEventListener("click", () => {
    const name = nameBox.value.trim();
    if (!name) {
      say("name-first", page.saving.nameFirst);
      nameBox.focus();
      return;
    }
    if (!attempts.length) {
      say("nothing-yet", page.saving.nothingYet);
      return;
    }
    let csv = csvLine(["name", "id", "answer", "time"]);
    for (const a of attempts) csv += csvLine([name, a.id, a.answer, a.time]);
    const file = `answers-${safeName(name)}.csv`;
    // The byte-order mark, or spreadsheets take UTF-8 for the local code page.
    const url = URL.createObjectURL(new Blob(["\uFEFF" + csv], {type: "text/csv;charset=utf-8"}));
    const link = document.createElement("a");
    link.setAttribute("href", url);
    link.setAttribute("download", file);
    document.body.append(link);
    link.click();
    link.remove();
    // Not at once: the browser may still be reading it.
    setTimeout(() => URL.revokeObjectURL(url), 60000);
    say("saved", filled(page.saving.saved, {1: file}));
  });
}
