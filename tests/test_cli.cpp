// `lunaqir trace` and the rest of the command line: the report and the exit
// statuses, in-process, and the real program run with no display at all.
#include "trace/boundary_tracer.h"
#include "cli/exercise_command.h"
#include "cli/exit_status.h"
#include "cli/start.h"
#include "cli/trace_command.h"
#include "cli/window_command.h"
#include "exercise/grid.h"
#include "exercise/marking.h"
#include "picture/picture.h"
#include "platform/sanitizer.h"
#include "tests/pictures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

using namespace lunaqir;
using namespace Qt::StringLiterals;
using namespace lunaqir::test;

namespace {

// What one run of a command leaves behind, in the same form whether it ran inside this process or
// as the real program, so the tests check both alike.
struct Run {
    // Stays at -1 when the program crashed, never started or did not finish in time. The statuses
    // the tests expect are 0, 1 and 2, so such a run cannot pass for one of them.
    int status = -1;
    QString out, err;
};

// Calls RunTrace with the program name and the mode put before the arguments, as they stand on a
// real command line. It checks nothing itself: QCOMPARE and QVERIFY only return from the function
// they stand in, so a check in here would not end the calling test.
Run Trace(const QStringList& rest)
{
    Run run;
    // Both streams write straight into the strings of run and hold pointers to them, so run is
    // declared first and outlives them.
    QTextStream out(&run.out), err(&run.err);
    run.status = RunTrace(QStringList{QStringLiteral("lunaqir"), QStringLiteral("trace")} + rest, out, err);
    // Flushed before run is handed back, so the caller has the whole text without relying on the
    // streams' destructors, which run only after the return value has been made.
    out.flush();
    err.flush();
    return run;
}

// `lunaqir exercise|check|draw …` in-process; `input` is standard input.
Run Practise(const QString& mode, const QStringList& rest, const QString& input = {})
{
    Run run;
    // QTextStream reads through a pointer to a string it may change, and input is a const
    // reference, so it gets a copy of its own.
    QString inText = input;
    QTextStream in(&inText), out(&run.out), err(&run.err);
    const QStringList arguments = QStringList{QStringLiteral("lunaqir"), mode} + rest;
    // Only RunCheck takes the input stream. Any mode other than check and draw lands in
    // RunExercise, so a misspelt mode in a test runs the wrong command instead of failing here.
    run.status = mode == u"check"  ? RunCheck(arguments, in, out, err)
                 : mode == u"draw" ? RunDraw(arguments, out, err)
                                   : RunExercise(arguments, out, err);
    out.flush();
    err.flush();
    return run;
}

// argv as main() has it, the program first.
struct Argv {
    // Keeps the UTF-8 bytes of the arguments and a table of pointers into them. The pointers are
    // good only while this object lives and bytes is left alone, so a test keeps it in a named
    // variable for as long as argv() is in use.
    explicit Argv(const QStringList& arguments)
    {
        bytes.push_back("lunaqir");
        for (const QString& a : arguments)
            bytes.push_back(a.toUtf8());
        // By reference on purpose: data() on a copy would give a pointer into that copy's own
        // buffer, gone at the end of the round.
        for (QByteArray& b : bytes)
            pointers.push_back(b.data());
    }
    // Counts the program name too, so an empty argument list gives 1, as main() would have it.
    int argc() const { return int(pointers.size()); }
    char** argv() { return pointers.data(); }

    std::vector<QByteArray> bytes;
    std::vector<char*> pointers;
};

// The real program with no display of any kind, in English unless told.
Run Program(const QStringList& arguments, const QString& language = QStringLiteral("en"))
{
    // If the wait below gives up, this object's destructor kills the child, so a hanging program
    // does not outlast its test.
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without these the child can reach neither an X nor a Wayland display, nor be told to use
    // another platform plugin. A test run on a desktop thus sees what a machine without a screen
    // sees.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
        env.remove(QString::fromLatin1(name));
    // Set for each run, so the sentences the tests compare do not depend on the language of the
    // machine they run on.
    env.insert(QStringLiteral("LANGUAGE"), language);
    process.setProcessEnvironment(env);
    // LUNAQIR_PROGRAM has to expand to a plain string literal, since QStringLiteral puts its
    // prefix in front of it at compile time.
    process.start(QStringLiteral(LUNAQIR_PROGRAM), arguments);
    Run run;
    // False after a minute, and also when the program could not be started. The caller then gets
    // status -1 and two empty strings.
    if (!process.waitForFinished(60000))
        return run;
    // exitCode() means something only after a normal exit. A crash is turned into -1, so it is
    // never mistaken for success.
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace

// The checks of the command line. QTest runs each private slot as a test; where a slot of the same
// name ending in _data exists, it fills a table first and the test runs once for each row,
// fetching the columns by name. A failed check ends that row only, and the rows after it still
// run.
class CliTest : public QObject {
    Q_OBJECT
private:
    // One directory for the whole run, removed with the object. Tests and rows reuse names such as
    // ring.png and dot.png for different contents, so each writes the pictures it needs before it
    // reads them and relies on nothing left by another.
    QTemporaryDir dir_;
    QString File(const QString& name, const QByteArray& bytes) { return WriteFile(QDir(dir_.path()), name, bytes); }

private slots:
    void tracesWhatTheWindowWould_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QPoint>("from");
        // The codes known by hand. An empty string means that none are given, and the row is then
        // held only against what the tracer itself returns.
        QTest::addColumn<QString>("codes");
        // The rectangle's outline, from the middle of its top row: left, down, right, up, left.
        QTest::newRow("rectangle") << Block(6, 3) << QPoint(4, 0) << "44660000022444";
        // The two ring rows use the same picture with different search points: (5, 0) lies above
        // the ring and finds its outside, (5, 4) lies in the hole and finds the edge below it.
        QTest::newRow("ring, outside") << Ring() << QPoint(5, 0) << QString();
        QTest::newRow("ring, the hole") << Ring() << QPoint(5, 4) << QString();
        QTest::newRow("thick diagonal") << ThickDiagonal() << QPoint(5, 0) << QString();
        // Eight codes round a box of 3 by 3: one left, two down, two right, two up, one left. The
        // walk therefore starts at the middle of the top side.
        QTest::newRow("colours and alpha") << ThresholdStrip() << QPoint(1, 0) << "46600224";
    }
    void tracesWhatTheWindowWould()
    {
        QFETCH(QImage, picture);
        QFETCH(QPoint, from);
        QFETCH(QString, codes);
        const QString path = File(QStringLiteral("shape.png"), Encoded(picture, "png"));
        // The picture goes through a PNG file and the command's own argument reading, so this
        // covers the whole way from the command line to the JSON.
        const Run run = Trace({path, QString::number(from.x()), QString::number(from.y()), QStringLiteral("--json")});
        QCOMPARE(run.status, kTraced);
        QVERIFY(run.err.isEmpty());
        const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8()).object();
        // The yardstick is the tracer called directly on the same picture made black and white.
        // The command may neither lose nor add anything on the way.
        const Outline expected = TraceAlone(Binarize(picture), from);
        QCOMPARE(json[u"codes"].toString(), Digits(expected.codes));
        if (!codes.isEmpty())
            QCOMPARE(json[u"codes"].toString(), codes);
        QCOMPARE(json[u"length"].toInt(), int(expected.codes.size()));
        QCOMPARE(json[u"start"].toArray(), (QJsonArray{expected.start.x(), expected.start.y()}));
        // "start" says that the walk came back to its first pixel. The other value in these tests
        // is "limit", for a walk cut off by --limit.
        QCOMPARE(json[u"ended"].toString(), QStringLiteral("start"));

        // The same trace once more without --json, because the text report is put together
        // separately and has to name the same start and the same number of codes.
        const Run text = Trace({path, QString::number(from.x()), QString::number(from.y())});
        QCOMPARE(text.status, kTraced);
        QVERIFY(
            text.out.contains(QStringLiteral("Start pixel: (%1, %2)").arg(expected.start.x()).arg(expected.start.y())));
        QVERIFY(text.out.contains(QStringLiteral("Codes: %1, back at the start pixel").arg(expected.codes.size())));
    }

