/*
 * Marks a class's answer rows and writes the result as JSON, CSV, plain text or an HTML page.
 * MarkClass does all the judging: it puts the rows in order of time, keeps each student's first
 * try at each exercise, marks it, and adds up results by student, by exercise and by kind of
 * mistake. The report functions only read the finished ClassMarks, so they agree on the counts.
 * MistakeKinds gives the order used for ties and for listing, and MistakeWords turns its keys into
 * words for the reader.
 */
#include "classroom/class_marks.h"

#include "platform/csv_field.h"

#include "exercise/id.h"
#include "platform/words.h"

#include <QJsonArray>

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

using namespace Qt::StringLiterals;

namespace lunaqir {

namespace {

QString Percent(int right, int marked)
{
    // 2 of 3 gives 66.67, shown as 67 %. With nothing marked a dash is shown, which also avoids
    // dividing by zero.
    return marked == 0 ? u"–"_s : QString::number(qRound(100.0 * right / marked)) + u" %"_s;
}

} // namespace

int StudentMarks::Right() const
{
    return int(std::count_if(answers.begin(), answers.end(), [](const MarkedAnswer& a) { return a.verdict.correct; }));
}

int ClassMarks::Marked() const
{
    int n = 0;
    for (const StudentMarks& s : students)
        n += int(s.answers.size());
    return n;
}

const std::vector<QString>& MistakeKinds()
{
    // The order matters: MarkClass settles ties by it and lists the totals in it. A kind left out
    // here would be counted but never reach a total or a commonest mistake, so a new Mistake needs
    // a place here and words in MistakeWords.
    static const std::vector<QString> kinds = [] {
        std::vector<QString> k;
        for (const Mistake m : {Mistake::OtherStart, Mistake::OtherDirection, Mistake::OtherRule,
                                Mistake::OtherConnectivity, Mistake::TooShort, Mistake::TooLong, Mistake::WrongCode})
            k.push_back(MistakeKey(m));
        k.push_back(kUnreadable);
        return k;
    }();
    return kinds;
}

QString MistakeWords(const QString& kind)
{
    // The map is built once and holds the untranslated words; they are translated at each call
    // below.
    static const std::map<QString, const char*> words{
        {u"other_start"_s, QT_TRANSLATE_NOOP("Lunaqir", "another start")},
        {u"other_direction"_s, QT_TRANSLATE_NOOP("Lunaqir", "the other direction")},
        {u"other_rule"_s, QT_TRANSLATE_NOOP("Lunaqir", "the other rule")},
        {u"other_connectivity"_s, QT_TRANSLATE_NOOP("Lunaqir", "the other neighbourhood")},
        {u"too_short"_s, QT_TRANSLATE_NOOP("Lunaqir", "too short")},
        {u"too_long"_s, QT_TRANSLATE_NOOP("Lunaqir", "too long")},
        {u"wrong_code"_s, QT_TRANSLATE_NOOP("Lunaqir", "a wrong code")},
        {kUnreadable, QT_TRANSLATE_NOOP("Lunaqir", "not a code")},
    };
    // A kind without words is shown by its key.
    const auto it = words.find(kind);
    return it == words.end() ? kind : Words::tr(it->second);
}

ClassMarks MarkClass(const AnswerRows& rows)
{
    ClassMarks marks;
    marks.skipped = rows.unread;
    // Refusals are kept too, so an id is read and its exercise made once, however many rows use
    // it. The reason is then at hand for each row that has the bad id.
    std::unordered_map<QString, Result<Exercise>> made; // by the id as written, in capitals
    std::unordered_set<QString> answered; // the student and the exercise
    std::unordered_map<QString, std::size_t> studentAt, exerciseAt;
    std::map<QString, int> classCount;
    // Runs parallel to marks.exercises: entry i counts the mistakes of exercise i, so both must
    // grow together.
    std::vector<std::map<QString, int>> exerciseCount;
    // The first try is the earliest where the rows say when: files saved
    // twice by one student may be given in any order.
    std::unordered_map<QString, QString> normalized; // each name as typed, in one form
    // Pointers are sorted so that the rows themselves stay in place; `rows` must not change while
    // they are in use.
    std::vector<const AnswerRow*> ordered;
    ordered.reserve(rows.rows.size());
    for (const AnswerRow& row : rows.rows)
        ordered.push_back(&row);
    // The sort has to be stable, so that rows of equal time keep the order they were read in. A
    // row without a time counts as earlier than one with a time, and so wins as the first try.
    std::stable_sort(ordered.begin(), ordered.end(), [](const AnswerRow* a, const AnswerRow* b) {
        return a->time < b->time; // ISO 8601 sorts as text; rows with none keep their order, first
    });
    // The order of the tests below decides what uses up a try. A blank answer, such as ", ,", is
    // dropped before its id is looked at, so it is not reported; a row with a refused id is
    // reported. Neither stops a later row from being the student's first try.
    for (const AnswerRow* r : ordered) {
        const AnswerRow& row = *r;
        // Nothing typed is no try.
        if (std::all_of(row.answer.begin(), row.answer.end(), [](QChar c) { return c.isSpace() || c == u','; }))
            continue;
        // The same accented letter can be stored as one character or as a letter and a combining
        // mark. Form C makes both one, so that such spellings count as one student.
        auto named = normalized.find(row.name);
        if (named == normalized.end())
            named = normalized.emplace(row.name, row.name.normalized(QString::NormalizationForm_C)).first;
        // References to elements of an unordered_map stay valid when others are inserted, so this
        // one and `exercise` below can be held through the loop.
        const QString& student = named->second;
        const QString key = row.id.toUpper();
        auto it = made.find(key);
        if (it == made.end()) {
            const Result<ExerciseChoice> choice = ReadExerciseId(row.id);
            it = made.emplace(key, choice.ok() ? Result<Exercise>(MakeExercise(choice.value()))
                                               : Result<Exercise>::Refused(choice.why()))
                     .first;
        }
        // Reported for each row that uses the id, with that row's own file and line.
        if (!it->second.ok()) {
            marks.skipped.push_back({row.file, row.line, it->second.why()});
            continue;
        }
        const Exercise& exercise = it->second.value();
        // The exercise's own id is used, not the one typed, so that two spellings of one id share
        // a single try. The line break keeps the parts apart: "ab" with "c" must not equal "a"
        // with "bc".
        if (!answered.insert(student + u'\n' + exercise.id).second)
            continue; // a later try
        MarkedAnswer a{row, exercise.id, {}, {}};
        const Result<Verdict> verdict = Mark(exercise, row.answer);
        if (verdict.ok()) {
            a.verdict = verdict.value();
            a.mistake = MistakeKey(a.verdict.mistake);
        } else {
            // An answer that Mark refuses is still a marked answer and uses up the try: the
            // refusal becomes its explanation and it is counted under kUnreadable.
            a.verdict.explanation = verdict.why();
            a.mistake = kUnreadable;
        }
        // The size before the push is the index the new student will get: with two students
        // present the third is stored as 2. For a known student emplace changes nothing and gives
        // the old index. Indexes are kept because push_back may move the elements.
        auto [s, newStudent] = studentAt.emplace(student, marks.students.size());
        if (newStudent)
            marks.students.push_back({row.name, {}});
        auto [e, newExercise] = exerciseAt.emplace(exercise.id, marks.exercises.size());
        if (newExercise) {
            // Both lists are extended here and nowhere else, which keeps their indexes equal.
            marks.exercises.push_back({exercise.id, 0, 0, {}});
            exerciseCount.emplace_back();
        }
        ExerciseMarks& em = marks.exercises[e->second];
        ++em.marked;
        if (a.verdict.correct) {
            ++em.right;
        } else {
            ++exerciseCount[e->second][a.mistake];
            ++classCount[a.mistake];
        }
        // Last, because the counting above still reads `a` before it is moved away.
        marks.students[s->second].answers.push_back(std::move(a));
    }
    for (std::size_t i = 0; i < marks.exercises.size(); ++i) {
        // Only a larger count replaces the choice, so if too_short and too_long both stand at 2,
        // too_short wins as the earlier kind. With no mistakes commonMistake stays empty, which
        // the reports test for.
        int most = 0;
        for (const QString& kind : MistakeKinds()) // ties to the kind marking tries first
            if (const auto n = exerciseCount[i].find(kind); n != exerciseCount[i].end() && n->second > most) {
                most = n->second;
                marks.exercises[i].commonMistake = kind;
            }
    }
    // Kinds nobody fell into are listed too, with 0, as classCount[kind] makes a missing entry
    // zero.
    for (const QString& kind : MistakeKinds())
        marks.mistakes.emplace_back(kind, classCount[kind]);
    // As the files were given and read, whichever step found the fault.
    std::stable_sort(marks.skipped.begin(), marks.skipped.end(), [&](const Unread& a, const Unread& b) {
        const qsizetype fa = rows.files.indexOf(a.file), fb = rows.files.indexOf(b.file);
        return fa != fb ? fa < fb : a.line < b.line;
    });
    return marks;
}

QJsonObject ClassMarksJson(const ClassMarks& marks)
{
    // A default QJsonValue is null, so a missing kind is written as null and not as an empty
    // string.
    auto orNull = [](const QString& s) { return s.isEmpty() ? QJsonValue() : QJsonValue(s); };
    QJsonArray students;
    for (const StudentMarks& s : marks.students) {
        QJsonArray answers;
        for (const MarkedAnswer& a : s.answers) {
            // insert() replaces a key that is already there, so the keys added below win over any
            // of the same name in the verdict.
            QJsonObject o = VerdictObject(a.verdict);
            o.insert(u"kind_of_mistake"_s, orNull(a.mistake));
            o.insert(u"id"_s, a.id);
            o.insert(u"answer"_s, a.row.answer);
            o.insert(u"file"_s, a.row.file);
            o.insert(u"line"_s, a.row.line);
            answers.append(o);
        }
        students.append(QJsonObject{{u"name"_s, s.name},
                                    {u"right"_s, s.Right()},
                                    {u"marked"_s, int(s.answers.size())},
                                    {u"answers"_s, answers}});
    }
    QJsonArray exercises;
    // share_right is a fraction from 0 to 1, not a percentage: 3 of 4 gives 0.75.
    for (const ExerciseMarks& e : marks.exercises)
        exercises.append(QJsonObject{{u"id"_s, e.id},
                                     {u"marked"_s, e.marked},
                                     {u"right"_s, e.right},
                                     {u"share_right"_s, e.marked == 0 ? 0.0 : double(e.right) / e.marked},
                                     {u"most_common_mistake"_s, orNull(e.commonMistake)}});
    // QJsonObject keeps its keys sorted, so the order of MistakeKinds is lost here; readers must
    // go by key.
    QJsonObject mistakes;
    for (const auto& [kind, n] : marks.mistakes)
        mistakes.insert(kind, n);
    QJsonArray skipped;
    for (const Unread& u : marks.skipped)
        skipped.append(QJsonObject{{u"file"_s, u.file}, {u"line"_s, u.line}, {u"why"_s, u.why}});
    return {{u"students"_s, students}, {u"exercises"_s, exercises}, {u"mistakes"_s, mistakes}, {u"skipped"_s, skipped}};
}

QByteArray ClassReportCsv(const ClassMarks& marks)
{
    // The byte-order mark lets spreadsheets recognise UTF-8. ReadAnswerRows drops such a mark when
    // it reads a file.
    QString csv = QChar(0xFEFF) + u"name,right,marked,id,answer,correct,kind_of_mistake,explanation,file,line\r\n"_s;
    // One line per answer, with the student's totals repeated on each. Skipped rows are not part
    // of this report.
    for (const StudentMarks& s : marks.students)
        for (const MarkedAnswer& a : s.answers)
            csv +=
                QStringList{CsvField(s.name), QString::number(s.Right()), QString::number(s.answers.size()),
                            CsvField(a.id),
                            // A spreadsheet's cell holds 32,767 characters.
                            CsvField(a.row.answer.left(32'000)), a.verdict.correct ? u"true"_s : u"false"_s, a.mistake,
                            CsvField(a.verdict.explanation), CsvField(a.row.file), QString::number(a.row.line)}
                    .join(u',')
                + u"\r\n"_s;
    return csv.toUtf8();
}

QString UnreadLine(const Unread& u)
{
    const QString file = Shown(u.file, kShownPathLength);
    // Gives "a.csv:7: the row has no id", or "a.csv: ..." without a number where line is 0 and the
    // whole file is meant.
    return u.line > 0 ? u"%1:%2: %3"_s.arg(file).arg(u.line).arg(u.why) : u"%1: %2"_s.arg(file, u.why);
}

QString ClassReportText(const ClassMarks& marks)
{
    QString text;
    for (const StudentMarks& s : marks.students)
        text += Words::tr("%1: %2 of %3 right").arg(Shown(s.name)).arg(s.Right()).arg(s.answers.size()) + u'\n';
    for (const ExerciseMarks& e : marks.exercises) {
        text +=
            Words::tr("%1: %2 of %3 right (%4)").arg(e.id).arg(e.right).arg(e.marked).arg(Percent(e.right, e.marked));
        if (!e.commonMistake.isEmpty())
            text += Words::tr("; most often %1").arg(MistakeWords(e.commonMistake));
        text += u'\n';
    }
    // Unlike the JSON and the chart, the text leaves out kinds with a count of 0 and says "none"
    // if that leaves nothing.
    QStringList counted;
    for (const auto& [kind, n] : marks.mistakes)
        if (n > 0)
            counted += Words::tr("%1: %2").arg(MistakeWords(kind)).arg(n);
    text += Words::tr("Mistakes: %1").arg(counted.isEmpty() ? Words::tr("none") : counted.join(u", "_s)) + u'\n';
    return text;
}

namespace {

QString H(const QString& s)
{
    // Escapes <, >, & and the double quote but not the apostrophe, so attributes must be written
    // in double quotes. Shorten a text before escaping it, as Cut could otherwise split an entity
    // such as &amp;.
    return s.toHtmlEscaped();
}

// At most `most` characters, an ellipsis for the rest; never inside a
// character of two halves.
QString Cut(const QString& s, qsizetype most)
{
    if (s.size() <= most)
        return s;
    // With most = 32, a longer text keeps 31 characters and the ellipsis. If the 31st is the first
    // half of a pair, 30 are kept instead. `most` must be at least 2 for the index to be valid.
    const qsizetype keep = s[most - 2].isHighSurrogate() ? most - 2 : most - 1;
    return s.left(keep) + u'…';
}

// Bars across, a row each: a label, the bar and its value.
QString BarChart(const QString& label, const std::vector<std::tuple<QString, double, QString>>& bars)
{
    constexpr int kRow = 22, kLabel = 230, kBar = 320, kWidth = kLabel + kBar + 90;
    // The 8 is 4 pixels above the first row and 4 below the last, so three bars give 3 * 22 + 8 =
    // 74.
    const int height = kRow * int(bars.size()) + 8;
    // Passing all the texts in one arg() call fills the places in a single pass, so a label that
    // holds %2 is left as it is. Chained calls would replace it.
    QString s = uR"(<svg class="chart" role="img" aria-label="%1" width="%2" height="%3" viewBox="0 0 %2 %3">)"_s.arg(
        H(label), QString::number(kWidth), QString::number(height));
    int y = 4;
    for (const auto& [name, share, value] : bars) {
        const QString shown = Cut(name, 32);
        // A share of 0.5 gives a bar 160 wide, and its value is written at 230 + 160 + 6 = 396.
        // The clamp keeps the bar inside its 320 pixels.
        const int w = qRound(std::clamp(share, 0.0, 1.0) * kBar);
        s += uR"(<text x="%1" y="%2" text-anchor="end">%3</text>)"_s.arg(QString::number(kLabel - 8),
                                                                         QString::number(y + 15), H(shown));
        s += uR"(<rect class="bar" x="%1" y="%2" width="%3" height="%4"/>)"_s.arg(
            QString::number(kLabel), QString::number(y + 3), QString::number(w), QString::number(kRow - 6));
        s += uR"(<text x="%1" y="%2">%3</text>)"_s.arg(QString::number(kLabel + w + 6), QString::number(y + 15),
                                                       H(value));
        y += kRow;
    }
    return s + u"</svg>"_s;
}

// The cells must be finished HTML; nothing is escaped here, while Cell and Head escape what they
// are given.
QString Row(const QStringList& cells)
{
    return u"<tr>"_s + cells.join(QString()) + u"</tr>\n"_s;
}
QString Cell(const QString& text, const QString& sortBy = {})
{
    // The sort script reads data-sort in place of the visible text where it is present. It is
    // needed where the text is not a plain number, as with "67 %".
    return sortBy.isEmpty() ? u"<td>"_s + H(text) + u"</td>"_s
                            : uR"(<td data-sort="%1">%2</td>)"_s.arg(H(sortBy), H(text));
}
QString Head(const QStringList& names)
{
    QString s = u"<thead><tr>"_s;
    for (const QString& n : names)
        s += uR"(<th scope="col" aria-sort="none" tabindex="0">)"_s + H(n) + u"</th>"_s;
    return s + u"</tr></thead>\n"_s;
}

// Sorts a table by the column whose heading is clicked, or entered: numbers
// as numbers, words in the reader's language; again for the other way.
const char* const kSortScript = R"js("use strict";
{
  document.querySelectorAll("table.sortable").forEach((table) => {
    const heads = Array.from(table.querySelectorAll("th"));
    const sortBy = (th) => {
      const i = th.cellIndex;
      const up = th.getAttribute("aria-sort") !== "ascending";
      heads.forEach((h) => h.setAttribute("aria-sort", "none"));
      th.setAttribute("aria-sort", up ? "ascending" : "descending");
      const body = table.tBodies[0];
      const rows = Array.from(body.rows);
      const key = (r) => r.cells[i].dataset.sort ?? r.cells[i].textContent;
      const numbers = rows.every((r) => key(r) !== "" && !Number.isNaN(Number(key(r))));
      rows.sort((a, b) => (numbers ? Number(key(a)) - Number(key(b)) : key(a).localeCompare(key(b))));
      if (!up) rows.reverse();
      rows.forEach((r) => body.appendChild(r));
    };
    heads.forEach((th) => {
      th.addEventListener("click", () => sortBy(th));
      th.addEventListener("keydown", (event) => {
        if (event.key === "Enter" || event.key === " ") sortBy(th);
      });
    });
  });
}
)js";

} // namespace

QString ClassReportHtml(const ClassMarks& marks)
{
    const QString title = Words::tr("Lunaqir: class report");
    QString s =
        u"<!DOCTYPE html>\n<html lang=\""_s + H(Words::tr("en", "the practice page's language tag"))
        + u"\">\n<head>\n<meta charset=\"utf-8\">\n"_s
        // Nothing outside the file may load, whatever a name holds.
        + uR"(<meta http-equiv="Content-Security-Policy" content="default-src 'none'; style-src 'unsafe-inline'; script-src 'unsafe-inline'">)"_s
        + u"\n<meta name=\"viewport\" content=\"width=device-width\">\n<title>"_s + H(title) + u"</title>\n<style>\n"_s
        + uR"(body { font-family: "Liberation Sans", "AR PL KaitiM Big5", sans-serif; margin: 2em; max-width: 60em; }
table { border-collapse: collapse; margin: 0.5em 0 1.5em; }
th, td { border: 1px solid #bbb; padding: 0.25em 0.6em; text-align: left; vertical-align: top; }
th { background: #eee; cursor: pointer; }
th[aria-sort="ascending"]::after { content: " ▲"; }
th[aria-sort="descending"]::after { content: " ▼"; }
td.right { color: #176b2c; } td.wrong { color: #a51c1c; }
#exercises td:first-child, #answers td:nth-child(2) { white-space: nowrap; }
svg.chart text { font-size: 13px; } svg.chart rect.bar { fill: #3572b0; }
)"_s + u"</style>\n</head>\n<body>\n<h1>"_s
        + H(title) + u"</h1>\n"_s;
    s += u"<p class=\"summary\">"_s
         + H(Words::tr("%1 students, %2 answers marked (each student's first answer to each exercise).")
                 .arg(marks.students.size())
                 .arg(marks.Marked()))
         + u"</p>\n"_s;

    std::vector<std::tuple<QString, double, QString>> bars;
    // Starts at 1 so that a class without mistakes does not divide by zero below. Otherwise the
    // longest bar is the commonest kind: counts of 4, 2 and 0 give shares of 1, 0.5 and 0.
    int most = 1;
    for (const auto& [kind, n] : marks.mistakes)
        most = std::max(most, n);
    for (const auto& [kind, n] : marks.mistakes)
        bars.emplace_back(MistakeWords(kind), double(n) / most, QString::number(n));
    const QString byKind = Words::tr("Mistakes by kind");
    s += u"<h2>"_s + H(byKind) + u"</h2>\n"_s + BarChart(byKind, bars) + u'\n';
    bars.clear();
    // Here a bar shows the student's own share of right answers, so full width means all right,
    // whatever the others scored.
    for (const StudentMarks& st : marks.students)
        bars.emplace_back(st.name, st.answers.empty() ? 0.0 : double(st.Right()) / double(st.answers.size()),
                          Words::tr("%1 of %2").arg(st.Right()).arg(st.answers.size()));
    const QString byStudent = Words::tr("Scores by student");
    s += u"<h2>"_s + H(byStudent) + u"</h2>\n"_s + BarChart(byStudent, bars) + u'\n';

    s += u"<h2>"_s + H(Words::tr("Students")) + u"</h2>\n<table class=\"sortable\" id=\"students\">\n"_s
         + Head({Words::tr("Name"), Words::tr("Right"), Words::tr("Marked"), Words::tr("Score")}) + u"<tbody>\n"_s;
    for (const StudentMarks& st : marks.students) {
        const int n = int(st.answers.size());
        // The share is given as the sort key because "67 %" is no number to the script, which
        // sorts a column as numbers only if each of its keys is one.
        s += Row({Cell(st.name), Cell(QString::number(st.Right())), Cell(QString::number(n)),
                  Cell(Percent(st.Right(), n), QString::number(n == 0 ? 0.0 : double(st.Right()) / n))});
    }
    s += u"</tbody></table>\n"_s;

    s += u"<h2>"_s + H(Words::tr("Exercises")) + u"</h2>\n<table class=\"sortable\" id=\"exercises\">\n"_s
         + Head({Words::tr("Exercise"), Words::tr("Marked"), Words::tr("Right"), Words::tr("Share right"),
                 Words::tr("Most common mistake")})
         + u"<tbody>\n"_s;
    for (const ExerciseMarks& e : marks.exercises)
        s += Row({Cell(e.id), Cell(QString::number(e.marked)), Cell(QString::number(e.right)),
                  Cell(Percent(e.right, e.marked), QString::number(e.marked == 0 ? 0.0 : double(e.right) / e.marked)),
                  Cell(e.commonMistake.isEmpty() ? QString() : MistakeWords(e.commonMistake))});
    s += u"</tbody></table>\n"_s;

    s += u"<h2>"_s + H(Words::tr("Answers")) + u"</h2>\n<table class=\"sortable\" id=\"answers\">\n"_s
         + Head({Words::tr("Name"), Words::tr("Exercise"), Words::tr("Answer"), Words::tr("Verdict"), Words::tr("Why")})
         + u"<tbody>\n"_s;
    for (const StudentMarks& st : marks.students)
        for (const MarkedAnswer& a : st.answers) {
            // The row below sets the class to right or wrong, which must match the td.right and
            // td.wrong rules in the style above. The answer's cell is built by hand for its code
            // element, so it calls H itself, after Cut has limited it to 200 characters; the JSON
            // has the answer in full.
            const QString verdict = a.verdict.correct ? Words::tr("right") : MistakeWords(a.mistake);
            s += Row({Cell(st.name), Cell(a.id), u"<td><code>"_s + H(Cut(a.row.answer, 200)) + u"</code></td>"_s,
                      uR"(<td class="%1">%2</td>)"_s.arg(a.verdict.correct ? u"right"_s : u"wrong"_s, H(verdict)),
                      Cell(a.verdict.explanation)});
        }
    s += u"</tbody></table>\n"_s;

    if (!marks.skipped.empty()) {
        s += u"<h2>"_s + H(Words::tr("Rows not marked")) + u"</h2>\n<ul class=\"skipped\">\n"_s;
        for (const Unread& u : marks.skipped)
            s += u"<li>"_s + H(UnreadLine(u)) + u"</li>\n"_s;
        s += u"</ul>\n"_s;
    }
    // The script looks for the tables as soon as it runs, so it has to come after them in the
    // page.
    s += u"<script>\n"_s + QString::fromUtf8(kSortScript) + u"</script>\n</body>\n</html>\n"_s;
    return s;
}

} // namespace lunaqir
