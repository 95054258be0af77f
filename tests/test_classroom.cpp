// A class at once, as a teacher meets it: the list of names read, a sheet
// for each student from their own seed, a class's answers read from CSV
// (as spreadsheets and the practice page write it), marked as `lunaqir
// check` marks them, and reported; and the commands run as a teacher runs
// them, onto full disks too.
#include "classroom/answers_file.h"
#include "classroom/class_marks.h"
#include "classroom/class_sheets.h"
#include "classroom/roll.h"
#include "exercise/id.h"
#include "exercise/marking.h"
#include "tests/program_run.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

#include <sys/resource.h>

using namespace lunaqir;
using namespace Qt::StringLiterals;

namespace {

// The id must be a valid one: value() is taken with no check, so a mistyped id in a test goes
// wrong here rather than at a comparison.
QString Answer(const QString& id)
{
    return ExerciseAnswer(MakeExercise(ReadExerciseId(id).value()));
}

// The rows read, one line each: "line|name|id|answer", then "line: why"
// for each not read.
QStringList RowsOf(const QByteArray& csv)
{
    AnswerRows rows;
    ReadAnswerRows(csv, u"a.csv"_s, rows);
    QStringList lines;
    for (const AnswerRow& r : rows.rows)
        lines += u"%1|%2|%3|%4"_s.arg(r.line).arg(r.name, r.id, r.answer);
    for (const Unread& u : rows.unread)
        lines += u"%1: %2"_s.arg(u.line).arg(u.why);
    return lines;
}

// Hidden entries are listed too, so a temporary file left behind by a failed write shows up when
// listings before and after are compared. Sorting by name makes the two lists comparable.
QStringList Listed(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

} // namespace

// QtTest runs each private slot as a test, and a slot ending in _data fills the table for the slot
// of the same name, which then runs once per row. The earlier tests call the library directly;
// those that use Lunaqir() run the command in a temporary folder of their own, so no test depends
// on what another wrote.
class ClassroomTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;
    QString Path(const QString& name) const { return QDir(dir_.path()).filePath(name); }

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // An empty refusal means the bytes must be read as exactly these names; otherwise the names
    // column is not looked at and the refusal must appear in the reason.
    void namesAreRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("refusal");
        // The three bytes at the front are the UTF-8 byte order mark; left in place they would
        // become part of the first name. Spaces around a name go, the one inside "Ann Lee" stays.
        QTest::newRow("mark, blank lines, spaces, CRLF")
            << QByteArray("\xEF\xBB\xBF  Ann Lee \r\n\r\n\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E\n\n Bob\n")
            << QStringList{u"Ann Lee"_s, u"王小明"_s, u"Bob"_s} << QString();
        // Names are compared after trimming, so " Ann " repeats "Ann". The numbers are lines of
        // the file, counted from 1.
        QTest::newRow("the same name twice")
            << QByteArray("Ann\nBob\n Ann \n") << QStringList() << u"\"Ann\" is on lines 1 and 3"_s;
        // The first line spells ë as one character, the second as e followed by a combining
        // diaeresis. The bytes differ, so the repeat is found only if both are brought to one form
        // before comparing.
        QTest::newRow("the same name, composed and not")
            << QByteArray("Zo\xC3\xAB\nZoe\xCC\x88\n") << QStringList() << u"is on lines 1 and 2"_s;
        QTest::newRow("nothing but blank lines") << QByteArray("\n \r\n\t\n") << QStringList() << u"no name"_s;
        QTest::newRow("empty") << QByteArray() << QStringList() << u"no name"_s;
        QTest::newRow("not UTF-8") << QByteArray("Ann\n\xFF\xFE\n") << QStringList() << u"not UTF-8"_s;
        // The escape character begins a terminal command, so a name holding one could act on the
        // terminal when printed in a message.
        QTest::newRow("a control character")
            << QByteArray("Ann\nB\x1B[2Job\n") << QStringList() << u"line 2 of the names holds a control character"_s;
        QTest::newRow("a name of 101 characters")
            << QByteArray(101, 'a') << QStringList() << u"the name on line 1 is over 100 characters"_s;
        QByteArray many;
        // The loop runs up to and including kMaxClassSize, which gives one name too many: 0 to 500
        // is 501 names. The number in each keeps them distinct, so the refusal is for the size and
        // not for a repeated name.
        for (int i = 0; i <= kMaxClassSize; ++i)
            many += "Student " + QByteArray::number(i) + '\n';
        QTest::newRow("501 names") << many << QStringList() << u"over 500"_s;
    }
    void namesAreRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, names);
        QFETCH(QString, refusal);
        const Result<QStringList> read = ReadNames(bytes);
        // Success is checked before value() is taken, so a failure prints the reason instead of
        // reading a result that is not there.
        if (refusal.isEmpty()) {
            QVERIFY2(read.ok(), qPrintable(read.why()));
            QCOMPARE(read.value(), names);
        } else {
            QVERIFY(!read.ok());
            QVERIFY2(read.why().contains(refusal), qPrintable(read.why()));
        }
    }

    // Printed sheets rely on these: a change would give a student another
    // sheet from the same list and seed.
    void studentSeedsStayPut_data()
    {
        QTest::addColumn<int>("classSeed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("seed");
        // With the next two rows this changes one input at a time: another name under seed 7, then
        // the same name under seed 8. Each gives another number, so both the class seed and the
        // name count.
        QTest::newRow("Ann Lee, 7") << 7 << u"Ann Lee"_s << 94087;
        QTest::newRow("王小明, 7") << 7 << u"王小明"_s << 32202;
        QTest::newRow("Ann Lee, 8") << 8 << u"Ann Lee"_s << 64042;
        // The expected seed is computed, not written out, so this row does not pin a number: it
        // checks that both spellings of the name lead to one seed. Otherwise a list retyped on
        // another system could change a student's sheet.
        QTest::newRow("Zoë composed or not, 7") << 7 << u"Zoe\u0308"_s << StudentSeed(7, u"Zoë"_s);
    }
    void studentSeedsStayPut()
    {
        QFETCH(int, classSeed);
        QFETCH(QString, name);
        QFETCH(int, seed);
        QCOMPARE(StudentSeed(classSeed, name), seed);
    }

    // A name added to the list, or the list in another order, changes no
    // one else's sheet; the same list and seed give the same sheets.
    void eachSheetIsTheStudentsOwn()
    {
        SheetRequest request;
        request.seed = 7;
        request.count = 4;
        // Gathers, under each name, the ids of the exercises in order and then the student's seed.
        // Keyed by name, two results compare equal whatever order the lists were in.
        auto ids = [&](const QStringList& names) {
            std::map<QString, QStringList> byName;
            // The result is held in a variable so that it outlives the loop over its sheets.
            const Result<std::vector<NamedSheet>> sheets = ClassSheets(request, names);
            for (const NamedSheet& sheet : sheets.value()) {
                for (const Exercise& e : sheet.exercises)
                    byName[sheet.name] += e.id;
                byName[sheet.name] += QString::number(sheet.request.seed);
            }
            return byName;
        };
        const auto three = ids({u"Ann"_s, u"Bob"_s, u"Cid"_s});
        // Dan stands first and the others are shuffled, so a seed drawn from the position in the
        // list, or from a shared random sequence, would change the other three. It is not const
        // because Dan is erased before the comparison.
        auto four = ids({u"Dan"_s, u"Cid"_s, u"Ann"_s, u"Bob"_s});
        // Together with the last check this rules out an empty success: if all students got the
        // same sheet, the comparisons between lists would pass as well.
        QVERIFY(four.at(u"Dan"_s) != four.at(u"Ann"_s));
        four.erase(u"Dan"_s);
        QCOMPARE(four, three);
        QCOMPARE(ids({u"Ann"_s, u"Bob"_s, u"Cid"_s}), three);
        QVERIFY(three.at(u"Ann"_s) != three.at(u"Bob"_s));
    }

    void safeFileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("safe");
        QTest::newRow("Chinese") << u"王小明"_s << u"王小明"_s;
        // The outer spaces are trimmed and each inner one becomes an underscore, with no merging:
        // two spaces give two underscores.
        QTest::newRow("spaces") << u" Ann  Lee "_s << u"Ann__Lee"_s;
        // Each slash becomes an underscore, so the name cannot leave its folder. Of the dots just
        // the leading one is replaced: "../../etc" turns into "_._.._etc".
        QTest::newRow("a path") << u"../../etc/passwd"_s << u"_._.._etc_passwd"_s;
        QTest::newRow("hidden") << u".profile"_s << u"_profile"_s;
        QTest::newRow("what some systems refuse") << u"a:b*c?d\"e<f>g|h\\i"_s << u"a_b_c_d_e_f_g_h_i"_s;
        QTest::newRow("control") << u"a\u001Bb"_s << u"a_b"_s;
        // A name that trims to nothing still gives one character, so a file name built from it is
        // not left empty.
        QTest::newRow("nothing left") << u"   "_s << u"_"_s;
        // U+202E makes the text after it display from right to left, so this name would be shown
        // as "Annexe.png" while really ending in .exe.
        QTest::newRow("a turned direction") << u"Ann\u202Egnp.exe"_s << u"Ann_gnp.exe"_s;
        // Each 𝔸 takes two UTF-16 units, so the name is 59 + 4 = 63 units long. A cut after 60
        // would fall inside the first pair and leave half a character; the expected 59 shows the
        // pair dropped whole.
        QTest::newRow("long, not cut through a pair") << (QString(59, u'a') + u"𝔸𝔸"_s) << (QString(59, u'a'));
    }
    void safeFileNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, safe);
        QCOMPARE(SafeFileName(name), safe);
    }

    void csvIsRead_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QStringList>("read");
        QTest::newRow("as the page saves it: a mark, CRLF, time")
            << QByteArray("\xEF\xBB\xBFname,id,answer,time\r\nAnn,C7-12,0066,2026-12-18T08:00:00Z\r\n")
            << QStringList{u"2|Ann|C7-12|0066"_s};
        // Columns are found by their header names in either case, not by position. The name is
        // trimmed, but the spaces inside the answer are kept for the marking to deal with.
        QTest::newRow("columns in another order, LF, names trimmed")
            << QByteArray("Answer,ID,Name\n0 0 6,C7-12, Ann \n") << QStringList{u"2|Ann|C7-12|0 0 6"_s};
        QTest::newRow("quoted: a comma, a quote, a line break")
            << QByteArray("name,id,answer\n\"Lee, Ann\",C7-12,\"0,0\"\n\"B \"\"Bo\"\"\",D6-1,\"#.\n.#\"\nCid,C7-12,1\n")
            << QStringList{u"2|Lee, Ann|C7-12|0,0"_s, u"3|B \"Bo\"|D6-1|#.\n.#"_s, u"5|Cid|C7-12|1"_s};
        QTest::newRow("blank lines passed over")
            << QByteArray("\nname,id,answer\n\nAnn,C7-12,0\n\n") << QStringList{u"4|Ann|C7-12|0"_s};
        QTest::newRow("a row short of a column, one without a name or an id")
            << QByteArray("name,id,answer\nAnn,C7-12\n,C7-12,0\nBob,,0\nCid,C7-12,0\n")
            << QStringList{u"5|Cid|C7-12|0"_s, u"2: the row has 2 of the 3 columns its header names"_s,
                           u"3: the row has no name"_s, u"4: the row has no id"_s};
        // The open quote takes in everything to the end, Cid's row included, so one message stands
        // for all that follows and names the line where the quote began.
        QTest::newRow("a quote never closed: the rows before it kept")
            << QByteArray("name,id,answer\nAnn,C7-12,0\nBob,C7-12,\"0\nCid,C7-12,1\n")
            << QStringList{u"2|Ann|C7-12|0"_s,
                           u"3: a quote opened on this line is never closed, so the rest of the file cannot be read"_s};
        // Unlike a quote left open, this leaves the end of the row clear, so reading goes on with
        // the next line.
        QTest::newRow("text after a closing quote")
            << QByteArray("name,id,answer\nAnn,C7-12,\"0\"1\nBob,C7-12,2\n")
            << QStringList{u"3|Bob|C7-12|2"_s, u"2: there is text after a closing quote"_s};
        QTest::newRow("no answer column") << QByteArray("name,id,reply\nAnn,C7-12,0\n")
                                          << QStringList{u"1: the header names no column answer: the columns name, "
                                                         u"id and answer are needed"_s};
        QTest::newRow("not UTF-8") << QByteArray("name,id,answer\nAnn,C7-12,\xFF\n")
                                   << QStringList{u"0: it is not UTF-8 text"_s};
        QTest::newRow("empty") << QByteArray()
                               << QStringList{u"0: it holds no header naming the columns name, id and answer"_s};
        // A repeated header is recognised and passed over, even with a byte order mark before it,
        // instead of being read as a student called "name". Line counting runs on across the join:
        // Ann is on 2, the second header on 3, Bob on 4.
        QTest::newRow("files joined end to end: the header again, a mark mid-file")
            << QByteArray("\xEF\xBB\xBFname,id,answer,time\r\nAnn,C7-12,0,t1\r\n\xEF\xBB\xBFname,id,answer,time\r\nBob,"
                          "C7-12,1,t2\r\n")
            << QStringList{u"2|Ann|C7-12|0"_s, u"4|Bob|C7-12|1"_s};
        QTest::newRow("lone CR line ends") << QByteArray("name,id,answer\rAnn,C7-12,\"0\r1\"\rBob,C7-12,2\r")
                                           << QStringList{u"2|Ann|C7-12|0\r1"_s, u"4|Bob|C7-12|2"_s};
        // Read with commas this header would be one long column, and the message would complain of
        // a missing name. Semicolons are told apart so that the teacher learns what to change.
        QTest::newRow("semicolons") << QByteArray("name;id;answer\nAnn;C7-12;0\n")
                                    << QStringList{u"1: its columns are separated by semicolons: save it as CSV with "
                                                   u"commas, with the columns name, id and answer"_s};
    }
    void csvIsRead()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QStringList, read);
        QCOMPARE(RowsOf(csv), read);
    }

    // Every answer marked as Mark marks it, first tries only, what cannot
    // be marked named by its line, and the counts a teacher reads.
    void aClassIsMarked()
    {
        const QString a = u"C10E-0-V2"_s, b = u"C10E-5-V2"_s;
        const Exercise ea = MakeExercise(ReadExerciseId(a).value());
        const QString right = Answer(a), rightB = Answer(b);
        // The same code begun three places further on: "abcdef" would become "defabc". It is wrong
        // as typed but right as a ring, which is the mistake expected below as other_start.
        const QString otherStart = right.mid(3) + right.left(3);
        QByteArray csv = "name,id,answer\n";
        const QList<QStringList> rows{{u"Ann"_s, a, right},
                                      {u"Ann"_s, b, u"abc"_s},
                                      {u"Ann"_s, b, rightB}, // a later try: not counted
                                      {u"Bob"_s, a.toLower(), otherStart},
                                      {u"Bob"_s, b, rightB.left(3)},
                                      {u"Bob"_s, u"Q7-1"_s, u"0"_s},
                                      {u"Cid"_s, a, otherStart.mid(2) + otherStart.left(2)}};
        // The cells are joined without quoting, so none of them may hold a comma or a quote.
        for (const QStringList& row : rows)
            csv += row.join(u',').toUtf8() + '\n';
        AnswerRows read;
        ReadAnswerRows(csv, u"class.csv"_s, read);
        const ClassMarks marks = MarkClass(read);

        QCOMPARE(marks.students.size(), std::size_t(3));
        QCOMPARE(marks.Marked(), 5);
        QCOMPARE(marks.skipped.size(), std::size_t(1));
        QCOMPARE(marks.skipped.front().line, 7);
        QVERIFY(marks.skipped.front().why.contains(u"Q7-1"_s));
        // Marks each kept answer again on its own and compares. An answer that cannot be read has
        // no verdict: it counts as wrong, the reader's reason serves as its explanation, and its
        // mistake is kUnreadable.
        for (const StudentMarks& s : marks.students)
            for (const MarkedAnswer& m : s.answers) {
                const Exercise e = MakeExercise(ReadExerciseId(m.id).value());
                const Result<Verdict> v = Mark(e, m.row.answer);
                QCOMPARE(m.verdict.explanation, v.ok() ? v.value().explanation : v.why());
                QCOMPARE(m.verdict.correct, v.ok() && v.value().correct);
                QCOMPARE(m.mistake, v.ok() ? MistakeKey(v.value().mistake) : kUnreadable);
            }
        // Ann has one right answer, not two: "abc" was her first try at the second exercise, so
        // the right answer she gave afterwards changes nothing.
        QCOMPARE(marks.students[0].Right(), 1);
        QCOMPARE(marks.students[0].answers[1].mistake, kUnreadable);
        QCOMPARE(marks.students[0].answers[1].verdict.explanation, ReadAnswer(u"abc"_s, ea.kind).why());
        QCOMPARE(marks.students[1].answers[0].mistake, u"other_start"_s);
        QCOMPARE(marks.exercises.size(), std::size_t(2));
        QCOMPARE(marks.exercises[0].id, a);
        // Three marked under one id shows that Bob's lower-case id was counted with the others and
        // did not open an exercise of its own.
        QCOMPARE(marks.exercises[0].marked, 3);
        QCOMPARE(marks.exercises[0].right, 1);
        QCOMPARE(marks.exercises[0].commonMistake, u"other_start"_s);
        // Two answers count here, Ann's unreadable one and Bob's cut short to three characters,
        // and neither is right.
        QCOMPARE(marks.exercises[1].right, 0);
        // Copied into a map for looking counts up by key. The four wrong answers are split as 2 +
        // 1 + 1.
        std::map<QString, int> counted(marks.mistakes.begin(), marks.mistakes.end());
        QCOMPARE(counted[u"other_start"_s], 2);
        QCOMPARE(counted[kUnreadable], 1);
        QCOMPARE(counted[u"too_short"_s], 1);
        // The list has an entry for each kind of mistake, those nobody made included, with a count
        // of zero. Looking up a missing key above would give 0 and fail there, so the lookups
        // cannot fill a gap unnoticed.
        QCOMPARE(int(counted.size()), int(MistakeKinds().size()));
    }

    // What counts as the first try: the earliest by the time the page saves,
    // whatever order the files come in; nothing typed is no try; a name
    // written in composed or decomposed letters is one student.
    void theFirstTryIsTheEarliest()
    {
        const QString id = u"C10E-0-V2"_s, right = Answer(id);
        const QByteArray second =
            "name,id,answer,time\nZo\xC3\xAB,C10E-0-V2," + right.toUtf8() + ",2026-12-18T09:05:00.000Z\n";
        // The try at 09:00 holds just a space and is passed over, so "0" at 09:01 is the first
        // real one, ahead of the right answer at 09:05 in the other file.
        const QByteArray first = "name,id,answer,time\nZoe\xCC\x88,C10E-0-V2, ,2026-12-18T09:00:00.000Z\n"
                                 "Zoe\xCC\x88,C10E-0-V2,0,2026-12-18T09:01:00.000Z\n";
        AnswerRows rows;
        // The file with the later try is read first, so going by reading order would pick the
        // right answer and fail below. Both calls add to the same rows, which is how several files
        // become one class.
        ReadAnswerRows(second, u"answers-Zoe (1).csv"_s, rows);
        ReadAnswerRows(first, u"answers-Zoe.csv"_s, rows);
        const ClassMarks marks = MarkClass(rows);
        QCOMPARE(marks.students.size(), std::size_t(1));
        QCOMPARE(marks.Marked(), 1);
        QCOMPARE(marks.students[0].answers[0].row.answer, u"0"_s);
        QVERIFY(!marks.students[0].answers[0].verdict.correct);
    }

    // The report's CSV is itself a class's answers: read back and marked
    // again, it gives the same verdicts. A cell a spreadsheet would run as
    // a formula is written as text, and read back as it was typed.
    void theCsvReportReadsBack()
    {
        const QString id = u"C10E-0-V2"_s;
        // The first name has quotes in a cell that does not begin with one, so they are ordinary
        // text. Between them the rows try a leading =, + and -, the last in an answer, and a name
        // that needs quoting for its comma.
        const QByteArray csv = "name,id,answer\n=HYPERLINK(\"x\"),C10E-0-V2,1\n\"Lee, Ann\",C10E-0-V2,"
                               + Answer(id).toUtf8() + "\n+Bob,C10E-0-V2,-1\n";
        AnswerRows read;
        ReadAnswerRows(csv, u"a.csv"_s, read);
        const ClassMarks marks = MarkClass(read);
        const QByteArray report = ClassReportCsv(marks);
        // The beginning is pinned because the reader finds columns by these names: name, id and
        // answer have to be among them for the report to be read as answers.
        QVERIFY(report.startsWith("\xEF\xBB\xBFname,right,marked,id,answer,correct,kind_of_mistake,explanation"));
        AnswerRows again;
        ReadAnswerRows(report, u"report.csv"_s, again);
        QCOMPARE(again.unread.size(), std::size_t(0));
        QCOMPARE(again.rows.size(), std::size_t(3));
        // A leading apostrophe makes a spreadsheet take the cell as text. The comparisons that
        // follow have no apostrophe, so the reader has to take off what the report put on.
        QVERIFY(report.contains("'=HYPERLINK") && report.contains("'+Bob") && report.contains(",'-1,"));
        QCOMPARE(again.rows[0].name, u"=HYPERLINK(\"x\")"_s);
        QCOMPARE(again.rows[1].name, u"Lee, Ann"_s);
        QCOMPARE(again.rows[2].name, u"+Bob"_s);
        QCOMPARE(again.rows[2].answer, u"-1"_s);
        const ClassMarks remarked = MarkClass(again);
        // Students are matched by position, which holds because both the report and the reading of
        // it keep the class's order.
        for (std::size_t s = 0; s < 3; ++s)
            QCOMPARE(remarked.students[s].answers[0].verdict.explanation,
                     marks.students[s].answers[0].verdict.explanation);
    }

    // One file with nothing outside it, whatever the names hold.
    void theHtmlReportStandsAlone()
    {
        const QByteArray csv = "name,id,answer\n<img src=x onerror=alert(1)>,C10E-0-V2,0\nAnn,C10E-0-V2,"
                               + Answer(u"C10E-0-V2"_s).toUtf8() + "\n";
        AnswerRows read;
        ReadAnswerRows(csv, u"a.csv"_s, read);
        const QString html = ClassReportHtml(MarkClass(read));
        QVERIFY(html.contains(u"Content-Security-Policy\" content=\"default-src 'none'"_s));
        // Both halves are needed: this one shows that the name did not become a tag, the next that
        // it was escaped and not simply dropped.
        QVERIFY(!html.contains(u"<img"_s));
        QVERIFY(html.contains(u"&lt;img src=x onerror=alert(1)&gt;"_s));
        // The pattern for src includes the opening quote because the escaped name still contains
        // "src=x" as plain text; without the quote this would fail on the name itself.
        for (const QString& outside : {u"http:"_s, u"https:"_s, u"src=\""_s, u"href="_s, u"@import"_s})
            QVERIFY2(!html.contains(outside), qPrintable(outside));
        QCOMPARE(html.count(u"<svg class=\"chart\""_s), 2);
        // Counted from MistakeKinds() so that adding a kind of mistake does not break the test.
        QCOMPARE(html.count(u"<rect class=\"bar\""_s), int(MistakeKinds().size()) + 2);
        QCOMPARE(html.count(u"<table class=\"sortable\""_s), 3);
    }

    // What `lunaqir mark` ends with: 0 all marked (wrong answers too), 1
    // some rows passed over, 2 nothing marked or bad usage.
    void markExitStatus_data()
    {
        QTest::addColumn<QStringList>("files"); // each a file's lines; "" for a file not there
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("said"); // on standard error; empty for nothing
        // It has no line break at the end, so in the rows that put it last the file ends without
        // one and must still be read in full.
        const QString right = u"Ann,C10E-0-V2,"_s + Answer(u"C10E-0-V2"_s);
        QTest::newRow("right and wrong") << QStringList{u"name,id,answer\n"_s + right + u"\nBob,C10E-0-V2,0\n"_s}
                                         << QStringList() << 0 << QString();
        QTest::newRow("one row passed over")
            << QStringList{u"name,id,answer\n"_s + right + u"\nBob,Z1,0\n"_s} << QStringList() << 1
            << u"lunaqir: a.csv:3: \"Z1\" is not an exercise id"_s;
        // The empty string stands for b.csv, which is named on the command line but not created.
        // The answers in a.csv are still marked, hence 1 and not 2.
        QTest::newRow("one file of two cannot be read")
            << QStringList{u"name,id,answer\n"_s + right, QString()} << QStringList() << 1
            << u"lunaqir: b.csv: it cannot be read: No such file or directory"_s;
        QTest::newRow("nothing to mark") << QStringList{u"name,id,answer\n"_s} << QStringList() << 2
                                         << u"lunaqir: no answer could be marked"_s;
        QTest::newRow("no header") << QStringList{u"Ann,C10E-0-V2,0\n"_s} << QStringList() << 2
                                   << u"lunaqir: a.csv:1: the header names no column name"_s;
        QTest::newRow("a folder") << QStringList{u"DIR"_s} << QStringList() << 2
                                  << u"lunaqir: a.csv: it cannot be read: it is a folder"_s;
        QTest::newRow("no file") << QStringList() << QStringList() << 2 << u"a file of answers is needed"_s;
        QTest::newRow("a report of another kind")
            << QStringList{u"name,id,answer\n"_s + right} << QStringList{u"-o"_s, u"r.txt"_s} << 2
            << u"-o names a report ending in .html or .csv"_s;
        // The same file under another spelling: comparing the two names as text would miss it and
        // the report would replace the class's answers.
        QTest::newRow("the report over the answers")
            << QStringList{u"name,id,answer\n"_s + right} << QStringList{u"-o"_s, u"./a.csv"_s} << 2
            << u"would be written over a.csv"_s;
    }
    void markExitStatus()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, options);
        QFETCH(int, status);
        QFETCH(QString, said);
        QTemporaryDir dir;
        QStringList arguments{u"mark"_s, u"--lang"_s, u"en"_s};
        for (qsizetype i = 0; i < files.size(); ++i) {
            // Files are named by their place in the list: the first is a.csv, the second b.csv, as
            // the expected messages have them.
            const QString name = QString(QChar(char16_t(u'a' + i))) + u".csv"_s;
            if (files[i] == u"DIR")
                QVERIFY(QDir(dir.path()).mkdir(name));
            else if (!files[i].isEmpty())
                Write(dir.filePath(name), files[i].toUtf8());
            // The name is passed on even where no file was made, so the command meets the missing
            // file itself.
            arguments += name;
        }
        const QByteArray before = Read(dir.filePath(u"a.csv"_s));
        const Run run = Lunaqir(arguments + options, {}, dir.path());
        QCOMPARE(run.status, status);
        // With nothing expected, standard error must be empty, so a stray warning on a good run
        // fails the test.
        if (said.isEmpty())
            QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        else
            QVERIFY2(run.err.contains(said), qPrintable(run.err));
        // Whatever the outcome, the answers are as they were, and the refused r.txt was not
        // created.
        QCOMPARE(Read(dir.filePath(u"a.csv"_s)), before);
        QVERIFY(!QFile::exists(dir.filePath(u"r.txt"_s)));
    }

    // The command's verdicts are check's, in either language, and its
    // report is written where asked.
    void markAgreesWithCheck_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << u"en"_s;
        QTest::newRow("zh_TW") << u"zh_TW"_s;
    }
    void markAgreesWithCheck()
    {
        QFETCH(QString, language);
        QTemporaryDir dir;
        const QString id = u"C10ME-3-V2"_s, right = Answer(id);
        // The right code, the same begun two places on, two short answers and one with a digit too
        // many, so that right, wrong and possibly refused answers all pass through both commands.
        const QStringList answers{right, right.mid(2) + right.left(2), u"0"_s, u"9"_s, right + u"0"_s};
        QByteArray csv = "id,answer,name\n";
        for (qsizetype i = 0; i < answers.size(); ++i)
            csv += id.toUtf8() + ',' + answers[i].toUtf8() + ",Student " + QByteArray::number(i) + '\n';
        Write(dir.filePath(u"a.csv"_s), csv);
        const Run run =
            Lunaqir({u"mark"_s, u"--lang"_s, language, u"a.csv"_s, u"--json"_s, u"-o"_s, u"r.html"_s}, {}, dir.path());
        // Wrong answers do not raise the status: all five rows could be marked.
        QCOMPARE(run.status, 0);
        const QJsonObject marks = QJsonDocument::fromJson(run.out.toUtf8()).object();
        const QJsonArray students = marks[u"students"_s].toArray();
        QCOMPARE(students.size(), answers.size());
        for (qsizetype i = 0; i < answers.size(); ++i) {
            const QJsonObject answer = students[i].toObject()[u"answers"_s].toArray()[0].toObject();
            const Run check = Lunaqir({u"check"_s, u"--lang"_s, language, id, answers[i], u"--json"_s});
            if (check.status == 2) { // not a code: check refuses it, mark counts it wrong
                QCOMPARE(answer[u"kind_of_mistake"_s].toString(), kUnreadable);
                // The command's error begins with the program's name and ": ". section() cuts at
                // the first of these and keeps any later ones in the sentence; the line break is
                // added because the JSON text has none.
                QCOMPARE(answer[u"explanation"_s].toString() + u'\n', check.err.section(u": "_s, 1));
                continue;
            }
            const QJsonObject verdict = QJsonDocument::fromJson(check.out.toUtf8()).object();
            // Goes through the keys that check gives, so mark may add fields of its own but may
            // not differ in a shared one.
            for (const QString& key : verdict.keys())
                QCOMPARE(answer[key], verdict[key]);
        }
        const QString html = QString::fromUtf8(Read(dir.filePath(u"r.html"_s)));
        QVERIFY(html.contains(u"Student 4"_s));
        if (language == u"zh_TW")
            QVERIFY2(html.contains(u"<html lang=\"zh-Hant\""_s), qPrintable(html.left(200)));
    }

    // Five students: each on their own pages, in the list's order, with
    // their name and their exercises; one key for the class; a page each.
    void aSheetForEachStudent_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("nameLine");
        QTest::addColumn<QString>("seedWords");
        QTest::addColumn<QString>("exerciseWords");
        QTest::newRow("en") << u"en"_s << u"Name:"_s << u"Seed %1:"_s << u"Exercise %1"_s;
        QTest::newRow("zh_TW") << u"zh_TW"_s << u"姓名："_s << u"種子 %1："_s << u"練習 %1"_s;
    }
    void aSheetForEachStudent()
    {
        QFETCH(QString, language);
        QFETCH(QString, nameLine);
        QFETCH(QString, seedWords);
        QFETCH(QString, exerciseWords);
        QTemporaryDir dir;
        // The names are picked for their trouble: a space, Chinese characters, an accent, and a
        // slash that must stay in the PDF yet cannot stand in a file name.
        const QStringList names{u"Ann Lee"_s, u"王小明"_s, u"Bob"_s, u"Zoë"_s, u"Cid/x"_s};
        Write(dir.filePath(u"names.txt"_s), "\xEF\xBB\xBF" + names.join(u"\n\n"_s).toUtf8() + '\n');
        const Run run = Lunaqir({u"worksheet"_s, u"--lang"_s, language, u"--class"_s, u"names.txt"_s, u"--seed"_s,
                                 u"7"_s, u"--count"_s, u"6"_s, u"-o"_s, u"sheets.pdf"_s, u"--answers"_s, u"key.pdf"_s,
                                 u"--html"_s, u"pages"_s},
                                {}, dir.path());
        QCOMPARE(run.status, 0);
        // The same seed and count as given to the command, so the library's own sheets are what
        // its PDFs are compared with.
        SheetRequest request;
        request.seed = 7;
        request.count = 6; // two pages each: the second has no name line
        const std::vector<NamedSheet> sheets = ClassSheets(request, names).value();
        for (const QString& part : {u"sheets.pdf"_s, u"key.pdf"_s}) {
            const QString pdf = dir.filePath(part);
            const int pages = PdfPages(pdf);
            // More pages than students means that some sheet runs on to another page, so the
            // branch for pages without a name line is really used.
            QVERIFY(pages > int(names.size()));
            // Each student's first page: their name, their seed, and no one else's.
            std::size_t student = 0;
            for (int page = 1; page <= pages; ++page) {
                const QString text = Program(u"pdftotext"_s, {u"-f"_s, QString::number(page), u"-l"_s,
                                                              QString::number(page), pdf, u"-"_s})
                                         .out;
                // Every page names its student at the foot, a loose one too.
                QVERIFY2(student > 0 || text.contains(nameLine), qPrintable(text));
                // A page without a name line continues the sheet begun last. student counts the
                // sheets begun so far, so that one is at student - 1; the check above makes sure
                // there is one.
                if (!text.contains(nameLine)) {
                    QVERIFY2(text.contains(sheets[student - 1].name), qPrintable(text));
                    continue;
                }
                // Checked before indexing: a name line too many would otherwise read past the end
                // of the sheets.
                QVERIFY(student < sheets.size());
                const NamedSheet& s = sheets[student++];
                QVERIFY2(text.contains(s.name), qPrintable(text));
                QVERIFY2(text.contains(seedWords.arg(s.request.seed)), qPrintable(text));
                QVERIFY(text.contains(exerciseWords.arg(s.exercises.front().id)));
                // Spaces and line breaks are taken out on both sides, since the text drawn from a
                // PDF may break a long answer over several lines.
                if (part == u"key.pdf")
                    QVERIFY(NoSpace(text).contains(NoSpace(ExerciseAnswer(s.exercises.front()))));
            }
            // Catches a PDF that stops early: the loop alone would pass with the last students
            // missing.
            QCOMPARE(student, sheets.size());
        }
        // The number in front keeps the files in the list's order when sorted by name, and would
        // keep apart two names that become the same safe name.
        QCOMPARE(Listed(dir.filePath(u"pages"_s)),
                 (QStringList{u"01-Ann_Lee.html"_s, u"02-王小明.html"_s, u"03-Bob.html"_s, u"04-Zoë.html"_s,
                              u"05-Cid_x.html"_s}));
        const QString page = QString::fromUtf8(Read(dir.filePath(u"pages/02-王小明.html"_s)));
        for (const Exercise& e : sheets[1].exercises)
            QVERIFY(page.contains(e.id));
        // One exercise of Ann's is enough to show that her sheet is not on this page.
        QVERIFY(!page.contains(sheets[0].exercises.front().id));
    }

    // One sentence, status 2, and nothing written: not a sheet, a key or a folder.
    void aClassListRefused_data()
    {
        QTest::addColumn<QByteArray>("names"); // "NONE": no file
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("said");
        QTest::newRow("no file") << QByteArray("NONE") << QStringList() << u"cannot be read"_s;
        QTest::newRow("empty") << QByteArray() << QStringList() << u"holds no name"_s;
        QTest::newRow("twice") << QByteArray("Ann\nAnn\n") << QStringList() << u"is on lines 1 and 2"_s;
        QByteArray many;
        for (int i = 0; i < 501; ++i)
            many += QByteArray::number(i) + '\n';
        QTest::newRow("501 names") << many << QStringList() << u"over 500"_s;
        // The folder for the pages is given the list's own name, so writing there would cost the
        // teacher the list.
        QTest::newRow("pages over the names") << QByteArray("Ann\n") << QStringList{u"--html"_s, u"names.txt"_s}
                                              << u"would be written over the list of names"_s;
        // With a class, --html means a folder with a page for each student, so an existing file of
        // that name is refused and not replaced.
        QTest::newRow("pages into a file that is there")
            << QByteArray("Ann\n") << QStringList{u"--html"_s, u"page.html"_s} << u"names a folder"_s;
        // The list itself is good here; it is the making of a sheet that fails, and the message
        // says whose.
        QTest::newRow("too long for the range")
            << QByteArray("Ann\n") << QStringList{u"--length"_s, u"900-999"_s} << u"Ann's sheet"_s;
    }
    void aClassListRefused()
    {
        QFETCH(QByteArray, names);
        QFETCH(QStringList, options);
        QFETCH(QString, said);
        QTemporaryDir dir;
        if (names != "NONE")
            Write(dir.filePath(u"names.txt"_s), names);
        Write(dir.filePath(u"earlier.pdf"_s), "an earlier sheet");
        Write(dir.filePath(u"page.html"_s), "an earlier page");
        const QStringList before = Listed(dir.path());
        // The sheet is aimed at a file that already exists and the key at one that does not, so a
        // refusal that came too late would show either way: as changed contents or as a new name
        // in the listing.
        const Run run = Lunaqir(QStringList{u"worksheet"_s, u"--lang"_s, u"en"_s, u"--class"_s, u"names.txt"_s, u"-o"_s,
                                            u"earlier.pdf"_s, u"--answers"_s, u"key.pdf"_s}
                                    + options,
                                {}, dir.path());
        QCOMPARE(run.status, 2);
        // Up to three line breaks are allowed, which leaves room for a little help after the
        // reason but not for a full usage text.
        QVERIFY2(run.err.startsWith(u"lunaqir: "_s) && run.err.count(u'\n') <= 3 && run.err.contains(said),
                 qPrintable(run.err));
        QCOMPARE(Listed(dir.path()), before);
        QCOMPARE(Read(dir.filePath(u"earlier.pdf"_s)), QByteArray("an earlier sheet"));
    }

    // --html alone: the page, and no PDF.
    void thePageAlone()
    {
        QTemporaryDir dir;
        const Run run = Lunaqir(
            {u"worksheet"_s, u"--lang"_s, u"en"_s, u"--seed"_s, u"3"_s, u"--count"_s, u"2"_s, u"--html"_s, u"p.html"_s},
            {}, dir.path());
        QCOMPARE(run.status, 0);
        // The listing must be exactly this one name, so a PDF written under a default name would
        // be caught.
        QCOMPARE(Listed(dir.path()), QStringList{u"p.html"_s});
        QVERIFY(Read(dir.filePath(u"p.html"_s)).contains("<svg"));
        // A key without a sheet PDF to go with it is refused, even though a page is asked for.
        QCOMPARE(Lunaqir({u"worksheet"_s, u"--lang"_s, u"en"_s, u"--html"_s, u"p.html"_s, u"--answers"_s, u"k.pdf"_s},
                         {}, dir.path())
                     .status,
                 2);
    }

    // A full disk (a file size limit, which binds root too): status 2, the
    // reason told, every earlier file byte for byte, nothing half-written.
    void aFullDiskKeepsEarlierFiles_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("earlier"); // files there before, each kept
        QTest::newRow("a sheet") << QStringList{u"worksheet"_s, u"--seed"_s, u"1"_s, u"-o"_s, u"sheet.pdf"_s}
                                 << QStringList{u"sheet.pdf"_s};
        QTest::newRow("a sheet and its key")
            << QStringList{u"worksheet"_s, u"--seed"_s, u"1"_s, u"-o"_s, u"sheet.pdf"_s, u"--answers"_s, u"key.pdf"_s}
            << QStringList{u"sheet.pdf"_s, u"key.pdf"_s};
        // The pages folder is not there beforehand, so after the failure it must be gone again,
        // along with anything already put in it.
        QTest::newRow("a class's sheets, key and pages")
            << QStringList{u"worksheet"_s, u"--class"_s, u"names.txt"_s, u"-o"_s,   u"sheet.pdf"_s,
                           u"--answers"_s, u"key.pdf"_s, u"--html"_s,    u"pages"_s}
            << QStringList{u"sheet.pdf"_s, u"key.pdf"_s};
        QTest::newRow("a class report") << QStringList{u"mark"_s, u"answers.csv"_s, u"-o"_s, u"report.html"_s}
                                        << QStringList{u"report.html"_s};
        QTest::newRow("a class report as CSV")
            << QStringList{u"mark"_s, u"answers.csv"_s, u"-o"_s, u"report.csv"_s} << QStringList{u"report.csv"_s};
    }
    void aFullDiskKeepsEarlierFiles()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, earlier);
        QTemporaryDir dir;
        Write(dir.filePath(u"names.txt"_s), "Ann\nBob\n");
        QByteArray csv = "name,id,answer\n";
        // Forty students make the report longer than the 2000 bytes allowed below, in its CSV form
        // too; with a short list the write would succeed and nothing would be tested.
        for (int i = 0; i < 40; ++i)
            csv += "Student " + QByteArray::number(i) + ",C10E-0-V2,0\n";
        Write(dir.filePath(u"answers.csv"_s), csv);
        for (const QString& name : earlier)
            Write(dir.filePath(name), "an earlier file");
        const QStringList before = Listed(dir.path());
        const Run run = Lunaqir(
            arguments + QStringList{u"--lang"_s, u"en"_s},
            [] {
                // Writing past the limit sends SIGXFSZ, which by default ends the process.
                // Ignored, it leaves the write to fail with an error, as on a full disk, and the
                // command can report it. An ignored signal and a resource limit both carry over
                // into a program started by exec.
                std::signal(SIGXFSZ, SIG_IGN);
                // The soft and the hard limit, in bytes for each single file and not for the
                // folder as a whole.
                const rlimit limit{2000, 2000};
                setrlimit(RLIMIT_FSIZE, &limit);
            },
            dir.path());
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(u"cannot be written"_s), qPrintable(run.err));
        // The same listing as before means no temporary file, no folder of pages and no half of a
        // pair, such as a key without its sheet.
        QCOMPARE(Listed(dir.path()), before);
        for (const QString& name : earlier)
            QCOMPARE(Read(dir.filePath(name)), QByteArray("an earlier file"));
    }
};

// Supplies main(), which runs the slots. The .moc file is included after the class because
// Q_OBJECT stands in a source file here, and without its generated code the test would not link.
QTEST_MAIN(ClassroomTest)
#include "test_classroom.moc"