    // Both rules get the same four limits, since the bound has to hold whichever rule decides that
    // an outline has closed.
    void limitBoundsTheCodes_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("ended");
        // Every pixel of a 1200 x 2 block is on its outline: 2400 codes.
        for (const QString& rule : {QString(), u"moore"_s}) {
            // Keeps the row names apart: the row for limit 5 is called "5" without a rule and "5,
            // moore" with one.
            const QByteArray under = rule.isEmpty() ? QByteArray() : ", " + rule.toLatin1();
            // Without --limit the bound is 1000, less than the 2400 codes this outline needs, so
            // the walk is cut.
            QTest::addRow("default%s", under.constData()) << rule << QString() << 1000 << "limit";
            QTest::addRow("5%s", under.constData()) << rule << "5" << 5 << "limit";
            // A limit of 0 means no bound, not an empty result. The full count is the rim of the
            // block, 2 × (1200 + 2) − 4 = 2400, with one code for each pixel on it.
            QTest::addRow("none%s", under.constData()) << rule << "0" << 2400 << "start";
            QTest::addRow("more than it needs%s", under.constData()) << rule << "100000" << 2400 << "start";
        }
    }
    void limitBoundsTheCodes()
    {
        QFETCH(QString, rule);
        QFETCH(QString, limit);
        QFETCH(int, length);
        QFETCH(QString, ended);
        const QString path = File(QStringLiteral("long.png"), Encoded(Block(1200, 2), "png"));
        QStringList args{path, QStringLiteral("600"), QStringLiteral("0")};
        // An empty column leaves the option out altogether. Passing it with an empty value would
        // test how a bad value is refused, not what the default is.
        if (!rule.isEmpty())
            args << QStringLiteral("--rule") << rule;
        if (!limit.isEmpty())
            args << QStringLiteral("--limit") << limit;
        const Run run = Trace(args + QStringList{QStringLiteral("--json")});
        QCOMPARE(run.status, kTraced);
        const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8()).object();
        QCOMPARE(json[u"length"].toInt(), length);
        QCOMPARE(json[u"codes"].toString().size(), length);
        QCOMPARE(json[u"ended"].toString(), ended);
        // Only the rows that hit the limit go on to the steps. The rows that close have nothing to
        // say about being stopped.
        if (ended != u"limit"_s)
            return;
        // The steps say why it stopped, after the last code stored.
        const Run steps = Trace(args + QStringList{QStringLiteral("--steps")});
        QCOMPARE(steps.status, kTraced);
        // Matches one whole line of the step report: a number, a pixel in brackets, the word
        // heading, and a single code digit at the end after an arrow. MultilineOption lets ^ and $
        // match at each line; without it they would match only at the ends of the whole text and
        // the count could not reach the number of steps.
        static const QRegularExpression stepLine(QStringLiteral("^ +\\d+  \\(\\d+, \\d+\\) heading [^\\n]*-> \\d$"),
                                                 QRegularExpression::MultilineOption);
        // One line for each code kept: 5 lines for a limit of 5, and 1000 for the default.
        QCOMPARE(int(steps.out.count(stepLine)), length);
        // The leading line break makes sure that the last step finished its own line before the
        // reason is given.
        QVERIFY2(steps.out.contains(QStringLiteral("\nEnded: stopped after %1 codes, the most it keeps").arg(length)),
                 qPrintable(steps.out.right(400)));
    }

    void statusesAndWhatIsSaid_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        // Part of the sentence expected on standard error. It is empty for the one row that
        // traces, which has to stay silent there.
        QTest::addColumn<QString>("said");
        QTest::newRow("no black below") << QStringList{u"ring.png"_s, u"0"_s, u"0"_s} << kNothingToTrace
                                        << "no black pixel at or below (0, 0); the picture is 11 × 11 pixels";
        // After -- a word such as -3 is a coordinate and no longer an option. The row "negative
        // without --" shows the other case, where the same kind of word is refused as an unknown
        // option.
        QTest::newRow("left of the picture") << QStringList{u"ring.png"_s, u"--"_s, u"-3"_s, u"2"_s} << kNothingToTrace
                                             << "no black pixel at or below (-3, 2)";
        QTest::newRow("right of the picture")
            << QStringList{u"ring.png"_s, u"40"_s, u"0"_s} << kNothingToTrace << "no black pixel at or below (40, 0)";
        // The search finds black at once, at (2, 2) itself, yet the walk cannot begin there. This
        // is a different refusal from finding no black at all, though both end with
        // kNothingToTrace.
        QTest::newRow("inside a solid area") << QStringList{u"ring.png"_s, u"2"_s, u"2"_s} << kNothingToTrace
                                             << "no heading from the start pixel (2, 2)";
        // The search goes down column 4 from row 0 and meets the diagonal at (4, 4). That pixel
        // touches others only at its corners, which gives the first-return rule no heading.
        QTest::newRow("thin diagonal") << QStringList{u"thin.png"_s, u"4"_s, u"0"_s} << kNothingToTrace
                                       << "no heading from the start pixel (4, 4)";
        QTest::newRow("1 x 1") << QStringList{u"dot.png"_s, u"0"_s, u"0"_s} << kNothingToTrace
                               << "no heading from the start pixel (0, 0)";
        // The largest int as Y. The search begins far below the picture and has to end there,
        // without counting past the range of int.
        QTest::newRow("far below") << QStringList{u"ring.png"_s, u"5"_s, u"2147483647"_s} << kNothingToTrace
                                   << "no black pixel at or below (5, 2147483647)";
        // A point above the picture is allowed: the search goes down from it, enters the ring's
        // column at row 0 and traces as it would from (5, 0).
        QTest::newRow("from above, negative")
            << QStringList{u"ring.png"_s, u"--"_s, u"5"_s, u"-7"_s} << kTraced << QString();
        QTest::newRow("missing file") << QStringList{u"nothing.png"_s, u"1"_s, u"1"_s} << kBadUsage
                                      << "there is no such file.";
        QTest::newRow("not a picture") << QStringList{u"notes.png"_s, u"1"_s, u"1"_s} << kBadUsage
                                       << "it is not a picture in a format";
        // The size can still be told because it stands in the header at the front of a PNG, while
        // the cut takes the last 20 bytes. It is 44 × 34 for a block of 40 × 30 because the block
        // has a border of 2 pixels on each side.
        QTest::newRow("truncated") << QStringList{u"cut.png"_s, u"1"_s, u"1"_s} << kBadUsage
                                   << "the PNG data is damaged or cut short (it says it is 44 × 34 pixels).";
        QTest::newRow("enormous") << QStringList{u"huge.png"_s, u"1"_s, u"1"_s} << kBadUsage
                                  << "it is 50000 × 50000 pixels";
        QTest::newRow("X not a number") << QStringList{u"ring.png"_s, u"five"_s, u"1"_s} << kBadUsage
                                        << "X and Y must be whole numbers, not \"five\"";
        QTest::newRow("Y not a number") << QStringList{u"ring.png"_s, u"5"_s, u"1.5"_s} << kBadUsage << "not \"1.5\"";
        // A whole number, but beyond the range of int, so it gets a sentence of its own naming the
        // range instead of being called no number.
        QTest::newRow("X too large") << QStringList{u"ring.png"_s, u"99999999999999"_s, u"1"_s} << kBadUsage
                                     << "X and Y must lie between -2147483648 and 2147483647, not 99999999999999";
        QTest::newRow("negative without --") << QStringList{u"ring.png"_s, u"5"_s, u"-3"_s} << kBadUsage
                                             << "Unknown option '3'. Write -- before a negative number";
        QTest::newRow("no point") << QStringList{u"ring.png"_s} << kBadUsage
                                  << "a picture and the search point's X and Y are needed";
        QTest::newRow("negative limit") << QStringList{u"ring.png"_s, u"5"_s, u"0"_s, u"--limit"_s, u"-1"_s}
                                        << kBadUsage << "--limit must be a whole number of codes, 0 or more";
        QTest::newRow("unknown option") << QStringList{u"ring.png"_s, u"5"_s, u"0"_s, u"--fast"_s} << kBadUsage
                                        << "Unknown option 'fast'.";
    }
    void statusesAndWhatIsSaid()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, said);
        const QByteArray png = Encoded(Block(40, 30), "png");
        const QHash<QString, QByteArray> files{
            {u"ring.png"_s, Encoded(Ring(), "png")},        {u"thin.png"_s, Encoded(ThinDiagonal(), "png")},
            {u"dot.png"_s, Encoded(Block(1, 1, 0), "png")}, {u"notes.png"_s, QByteArray("chain codes")},
            {u"cut.png"_s, png.left(png.size() - 20)},      {u"huge.png"_s, PngClaiming(50000, 50000)},
        };
        // Turns the short names of the table into full paths, by reference so that the arguments
        // themselves change. Names listed in files are written first. Any other name ending in
        // .png only gets its path, which is how nothing.png comes to be a missing file.
        for (QString& a : arguments)
            if (files.contains(a))
                a = File(a, files[a]);
            else if (a.endsWith(u".png"))
                a = dir_.filePath(a);
        const Run run = Trace(arguments);
        QCOMPARE(run.status, status);
        // A row that traces checks only the status and the silence; the report itself is covered
        // by tracesWhatTheWindowWould().
        if (status == kTraced) {
            QVERIFY(run.err.isEmpty());
            return;
        }
        QVERIFY(run.out.isEmpty());
        // In this process messages begin with the name of the test program. The real program, run
        // through Program(), begins them with lunaqir.
        QVERIFY2(run.err.startsWith(QStringLiteral("test_cli: ")), qPrintable(run.err));
        QVERIFY2(run.err.contains(said), qPrintable(run.err));
    }

    // --connectivity 4: the four-connected shape, codes 0-3, said so in the
    // JSON; what cannot be traced, and what cannot be asked, said in a sentence.
    void fourNeighbours_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        // Compared in every row that traces, so an empty string here means exactly no codes. In
        // tracesWhatTheWindowWould() an empty string means that the codes are not given.
        QTest::addColumn<QString>("codes");
        QTest::addColumn<QString>("said");
        const QStringList four{u"--connectivity"_s, u"4"_s};
        // With four neighbours 0 is right, 1 up, 2 left and 3 down. From (1, 0) the walk goes down
        // to the centre (1, 1), left and back, down and back, right and back, then up to the
        // start: 3, 20, 31, 02, 1. It passes the centre four times, so coming back to a pixel
        // other than the start does not end it.
        QTest::newRow("plus sign") << "plus" << QStringList{u"1"_s, u"0"_s} + four << kTraced << "32031021"
                                   << QString();
        QTest::newRow("option first") << "plus" << four + QStringList{u"1"_s, u"0"_s} << kTraced << "32031021"
                                      << QString();
        // Unlike the first-return rule, which finds no heading on a lone pixel, this one counts it
        // as traced, with no codes.
        QTest::newRow("a lone pixel") << "dot" << QStringList{u"0"_s, u"0"_s} + four << kTraced << "" << QString();
        // Two pixels meeting at a corner: the first is a shape of its own.
        QTest::newRow("thin diagonal") << "thin" << QStringList{u"4"_s, u"0"_s} + four << kTraced << "" << QString();
        QTest::newRow("inside a shape") << "ring" << QStringList{u"2"_s, u"2"_s} + four << kNothingToTrace << ""
                                        << "the search point (2, 2) is inside a shape";
        QTest::newRow("no black below") << "ring" << QStringList{u"0"_s, u"0"_s} + four << kNothingToTrace << ""
                                        << "no black pixel at or below (0, 0)";
        QTest::newRow("with --rule") << "ring" << QStringList{u"5"_s, u"0"_s, u"--rule"_s, u"moore"_s} + four
                                     << kBadUsage << ""
                                     << "four neighbours have their one rule, so give --rule or --connectivity 4";
        // first-return is the default rule anyway, but naming it is still refused: what counts is
        // that --rule was given, not its value.
        QTest::newRow("with --rule first-return")
            << "ring" << QStringList{u"5"_s, u"0"_s, u"--rule=first-return"_s} + four << kBadUsage << ""
            << "not both";
        QTest::newRow("neither 4 nor 8") << "ring" << QStringList{u"5"_s, u"0"_s, u"--connectivity"_s, u"6"_s}
                                         << kBadUsage << ""
                                         << "--connectivity is 4 or 8, not \"6\"";
    }
    void fourNeighbours()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, codes);
        QFETCH(QString, said);
        const QHash<QString, QImage> pictures{{u"plus"_s, PictureFromArt({".#.", "###", ".#."})},
                                              {u"dot"_s, Block(1, 1, 0)},
                                              {u"thin"_s, ThinDiagonal()},
                                              {u"ring"_s, Ring()}};
        const QString path = File(file + u".png"_s, Encoded(pictures[file], "png"));
        const Run run = Trace(QStringList{path} + arguments + QStringList{u"--json"_s});
        QCOMPARE(run.status, status);
        if (status != kTraced) {
            QVERIFY(run.out.isEmpty());
            QVERIFY2(run.err.contains(said), qPrintable(run.err));
            return;
        }
        QVERIFY(run.err.isEmpty());
        const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8()).object();
        QCOMPARE(json[u"codes"].toString(), codes);
        QCOMPARE(json[u"connectivity"].toInt(), 4);
        QCOMPARE(json[u"ended"].toString(), QStringLiteral("start"));
        // With four neighbours each step is one pixel long, with no diagonals, so the perimeter is
        // simply the number of codes: 8 for the plus sign.
        QCOMPARE(json[u"perimeter"].toDouble(), double(codes.size()));

        const Run text = Trace(QStringList{path} + arguments);
        QCOMPARE(text.status, kTraced);
        QVERIFY2(text.out.startsWith(u"Neighbours: four"_s), qPrintable(text.out));
        QVERIFY(text.out.contains(QStringLiteral("Codes: %1, back at the start pixel").arg(codes.size())));
    }

    // Without the option, or with 8, the output is what it always was.
    void eightIsTheDefault_data()
    {
        QTest::addColumn<QStringList>("extra");
        QTest::newRow("text") << QStringList();
        QTest::newRow("json") << QStringList{u"--json"_s};
        QTest::newRow("steps") << QStringList{u"--steps"_s};
        QTest::newRow("steps in json") << QStringList{u"--steps"_s, u"--json"_s};
        QTest::newRow("textbook rule") << QStringList{u"--rule"_s, u"moore"_s, u"--json"_s};
    }
    void eightIsTheDefault()
    {
        QFETCH(QStringList, extra);
        const QString path = File(QStringLiteral("ring.png"), Encoded(Ring(), "png"));
        const QStringList at{path, u"5"_s, u"0"_s};
        const Run plain = Trace(at + extra);
        // The option comes last, after whatever the row adds, so its place among the others is
        // covered as well.
        const Run eight = Trace(at + extra + QStringList{u"--connectivity=8"_s});
        QCOMPARE(plain.status, kTraced);
        QCOMPARE(eight.out, plain.out);
        QCOMPARE(eight.err, plain.err);
        // Equal outputs alone would also pass if both runs printed a new line about neighbours.
        // These two checks hold the default output to saying nothing of them.
        QVERIFY(!plain.out.contains(u"connectivity"_s));
        QVERIFY(!plain.out.contains(u"Neighbours"_s));
        // The whole text is pinned for one row. The ring's outside runs from (1, 1) to (9, 9), 8
        // steps to a side: 4 × 8 = 32 codes around 8 × 8 = 64 of area. Starting at the middle of
        // the top side gives 4 codes left, then 8 down, 8 right, 8 up and 4 left. The first
        // difference has a 2 at each of the four corners, and the shape number is its smallest
        // rotation.
        if (extra == QStringList{u"--json"_s})
            QCOMPARE(plain.out,
                     QStringLiteral("{\"area\":64,\"bounds\":[1,1,9,9],\"codes\":"
                                    "\"44446666666600000000222222224444\",\"ended\":\"start\",\"even\":32,"
                                    "\"first_difference\":\"00002000000020000000200000002000\",\"length\":32,"
                                    "\"odd\":0,\"perimeter\":32,\"shape_number\":"
                                    "\"00000002000000020000000200000002\",\"start\":[5,1]}\n"));
    }

    // The textbook eight rule closes a lone pixel with 0 codes.
    void textbookRuleOnALonePixel()
    {
        const QString path = File(QStringLiteral("dot.png"), Encoded(Block(1, 1, 1), "png"));
        // Searched from the row above and from the pixel itself, the start has to be the same (1,
        // 1).
        for (const QString& y : {u"0"_s, u"1"_s}) {
            const Run run = Trace({path, u"1"_s, y, u"--rule"_s, u"moore"_s, u"--json"_s});
            // An outline of no codes is a result here, with status kTraced. The first-return rule
            // on a lone pixel ends with kNothingToTrace instead, as the row "1 x 1" shows.
            QCOMPARE(run.status, kTraced);
            QVERIFY(run.err.isEmpty());
            const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8()).object();
            QCOMPARE(json[u"length"].toInt(), 0);
            QCOMPARE(json[u"ended"].toString(), QStringLiteral("start"));
            QCOMPARE(json[u"start"].toArray(), (QJsonArray{1, 1}));
        }
    }

    // The steps end their last line before the reason nothing was traced
    // is said, however the two streams meet.
    void stepsEndTheirLineBeforeTheReason()
    {
        const QString path = File(QStringLiteral("dot.png"), Encoded(Block(1, 1, 1), "png"));
        // Run as a real process, because in-process the two streams go to separate strings and
        // their order could not be seen.
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
        process.setProcessEnvironment(env);
        // Joins standard error to standard output, in the order in which the program really wrote
        // them. It has to be set before the process starts.
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral(LUNAQIR_PROGRAM), {u"trace"_s, path, u"1"_s, u"0"_s, u"--steps"_s});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), kNothingToTrace);
        const QString said = QString::fromUtf8(process.readAll());
        // The line break in the middle is the point of the test: the last step ends its line, and
        // only then comes the sentence with the program's name.
        QVERIFY2(said.contains(u"a lone pixel, one that touches others only at its corners, or one inside a solid "
                               "area\nlunaqir: no heading"_s),
                 qPrintable(said));
    }

    void windowStartRefusesABadPicture()
    {
        QString said;
        QTextStream err(&said);
        // The window still opens, and shows why in a box.
        const WindowStart missing =
            PrepareWindow({QStringLiteral("lunaqir"), dir_.filePath(QStringLiteral("gone.png"))}, err);
        // Three outcomes are kept apart here. A result that is not ok means the command line was
        // wrong and no window opens. An ok result with an empty value means no picture was named.
        // An ok result with a value holds the picture, or, as in this case, the reason it could
        // not be read.
        QVERIFY(missing.ok() && missing.value() && !missing.value()->ok());
        QVERIFY(missing.value()->why().endsWith(QStringLiteral("gone.png\": there is no such file.")));
        const WindowStart two =
            PrepareWindow({QStringLiteral("lunaqir"), QStringLiteral("a.png"), QStringLiteral("b.png")}, err);
        QVERIFY(!two.ok()); // the program ends with kBadUsage
        const WindowStart none = PrepareWindow({QStringLiteral("lunaqir")}, err);
        QVERIFY(none.ok() && !none.value());
        // The sentences are read from the string behind the stream, so whatever the stream still
        // holds goes there first. Both refusals above wrote to this same stream.
        err.flush();
        QVERIFY(said.contains(QStringLiteral("gone.png\": there is no such file.")));
        QVERIFY(said.contains(QStringLiteral("the window opens one picture, and 2 were given")));
    }

    void chooseTheModeBeforeAnyApplication_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("mode");
        QTest::newRow("nothing") << QStringList{} << int(StartMode::Window);
        QTest::newRow("a picture") << QStringList{u"shape.png"_s} << int(StartMode::Window);
        QTest::newRow("trace") << QStringList{u"trace"_s, u"shape.png"_s, u"1"_s, u"2"_s} << int(StartMode::Trace);
        // The mode word comes first and wins: --help after it belongs to trace, while --help on
        // its own or after a picture gives StartMode::Info.
        QTest::newRow("trace --help") << QStringList{u"trace"_s, u"--help"_s} << int(StartMode::Trace);
        QTest::newRow("--help") << QStringList{u"--help"_s} << int(StartMode::Info);
        QTest::newRow("-h after a picture") << QStringList{u"shape.png"_s, u"-h"_s} << int(StartMode::Info);
        QTest::newRow("--version") << QStringList{u"--version"_s} << int(StartMode::Info);
        // After -- everything is a file name, even a word that looks like an option.
        QTest::newRow("a picture called --help") << QStringList{u"--"_s, u"--help"_s} << int(StartMode::Window);
        QTest::newRow("a picture called trace") << QStringList{u"./trace"_s} << int(StartMode::Window);
        // --lang and its value are stepped over in the search for the mode word, in both
        // spellings.
        QTest::newRow("--lang, then trace")
            << QStringList{u"--lang"_s, u"en"_s, u"trace"_s, u"shape.png"_s, u"1"_s, u"2"_s} << int(StartMode::Trace);
        QTest::newRow("--lang=, then trace")
            << QStringList{u"--lang=zh_TW"_s, u"trace"_s, u"--help"_s} << int(StartMode::Trace);
        QTest::newRow("exercise") << QStringList{u"exercise"_s, u"C7-12"_s} << int(StartMode::Exercise);
        QTest::newRow("check") << QStringList{u"--lang=en"_s, u"check"_s, u"C7-12"_s, u"0"_s} << int(StartMode::Check);
        QTest::newRow("draw") << QStringList{u"draw"_s, u"0"_s} << int(StartMode::Draw);
        QTest::newRow("a picture called draw") << QStringList{u"./draw"_s} << int(StartMode::Window);
        // Here trace is the value of --lang and so is not the mode. No mode word is left, and the
        // window is chosen; that there is no such language is for LanguageAsked() to say.
        QTest::newRow("a picture called trace after --lang")
            << QStringList{u"--lang"_s, u"trace"_s} << int(StartMode::Window);
    }
    void chooseTheModeBeforeAnyApplication()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, mode);
        // Only argc and argv are needed for the choice, since it is made before any application
        // object exists that could parse the arguments.
        Argv argv(arguments);
        QCOMPARE(int(ChooseStartMode(argv.argc(), argv.argv())), mode);
    }

    void languageAskedBeforeAnyApplication_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("language");
        // Not asking is no error: the result is ok and holds an empty string.
        QTest::newRow("none") << QStringList{u"shape.png"_s} << false << QString();
        QTest::newRow("zh_TW") << QStringList{u"--lang"_s, u"zh_TW"_s} << false << "zh_TW";
        QTest::newRow("en, with =") << QStringList{u"--lang=en"_s} << false << "en";
        QTest::newRow("after the trace's arguments")
            << QStringList{u"trace"_s, u"shape.png"_s, u"1"_s, u"2"_s, u"--lang"_s, u"zh_TW"_s} << false << "zh_TW";
        QTest::newRow("a picture called --lang") << QStringList{u"--"_s, u"--lang"_s, u"fr"_s} << false << QString();
        QTest::newRow("another") << QStringList{u"--lang"_s, u"fr"_s} << true << QString();
        QTest::newRow("none named") << QStringList{u"--lang"_s} << true << QString();
        // An empty value after = is refused like a wrong one, so it cannot be confused with not
        // having asked at all, which also gives an empty string.
        QTest::newRow("empty") << QStringList{u"--lang="_s} << true << QString();
    }
    void languageAskedBeforeAnyApplication()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, refused);
        QFETCH(QString, language);
        Argv argv(arguments);
        const Result<QString> asked = LanguageAsked(argv.argc(), argv.argv());
        QCOMPARE(asked.ok(), !refused);
        // A result holds either a reason or a value, so each is read only on the side where it
        // exists.
        if (refused)
            QCOMPARE(asked.why(), QStringLiteral("--lang is zh_TW or en"));
        else
            QCOMPARE(asked.value(), language);
    }

    // Read whole before anything is opened: the picture need not exist yet.
    void readsTheTraceRequest_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<bool>("json");
        QTest::addColumn<bool>("steps");
        QTest::addColumn<int>("rule");
        // The defaults, written out: at most 1000 codes, text and not JSON, no steps, and the
        // first-return rule.
        QTest::newRow("as the window") << QStringList{u"p.png"_s, u"3"_s, u"4"_s} << QPoint(3, 4) << qint64(1000)
                                       << false << false << int(TraceRule::FirstReturn);
        QTest::newRow("every option") << QStringList{u"p.png"_s,  u"3"_s,       u"4"_s,      u"--limit"_s, u"0"_s,
                                                     u"--json"_s, u"--steps"_s, u"--rule"_s, u"moore"_s}
                                      << QPoint(3, 4) << qint64(0) << true << true << int(TraceRule::Moore);
        // The smallest int is accepted as a coordinate. In the expected point it is written as
        // -2147483647 - 1, because 2147483648 alone does not fit an int and the minus sign would
        // be applied too late.
        QTest::newRow("options first, negative after --")
            << QStringList{u"--rule=moore"_s, u"--limit=7"_s, u"p.png"_s, u"--"_s, u"-2147483648"_s, u"-1"_s}
            << QPoint(-2147483647 - 1, -1) << qint64(7) << false << false << int(TraceRule::Moore);
    }
    void readsTheTraceRequest()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QPoint, from);
        QFETCH(qint64, limit);
        QFETCH(bool, json);
        QFETCH(bool, steps);
        QFETCH(int, rule);
        // The second list has the same words as raw bytes, and the picture is expected back as
        // bytes. It is the same short list for every row, even for the one whose options come
        // before the picture.
        const Result<TraceRequest> request =
            ParseTrace(QStringList{u"lunaqir"_s, u"trace"_s} + arguments, {"lunaqir", "trace", "p.png"});
        QVERIFY2(request.ok(), qPrintable(request.why()));
        QVERIFY(request.value().info.isEmpty());
        QCOMPARE(request.value().picture, QByteArray("p.png"));
        QCOMPARE(request.value().from, from);
        QCOMPARE(qint64(request.value().limit), limit);
        QCOMPARE(request.value().json, json);
        QCOMPARE(request.value().steps, steps);
        QCOMPARE(int(request.value().rule), rule);
    }

    // --help and --version say the same in every mode that takes them.
    void helpAndVersionOneWay()
    {
        // Gives the text only if the status was 0 and nothing went to the error stream, and
        // otherwise an empty string. Two failures would thus compare equal, so the checks below
        // first pin one side to real text and only then compare the two.
        const auto info = [](const QStringList& arguments) {
            QString said, wrong;
            QTextStream out(&said), err(&wrong);
            const int status = RunInfo(QStringList{u"lunaqir"_s} + arguments, out, err);
            out.flush();
            return status == 0 && wrong.isEmpty() ? said : QString();
        };
        const auto trace = [](const QStringList& arguments) {
            const Run run = Trace(arguments);
            return run.status == kTraced && run.err.isEmpty() ? run.out : QString();
        };
        // The application version is empty in this test program, which leaves the space after the
        // name with nothing behind it.
        QCOMPARE(trace({u"--version"_s}), QStringLiteral("test_cli \n")); // no version is set here
        QCOMPARE(info({u"--version"_s}), trace({u"--version"_s}));
        QVERIFY(trace({u"--help"_s}).contains(u"Trace one outline of a picture."));
        QCOMPARE(trace({u"--help-all"_s}), trace({u"--help"_s}));
        QVERIFY(info({u"--help"_s}).contains(u"A picture to open the window with."));
        QCOMPARE(info({u"--help-all"_s}), info({u"--help"_s}));
    }

    void theProgramNeedsNoDisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("--version") << QStringList{u"--version"_s} << 0 << "lunaqir 0.1.0\n" << QString();
        QTest::newRow("--help") << QStringList{u"--help"_s} << 0 << "lunaqir trace PICTURE X Y" << QString();
        QTest::newRow("trace --help") << QStringList{u"trace"_s, u"--help"_s} << 0
                                      << "the result depends on the\npicture alone" << QString();
        QTest::newRow("trace") << QStringList{u"trace"_s, u"ring.png"_s, u"5"_s, u"0"_s, u"--json"_s} << 0
                               << "\"ended\":\"start\"" << QString();
        QTest::newRow("trace, nothing below") << QStringList{u"trace"_s, u"ring.png"_s, u"0"_s, u"0"_s} << 1
                                              << QString() << "lunaqir: no black pixel at or below (0, 0)";
        QTest::newRow("trace, truncated")
            << QStringList{u"trace"_s, u"cut.png"_s, u"0"_s, u"0"_s} << 2 << QString()
            << "lunaqir: Cannot open \"%1\": the PNG data is damaged or cut short (it says it is 11 × 11 pixels).\n";
        QTest::newRow("trace, bad usage")
            << QStringList{u"trace"_s, u"ring.png"_s} << 2 << QString() << "Usage: lunaqir trace";
        // A wrong option outweighs the request for help: status 2 and the complaint, with no help
        // text.
        QTest::newRow("--bogus with --help")
            << QStringList{u"--bogus"_s, u"--help"_s} << 2 << QString() << "Unknown option 'bogus'.";
        // The window with nothing to open on: a picture it cannot read says
        // so; else the one reason there is.
        QTest::newRow("window") << QStringList{} << 1 << QString()
                                << "lunaqir: there is no display to open the window on";
        QTest::newRow("window, a picture")
            << QStringList{u"ring.png"_s} << 1 << QString() << "lunaqir: there is no display to open the window on";
        // The picture is looked at before the display. One that cannot be read ends with 2 and its
        // own reason, not with 1 for the missing display.
        QTest::newRow("window, a truncated picture")
            << QStringList{u"cut.png"_s} << 2 << QString()
            << "lunaqir: Cannot open \"%1\": the PNG data is damaged or cut short (it says it is 11 × 11 pixels).\n";
    }
    void theProgramNeedsNoDisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const QByteArray png = Encoded(Ring(), "png");
        const QString ring = File(QStringLiteral("ring.png"), png);
        // Cut at the end only, so the header with the size, 11 × 11, is still there to be named in
        // the message.
        const QString cut = File(QStringLiteral("cut.png"), png.left(png.size() - 16));
        arguments.replaceInStrings(QStringLiteral("ring.png"), ring);
        arguments.replaceInStrings(QStringLiteral("cut.png"), cut);
        const Run run = Program(arguments);
        QCOMPARE(run.status, status);
        // For rows with an empty column this holds whatever was printed. The check at the end of
        // the function covers those that fail, where standard output has to stay empty.
        QVERIFY2(run.out.contains(out), qPrintable(run.out));
        // An empty column demands silence here; it does not mean that anything goes.
        if (err.isEmpty())
            QVERIFY2(run.err.isEmpty(), qPrintable(run.err)); // nor any of Qt's own remarks
        else if (err.contains(u"%1"))
#ifdef LUNAQIR_SANITIZED // where the decoders' own words are let through, for the sanitizer's sake
            QVERIFY2(run.err.endsWith(err.arg(cut)), qPrintable(run.err));
#else
            QCOMPARE(run.err, err.arg(cut)); // the reason alone, without the decoder's own words
#endif
        else
            QVERIFY2(run.err.contains(err), qPrintable(run.err));
        if (status != 0)
            QVERIFY(run.out.isEmpty());
    }

    // An id shows the exercise its options made, in any case; an id of the
    // first version still gives what it gave.
    void exerciseShownAgainById()
    {
        const Run made =
            Practise(u"exercise"_s, {u"--kind"_s, u"difference"_s, u"--seed"_s, u"4"_s, u"--size"_s, u"9"_s});
        QCOMPARE(made.status, 0);
        // Takes the id from the first line of the report. The last digits are left open, because
        // what the options turn into is not fixed here, only that the id brings the same exercise
        // back.
        static const QRegularExpression first(u"^Exercise (F9E-[0-9]+-V2)\n"_s);
        const QString id = first.match(made.out).captured(1);
        // Without this check an exercise with no id in its heading would lead to a run with an
        // empty argument, and the comparison below would fail for a reason hard to see.
        QVERIFY2(!id.isEmpty(), qPrintable(made.out));
        QVERIFY(made.out.contains(u"Given code: "_s));
        // The answer is never shown unasked; the last check of this test gets it with --answer.
        QVERIFY(!made.out.contains(u"Answer"_s));
        QCOMPARE(Practise(u"exercise"_s, {id.toLower()}).out, made.out);
        QVERIFY(Practise(u"exercise"_s, {u"f9-4"_s}).out.startsWith(u"Exercise F9-4\n"_s));
        QVERIFY(Practise(u"exercise"_s, {u"F9-4"_s, u"--answer"_s}).out.contains(u"Answer: 00002000020000200002"_s));
    }

    void exerciseAsData()
    {
        const Run plain = Practise(u"exercise"_s, {u"C7-12"_s, u"--json"_s});
        const QJsonObject o = QJsonDocument::fromJson(plain.out.toUtf8()).object();
        QCOMPARE(o.value(u"id"_s).toString(), u"C7-12"_s);
        QCOMPARE(o.value(u"kind"_s).toString(), u"code"_s);
        QCOMPARE(o.value(u"rule"_s).toString(), u"first-return"_s);
        QCOMPARE(o.value(u"direction"_s).toString(), u"tracer"_s);
        // The start pixel of C7-12. The tests below that mark answers to this exercise refer to
        // this (3, 3).
        QCOMPARE(o.value(u"start"_s).toArray(), (QJsonArray{3, 3}));
        // Seven rows, one for each line of a grid of size 7.
        QCOMPARE(o.value(u"shape"_s).toArray().size(), 7);
        QVERIFY(o.value(u"question"_s).toString().contains(u"clockwise"_s));
        QVERIFY(!o.contains(u"given"_s));
        QVERIFY(!o.contains(u"answer"_s));
        const QJsonObject answered =
            QJsonDocument::fromJson(Practise(u"exercise"_s, {u"C7-12"_s, u"--json"_s, u"--answer"_s}).out.toUtf8())
                .object();
        // From (3, 3) code 1 goes up and right to (4, 2), 6 goes down to (4, 3), and 4 goes left,
        // back to the start.
        QCOMPARE(answered.value(u"answer"_s).toString(), u"164"_s);
        // A draw exercise gives the code; its shape would give the answer away.
        const QJsonObject draw =
            QJsonDocument::fromJson(Practise(u"exercise"_s, {u"D8R-31"_s, u"--json"_s}).out.toUtf8()).object();
        QVERIFY(!draw.value(u"given"_s).toString().isEmpty());
        for (const QJsonValue row : draw.value(u"shape"_s).toArray())
            QVERIFY(!row.toString().contains(u'#'));
    }

    void exerciseAsAPicture()
    {
        const QString path = dir_.filePath(u"exercise.png"_s);
        QCOMPARE(Practise(u"exercise"_s, {u"C7-12"_s, u"-o"_s, path}).status, 0);
        const QImage image(path);
        const QPoint o = PictureOrigin(24); // the numbers' band above and at the left
        QVERIFY(o.x() >= 12 && o.y() >= 12);
        // 24 is the side of one cell in pixels, and the last pixel is for the line that closes the
        // grid. Seven cells thus take 7 × 24 + 1 = 169 pixels, beside the band with the numbers.
        QCOMPARE(image.size(), QSize(o.x() + 7 * 24 + 1, o.y() + 7 * 24 + 1));
        // Cell (3, 2) is sampled 12 pixels into its 24, at the middle, away from the lines between
        // the cells.
        QCOMPARE(qGray(image.pixel(o + QPoint(3 * 24 + 12, 2 * 24 + 12))), 255); // background above the start
        QCOMPARE(qGray(image.pixel(o + QPoint(3 * 24 + 12, 1 * 24 + 12))), 0); // a black pixel
        QCOMPARE(image.pixel(o + QPoint(3 * 24 + 12, 3 * 24 + 12)), QRgb(kStartDotRgb)); // the dot on the start
        // Column 3's number above it, row 3's at its left: dark pixels in the band.
        auto inked = [&](QRect r) {
            // One pixel darker than 160 of 255 is enough. Which number it belongs to is not read,
            // only that something is written there.
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if (qGray(image.pixel(x, y)) < 160)
                        return true;
            return false;
        };
        // The band over column 3 only, one cell wide. It leaves out the pixel row next to the
        // grid, so the grid itself cannot count as a number.
        QVERIFY(inked(QRect(o.x() + 3 * 24, 0, 24, o.y() - 1)));
        QVERIFY(inked(QRect(0, o.y() + 3 * 24, o.x() - 1, 24)));
        QVERIFY(!inked(QRect(0, 0, o.x() - 1, o.y() - 1))); // nothing in the corner
    }

    void checkMarks_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("said");
        // Commas and blanks between the codes are passed over, and so are the line breaks in the
        // next row, which reads its answer from standard input because of the "-".
        QTest::newRow("correct") << QStringList{u"C7-12"_s, u"1, 6, 4"_s} << QString() << kCorrect << u"Correct.\n"_s;
        QTest::newRow("from standard input")
            << QStringList{u"c7-12"_s, u"-"_s} << u"1 6\n4\n"_s << kCorrect << u"Correct.\n"_s;
        // The right outline begun one code late: 6 and 4 lead from (4, 2) to (3, 3), and 1 leads
        // back. It is not accepted, but the student is told where it began and not that single
        // codes are wrong.
        QTest::newRow("another start")
            << QStringList{u"C7-12"_s, u"641"_s} << QString() << kNotCorrect
            << u"begun at (4, 2), the pixel after code 1, not at the start pixel S at (3, 3)"_s;
        QTest::newRow("the other rule, begun elsewhere")
            << QStringList{u"C9-7"_s, u"446666660022217022246532"_s} << QString() << kNotCorrect
            << u"This is the answer by the textbook rule, begun at another pixel; the exercise asks for the "
               "first-return rule, from the start pixel S at (5, 3).\n"_s;
        QTest::newRow("a wrong code") << QStringList{u"C11-3"_s, u"521"_s} << QString() << kNotCorrect
                                      << u"Code 3: you wrote 1, but from (2, 3) the sweep tests 7 (background), 0 "
                                         "(black) and takes 0"_s;
        // Positions count from 1: the answer 164 has its third code missing in "16", so the
        // position is 3, expected is "4", and given is null because nothing stands there.
        QTest::newRow("as data") << QStringList{u"C7-12"_s, u"16"_s, u"--json"_s} << QString() << kNotCorrect
                                 << u"{\"correct\":false,\"expected\":\"4\",\"explanation\":\"Your answer has 2 codes "
                                    "where 3 are needed: from number 3 on they are missing.\",\"given\":null,"
                                    "\"kind_of_mistake\":\"too_short\",\"position\":3}\n"_s;
    }
    void checkMarks()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, input);
        QFETCH(int, status);
        QFETCH(QString, said);
        const Run run = Practise(u"check"_s, arguments, input);
        QCOMPARE(run.status, status);
        QVERIFY2(run.out.contains(said), qPrintable(run.out + run.err));
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    }

    // Made from a picture, an exercise has no id: its file stands for it.
    void checkReadsAnExerciseFile()
    {
        QJsonObject o =
            QJsonDocument::fromJson(Practise(u"exercise"_s, {u"N12M-5"_s, u"--json"_s}).out.toUtf8()).object();
        // Without the id the exercise cannot be made again from it, so check has to work from what
        // else is in the file.
        o.remove(u"id"_s);
        const QString path = File(u"exercise.json"_s, QJsonDocument(o).toJson());
        const Run right = Practise(u"check"_s, {path, u"00132171004435445657"_s});
        QCOMPARE(right.status, kCorrect);
        // Only the last of the 20 codes is wrong, 6 for 7, so the mistake has to be found at
        // position 20 and not before.
        const Run wrong = Practise(u"check"_s, {path, u"00132171004435445656"_s, u"--json"_s});
        QCOMPARE(wrong.status, kNotCorrect);
        QVERIFY2(wrong.out.contains(u"\"position\":20"_s), qPrintable(wrong.out));
        // Valid JSON, but an array and not an object. It is refused as a bad file and not marked
        // as a wrong answer.
        const Run notOne = Practise(u"check"_s, {File(u"notes.json"_s, "[1, 2]"), u"0"_s});
        QCOMPARE(notOne.status, kBadUsage);
        QVERIFY2(notOne.err.contains(u"is not an exercise file"_s), qPrintable(notOne.err));
    }

    // One sentence and status 2, and nothing on standard output.
    void practiceRefusesBadUsage_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("said");
        QTest::newRow("no such kind")
            << u"exercise"_s << QStringList{u"--kind"_s, u"colour"_s} << QString()
            << u"--kind is code, difference, shape-number, normalise, draw, next, stop or resample, not \"colour\""_s;
        QTest::newRow("size too small") << u"exercise"_s << QStringList{u"--size"_s, u"5"_s} << QString()
                                        << u"--size is a whole number from 6 to 24, not \"5\""_s;
        QTest::newRow("kinds in turn, for one exercise")
            << u"exercise"_s << QStringList{u"--kind"_s, u"code,draw"_s} << QString() << u"--kind is code"_s;
        QTest::newRow("a length backwards") << u"exercise"_s << QStringList{u"--length"_s, u"30-10"_s} << QString()
                                            << u"--length is two whole numbers of codes, MIN-MAX"_s;
        // The options are each in range and only together impossible. The search has to give up
        // and say how many it found, not go on for ever.
        QTest::newRow("a length no grid holds")
            << u"exercise"_s << QStringList{u"--size"_s, u"6"_s, u"--length"_s, u"200-300"_s} << QString()
            << u"only 0 have outlines of 200 to 300 codes, not the 1 asked for"_s;
        QTest::newRow("six neighbours") << u"exercise"_s << QStringList{u"--connectivity"_s, u"6"_s} << QString()
                                        << u"--connectivity is 4 or 8, not \"6\""_s;
        QTest::newRow("four neighbours by the first-return rule")
            << u"exercise"_s << QStringList{u"--connectivity"_s, u"4"_s, u"--rule"_s, u"first-return"_s} << QString()
            << u"four neighbours are traced by the textbook rule alone"_s;
        QTest::newRow("stop by the textbook rule")
            << u"exercise"_s << QStringList{u"--kind"_s, u"stop"_s, u"--rule"_s, u"textbook"_s} << QString()
            << u"the stop kind asks about the first-return rule"_s;
        QTest::newRow("resample on four neighbours")
            << u"exercise"_s << QStringList{u"--kind"_s, u"resample"_s, u"--connectivity"_s, u"4"_s} << QString()
            << u"the stop and resample kinds are on eight neighbours"_s;
        QTest::newRow("nodes every fourth pixel") << u"exercise"_s << QStringList{u"--spacing"_s, u"4"_s} << QString()
                                                  << u"--spacing is a whole number from 2 to 3, not \"4\""_s;
        QTest::newRow("seed too large") << u"exercise"_s << QStringList{u"--seed"_s, u"100000"_s} << QString()
                                        << u"--seed is a whole number from 0 to 99999"_s;
        QTest::newRow("no such rule") << u"exercise"_s << QStringList{u"--rule"_s, u"left-hand"_s} << QString()
                                      << u"--rule is first-return or textbook"_s;
        QTest::newRow("an id and a kind") << u"exercise"_s << QStringList{u"C7-12"_s, u"--kind"_s, u"draw"_s}
                                          << QString() << u"give it without --kind"_s;
        QTest::newRow("an id that names nothing")
            << u"check"_s << QStringList{u"Q7-12"_s, u"0"_s} << QString() << u"\"Q7-12\" is not an exercise id"_s;
        // The id has the right form and only its size is out of range, so the message names the
        // range. Q7-12 in the row above begins with no known letter and is called no id at all.
        QTest::newRow("a size out of range")
            << u"exercise"_s << QStringList{u"C30-1"_s} << QString() << u"the size is 6 to 24 pixels, not 30"_s;
        QTest::newRow("no answer") << u"check"_s << QStringList{u"C7-12"_s} << QString()
                                   << u"an exercise and an answer are needed"_s;
        QTest::newRow("draw, nothing") << u"draw"_s << QStringList{QString(), u"-o"_s, u"x.png"_s} << QString()
                                       << u"the code is empty"_s;
        QTest::newRow("draw, a letter") << u"draw"_s << QStringList{u"0a"_s, u"-o"_s, u"x.png"_s} << QString()
                                        << u"\"a\" at character 2 is not a code digit"_s;
        // From (1, 1) two steps right and two down end at (3, 3). An open line has no inside to
        // fill, so this is refused, while the same code without --fill is drawn with a remark; see
        // the row "open" of drawWritesTheCode_data().
        QTest::newRow("draw, open and filled")
            << u"draw"_s << QStringList{u"0066"_s, u"--fill"_s, u"-o"_s, u"x.png"_s} << QString()
            << u"--fill needs a code that closes; this one ends at (3, 3), not at its start (1, 1)"_s;
        QTest::newRow("draw, no picture") << u"draw"_s << QStringList{u"0"_s} << QString() << u"-o PICTURE is needed"_s;
        // From (2, 1) two steps left reach column 0, which is kept as the margin. A drawing has to
        // stay at column 1 or beyond.
        QTest::newRow("draw, past the margin")
            << u"draw"_s << QStringList{u"44"_s, u"--start"_s, u"2,1"_s, u"-o"_s, u"x.png"_s} << QString()
            << u"from (2, 1) the code reaches (0, 1), past the margin"_s;
    }
    // An answer that is no code is the student's, not the caller's: one
    // sentence with the place of the first bad character, and no usage.
    void aBadAnswerIsNoBadUsage_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("said");
        QTest::newRow("letters") << u"abc"_s << QString() << u"\"a\" at character 1 is not a code digit (0 to 7)"_s;
        // The place counts characters and not codes, so the blank is included: the 8 is the second
        // code but character 3.
        QTest::newRow("an eight") << u"1 8"_s << QString()
                                  << u"8 at character 3 is not a code: codes run from 0 to 7"_s;
        QTest::newRow("a nine") << u"9"_s << QString() << u"9 at character 1 is not a code: codes run from 0 to 7"_s;
        QTest::newRow("empty") << QString() << QString() << u"the answer is empty"_s;
        QTest::newRow("empty input") << u"-"_s << QString() << u"the answer is empty"_s;
        // 100005 characters are offered and the message speaks of 100001. Reading stops one past
        // the most allowed, which is enough to know that the answer is too long.
        QTest::newRow("over-long input") << u"-"_s << QString(kMaxAnswerLength + 5, u'1')
                                         << u"the answer has 100001 characters; at most 100000 are read"_s;
    }
    void aBadAnswerIsNoBadUsage()
    {
        QFETCH(QString, answer);
        QFETCH(QString, input);
        QFETCH(QString, said);
        const Run run = Practise(u"check"_s, {u"C7-12"_s, answer}, input);
        // The status is the same as for bad usage. The difference lies in the text: the comparison
        // of the whole of standard error below leaves no room for a usage line.
        QCOMPARE(run.status, kBadUsage);
        QCOMPARE(run.err, QCoreApplication::applicationName() + u": "_s + said + u'\n');
        QVERIFY(run.out.isEmpty());
    }

    void practiceRefusesBadUsage()
    {
        // The rows come from practiceRefusesBadUsage_data(), although another test stands between
        // the two: QTest pairs them by name.
        QFETCH(QString, mode);
        QFETCH(QStringList, arguments);
        QFETCH(QString, input);
        QFETCH(QString, said);
        arguments.replaceInStrings(u"x.png"_s, dir_.filePath(u"x.png"_s));
        const Run run = Practise(mode, arguments, input);
        QCOMPARE(run.status, kBadUsage);
        QVERIFY2(run.err.contains(said), qPrintable(run.err));
        QVERIFY(run.err.contains(u"Usage: lunaqir "_s + mode));
        QVERIFY(run.out.isEmpty());
        // A refused command must not leave a picture behind, not even an empty one.
        QVERIFY(!QFile::exists(dir_.filePath(u"x.png"_s)));
    }

    void drawWritesTheCode_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("said");
        // Counter-clockwise on the screen, as the tracer walks: traced back, the same code.
        QTest::newRow("a block, filled") << QStringList{u"66002244"_s, u"--fill"_s}
                                         << QStringList{u"....."_s, u".###."_s, u".###."_s, u".###."_s, u"....."_s}
                                         << QString();
        // The same walk as in the row before, without --fill: the centre stays white. The blank in
        // the middle of the code is passed over.
        QTest::newRow("a block, its outline")
            << QStringList{u"6600 2244"_s} << QStringList{u"....."_s, u".###."_s, u".#.#."_s, u".###."_s, u"....."_s}
            << QString();
        // Clockwise: said, with where to search and what the tracer gives there.
        QTest::newRow("a block, clockwise")
            << QStringList{u"00664422"_s, u"--fill"_s}
            << QStringList{u"....."_s, u".###."_s, u".###."_s, u".###."_s, u"....."_s}
            << u"The code walks its outline clockwise on the screen, the other way from the tracer: searched from "
               "(1, 0), just above the start pixel, the tracer gives 66002244."_s;
        // The tracer's code for a reversed walk is the code read backwards with 4 added to each
        // digit, modulo 8: 00076654443221 backwards is 12234445667000, which gives 56670001223444.
        // No --start is given, and the start comes out at (2, 1), because the walk later reaches
        // one column further left and the margin has to stay free.
        QTest::newRow("the issue's shape, clockwise")
            << QStringList{u"00076654443221"_s, u"--fill"_s}
            << QStringList{u"........"_s, u"..####.."_s, u".######."_s, u".######."_s,
                           u".######."_s, u"..####.."_s, u"........"_s}
            << u"searched from (2, 0), just above the start pixel, the tracer gives 56670001223444."_s;
        // Placed at (2, 1) the drawing keeps its empty columns at the left: pixels 2 and 3 and one
        // column of margin make a width of 5. The walk only returns to its start, so nothing is
        // said about passing a pixel twice.
        QTest::newRow("placed") << QStringList{u"0,4"_s, u"--start"_s, u"2,1"_s}
                                << QStringList{u"....."_s, u"..##."_s, u"....."_s} << QString();
        // An open code is still drawn, with status 0. The sentence on standard error is a remark
        // and not a refusal.
        QTest::newRow("open") << QStringList{u"0066"_s}
                              << QStringList{u"....."_s, u".###."_s, u"...#."_s, u"...#."_s, u"....."_s}
                              << u"the code does not close: it ends at (3, 3), not at its start (1, 1)"_s;
        // Right to (2, 1) and (3, 1), then back over (2, 1) to the start: the code closes, but it
        // runs along a line and goes round nothing.
        QTest::newRow("there and back") << QStringList{u"0044"_s} << QStringList{u"....."_s, u".###."_s, u"....."_s}
                                        << u"the code passes (2, 1) more than once"_s;
    }
    void drawWritesTheCode()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, rows);
        QFETCH(QString, said);
        const QString path = dir_.filePath(u"drawn.png"_s);
        // The rows share one file name. Removed first, the picture of an earlier row cannot stand
        // in for one that was not written.
        QFile::remove(path);
        const Run run = Practise(u"draw"_s, arguments + QStringList{u"-o"_s, path});
        QCOMPARE(run.status, 0);
        QVERIFY2(said.isEmpty() ? run.err.isEmpty() : run.err.contains(said), qPrintable(run.err));
        // Exactly one line when something is said, so a second remark would be noticed as well.
        QCOMPARE(run.err.count(u'\n'), said.isEmpty() ? 0 : 1);
        const QImage image(path);
        QStringList drawn;
        for (int y = 0; y < image.height(); ++y) {
            QString row;
            // Read back as text, dark as # and light as a dot, so a failure shows the two drawings
            // in the form the table has them.
            for (int x = 0; x < image.width(); ++x)
                row += qGray(image.pixel(x, y)) < 128 ? u'#' : u'.';
            drawn += row;
        }
        QCOMPARE(drawn, rows);
    }

    // Drawn filled at a start, then traced from above it: the same code.
    void drawnCodeTracedAgain()
    {
        const QString path = dir_.filePath(u"again.png"_s);
        // The same 20 codes that checkReadsAnExerciseFile() gives as the answer, begun three codes
        // earlier: there 657 stands at the end, here at the front.
        const QString code = u"65700132171004435445"_s; // N12M-5's outline, by the textbook rule
        const Run drawn = Practise(u"draw"_s, {code, u"--fill"_s, u"--start"_s, u"2,7"_s, u"-o"_s, path});
        QCOMPARE(drawn.status, 0);
        // Searched from row 0 of column 2, so the tracer has to find the start at (2, 7) by
        // itself. The textbook rule is named because the code was made by it and the default is
        // the other one.
        const Run traced = Trace({path, u"2"_s, u"0"_s, u"--json"_s, u"--rule"_s, u"moore"_s});
        QCOMPARE(traced.status, 0);
        QCOMPARE(QJsonDocument::fromJson(traced.out.toUtf8()).object().value(u"codes"_s).toString(), code);
    }

    void practiceInTheProgram()
    {
        const Run exercise = Program({u"exercise"_s, u"C7-12"_s});
        QCOMPARE(exercise.status, 0);
        QVERIFY2(exercise.out.startsWith(u"Exercise C7-12"_s), qPrintable(exercise.out + exercise.err));
        QVERIFY2(exercise.err.isEmpty(), qPrintable(exercise.err));
        // The answer is 164, so the third code is the wrong one, and the status is 1. An answer
        // that is no code, such as the 8 below, gives 2.
        const Run wrong = Program({u"check"_s, u"C7-12"_s, u"165"_s});
        QCOMPARE(wrong.status, 1);
        QVERIFY2(wrong.out.contains(u"Code 3"_s), qPrintable(wrong.out + wrong.err));
        const Run draw = Program({u"draw"_s, u"0246"_s, u"-o"_s, dir_.filePath(u"program.png"_s)});
        QCOMPARE(draw.status, 0);
        QVERIFY(QFile::exists(dir_.filePath(u"program.png"_s)));
        // Only the absence of the English sentence is checked: the translation has to be in use,
        // whatever its exact words are.
        const Run chinese = Program({u"--lang"_s, u"zh_TW"_s, u"check"_s, u"C7-12"_s, u"8"_s});
        QCOMPARE(chinese.status, 2);
        QVERIFY2(!chinese.err.contains(u"is not a code"_s), qPrintable(chinese.err));
    }

    // The desktop's language, or the one asked for, in every text; English
    // when asked on a Chinese desktop.
    void speaksTheLanguageAsked_data()
    {
        // The value of LANGUAGE for the child process, standing for the desktop's own language.
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("said");
        QTest::newRow("Chinese desktop") << "zh_TW" << QStringList{u"trace"_s, u"ring.png"_s, u"5"_s, u"0"_s} << 0
                                         << "起點像素：(5, 1)\n鏈碼數：";
        QTest::newRow("Chinese desktop, English asked")
            << "zh_TW" << QStringList{u"trace"_s, u"ring.png"_s, u"5"_s, u"0"_s, u"--lang"_s, u"en"_s} << 0
            << "Start pixel: (5, 1)\nCodes: ";
        QTest::newRow("asked before the mode")
            << "en" << QStringList{u"--lang=zh_TW"_s, u"trace"_s, u"ring.png"_s, u"5"_s, u"0"_s} << 0
            << "起點像素：(5, 1)";
        QTest::newRow("a refusal") << "zh_TW" << QStringList{u"trace"_s, u"none.png"_s, u"5"_s, u"0"_s} << 2
                                   << "none.png」：沒有這個檔案。";
        QTest::newRow("nothing below") << "zh_TW" << QStringList{u"trace"_s, u"ring.png"_s, u"0"_s, u"0"_s} << 1
                                       << "lunaqir：(0, 0) 或其下方沒有黑色像素";
        QTest::newRow("bad usage") << "zh_TW" << QStringList{u"trace"_s, u"ring.png"_s, u"5"_s, u"0"_s, u"--fast"_s}
                                   << 2 << "lunaqir trace --help";
        QTest::newRow("help") << "zh_TW" << QStringList{u"trace"_s, u"--help"_s} << 0 << "追蹤圖片的一條輪廓。";
        QTest::newRow("no display") << "zh_TW" << QStringList{} << 1 << "沒有可開啟視窗的圖形顯示環境";
        // Said in English even on a Chinese desktop: the choice of language itself has failed,
        // before any translation is in use.
        QTest::newRow("no such language")
            << "zh_TW" << QStringList{u"trace"_s, u"ring.png"_s, u"5"_s, u"0"_s, u"--lang"_s, u"fr"_s} << 2
            << "lunaqir: --lang is zh_TW or en\n";
        QTest::newRow("no language named") << "en" << QStringList{u"--lang"_s} << 2 << "--lang is zh_TW or en";
    }
    void speaksTheLanguageAsked()
    {
        QFETCH(QString, desktop);
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, said);
        arguments.replaceInStrings(QStringLiteral("ring.png"),
                                   File(QStringLiteral("ring.png"), Encoded(Ring(), "png")));
        // Only the path is filled in and nothing is written, so the file is missing, as the row "a
        // refusal" needs it.
        arguments.replaceInStrings(QStringLiteral("none.png"), dir_.filePath(QStringLiteral("none.png")));
        const Run run = Program(arguments, desktop);
        QCOMPARE(run.status, status);
        // Reports go to standard output and refusals to standard error, so the status decides
        // where the sentence is looked for. Both are printed on failure, in case it went to the
        // wrong one.
        QVERIFY2((status == 0 ? run.out : run.err).contains(said), qPrintable(run.out + run.err));
    }
};

// Makes the main() that builds the application object and runs the slots. The moc output is
// included after it because a class with Q_OBJECT defined in a source file needs its generated
// code compiled where the class is already known.
QTEST_MAIN(CliTest)
#include "test_cli.moc"
