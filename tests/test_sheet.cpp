// Worksheets, their keys and quizzes, as a teacher gets them from the real
// program: the PDF's words read back and its pages rendered by poppler, the
// quiz's XML parsed, and every refusal leaving earlier files alone.
#include "exercise/exercise.h"
#include "exercise/grid.h"
#include "exercise/id.h"
#include "exercise/question.h"
#include "report/chain_report.h"
#include "sheet/quiz.h"
#include "sheet/worksheet.h"
#include "platform/words.h"
#include "tests/program_run.h"

#include <QBuffer>
#include <QDate>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QDir>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

#include <set>

#include <unistd.h>

using namespace lunaqir;
using namespace Qt::StringLiterals;

namespace {

// Gives the current row's value in place, for use inside an expression where QFETCH would need a
// local variable. T has to be the exact type the column was added with, since the pointer from
// qData is cast to it.
template <class T>
const T& Fetched(const char* column)
{
    return *static_cast<const T*>(QTest::qData(column, ::qMetaTypeId<T>()));
}

// The sheet's exercises, which every request here can give.
std::vector<Exercise> Chosen(const SheetRequest& request)
{
    // Tests that run the program rebuild its exercises through here from the same seed, count and
    // size, so nothing expected is written out by hand. The result is taken without a look at
    // ok(), so a request that may be refused has to call SheetExercises itself, as
    // tooMuchAskedIsRefused does.
    return SheetExercises(request).value();
}

// What may differ between two runs: the creation date and the font
// subsets' random tags.
QByteArray Steady(const QByteArray& pdf)
{
    static const QRegularExpression date(u"/CreationDate \\(D:[^)]*\\)"_s);
    // A subset font's name in a PDF starts with six capitals and a plus sign, so /ABCDEF+Name
    // becomes /TAG+Name and two runs compare equal there.
    static const QRegularExpression tag(u"/[A-Z]{6}\\+"_s);
    static const QRegularExpression xmpDate(u"<xmp:(Create|Modify|MetadataDate)>[^<]*<"_s);
    // Latin-1 turns each byte into one character and back again, so the PDF's binary streams come
    // through the replacements unchanged. A UTF-8 round trip would damage them.
    QString text = QString::fromLatin1(pdf);
    text.replace(date, u"/CreationDate ()"_s).replace(tag, u"/TAG+"_s).replace(xmpDate, u"<xmp:date><"_s);
    return text.toLatin1();
}

// One question as read back from the file. answers and fractions run in parallel, one entry for
// each answer element in file order, and file holds the picture's bytes after base64 decoding.
// What the XML leaves out stays empty.
struct QuizQuestion {
    QString name, text, feedback, fileName, fileEncoding, filePath;
    QByteArray file;
    QStringList answers, fractions;
};

// The questions of a Moodle XML file, or a failure at what is not one.
std::vector<QuizQuestion> Questions(const QByteArray& xml)
{
    std::vector<QuizQuestion> questions;
    QXmlStreamReader r(xml);
    // Failure is an empty vector, here and below: another root element, a question that is not a
    // short answer, a question text that is not HTML, or broken XML. A caller therefore has to
    // check the size before it loops, or a bad file would pass with nothing looked at.
    if (!r.readNextStartElement() || r.name() != u"quiz")
        return {};
    // readNextStartElement() gives false at the end of the element it is in, so each nested loop
    // stops with its own element. That holds as long as every branch below reads its child to the
    // end.
    while (r.readNextStartElement()) {
        if (r.name() != u"question" || r.attributes().value(QLatin1String("type")) != u"shortanswer")
            return {};
        QuizQuestion q;
        while (r.readNextStartElement()) {
            const QString element = r.name().toString();
            if (element == u"name") {
                // Steps into the inner text element and reads it, after which the reader stands at
                // that element's end. The skip then passes the end of name; without it the loop's
                // next call would stop there and lose the rest of the question.
                r.readNextStartElement();
                q.name = r.readElementText();
                r.skipCurrentElement();
            } else if (element == u"questiontext") {
                if (r.attributes().value(QLatin1String("format")) != u"html")
                    return {};
                while (r.readNextStartElement()) {
                    if (r.name() == u"text") {
                        q.text = r.readElementText();
                    } else if (r.name() == u"file") {
                        // The attributes belong to the start tag the reader stands on, so they are
                        // taken before readElementText() moves it forward.
                        q.fileName = r.attributes().value(QLatin1String("name")).toString();
                        q.filePath = r.attributes().value(QLatin1String("path")).toString();
                        q.fileEncoding = r.attributes().value(QLatin1String("encoding")).toString();
                        q.file = QByteArray::fromBase64(r.readElementText().toLatin1());
                    } else {
                        r.skipCurrentElement();
                    }
                }
            } else if (element == u"generalfeedback") {
                r.readNextStartElement();
                q.feedback = r.readElementText();
                r.skipCurrentElement();
            } else if (element == u"answer") {
                // The fraction is on the answer tag itself and has to be read before stepping into
                // its text. One fraction and one text are added per answer, which keeps the two
                // lists in step.
                q.fractions += r.attributes().value(QLatin1String("fraction")).toString();
                r.readNextStartElement();
                q.answers += r.readElementText();
                r.skipCurrentElement();
            } else {
                r.skipCurrentElement();
            }
        }
        questions.push_back(q);
    }
    // Broken or cut-off XML also makes readNextStartElement() return false, so the loops end as if
    // the file were complete. This check tells the two apart.
    return r.hasError() ? std::vector<QuizQuestion>{} : questions;
}

} // namespace

// What a sheet paints, page by page, as the painter gave it: each item's
// rectangle in the device's pixels, and its words when it is text. A PDF
// writer's page size and resolution, with this engine in place of its own.
class RecordingEngine : public QPaintEngine {
public:
    struct Item {
        int page;
        QRectF rect;
        QString text;
    };
    std::vector<Item> items;
    // Counts from 0 and is moved on by RecordingWriter::newPage(), so an item carries the page
    // that was open when it was painted.
    int page = 0;

    // Claiming every feature makes the painter hand shapes over as they are, without transforming
    // or emulating them first. That is why Add has to apply the transform itself.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // Nothing is copied from the state, because Add asks the painter for its pen and transform at
    // the moment of drawing.
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override { Add(r); }
    void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { Add(r); }
    // Paths, polygons, rectangles, lines and ellipses pass true for stroked, since a pen can widen
    // them. Images and text do not.
    void drawPath(const QPainterPath& path) override { Add(path.boundingRect(), true); }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override
    {
        Add(QPolygonF(QList<QPointF>(points, points + count)).boundingRect(), true);
    }
    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            Add(rects[i], true);
    }
    void drawLines(const QLineF* lines, int count) override
    {
        // A line may run right to left or upwards, which gives a rectangle of negative size.
        // normalized() turns it round, so that bottom() is the lower edge.
        for (int i = 0; i < count; ++i)
            Add(QRectF(lines[i].p1(), lines[i].p2()).normalized(), true);
    }
    void drawEllipse(const QRectF& r) override { Add(r, true); }
    void drawTextItem(const QPointF& p, const QTextItem& t) override
    {
        // The point given is the left end of the baseline. With the baseline at y 100, an ascent
        // of 12 and a descent of 4, the box runs from 88 to 104.
        Add(QRectF(p.x(), p.y() - t.ascent(), t.width(), t.ascent() + t.descent()), false, t.text());
    }

private:
    // Records one painted item in device pixels on the current page. A stroke reaches half the
    // pen's width beyond its outline: a level line at y 100 drawn 6 wide is recorded from 97 to
    // 103, so its lower edge counts when it is held against the foot's band.
    void Add(const QRectF& r, bool stroked = false, const QString& text = {})
    {
        QRectF mapped = painter()->transform().mapRect(r);
        if (stroked && painter()->pen().style() != Qt::NoPen) {
            const double half = painter()->pen().widthF() / 2;
            mapped.adjust(-half, -half, half, half);
        }
        items.push_back({page, mapped, text});
    }
};

// Keeps QPdfWriter's page size and resolution but gives the painter the recording engine, so the
// painted items land in a list and not in a PDF. The layout code can then run unchanged, and the
// test reads Engine().items afterwards.
class RecordingWriter : public QPdfWriter {
public:
    explicit RecordingWriter(QIODevice* device) : QPdfWriter(device) {}
    bool newPage() override
    {
        // The base class is not called, since no real page is wanted. Counting here is what ties
        // items to pages.
        ++engine_.page;
        return true;
    }
    RecordingEngine& Engine() { return engine_; }

protected:
    QPaintEngine* paintEngine() const override { return &engine_; }

private:
    // paintEngine() is const but has to hand out a pointer the painter can change, hence mutable.
    mutable RecordingEngine engine_;
};

// Tests sheets, keys and quizzes in two ways: some call the library directly, others run the
// program and read its files back with poppler or an XML reader. Both rebuild the expected
// exercises from an equal SheetRequest, so the options on the command line and the fields set on
// the request have to be changed together. The tests share one temporary folder but use file names
// of their own, and a further row of the same test overwrites the earlier row's file. badInput
// makes a folder for each row, because it counts what is left there.
class SheetTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;
    QString Path(const QString& name) const { return QDir(dir_.path()).filePath(name); }

private slots:
    // Qt Test calls this before the other tests and runs none of them if it fails. A missing
    // poppler tool is thus reported once, by name, and not as a string of empty outputs later.
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        for (const QString& tool : {u"pdftotext"_s, u"pdftoppm"_s, u"pdfinfo"_s, u"pdffonts"_s})
            QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(), qPrintable(tool + u" (poppler-utils)"_s));
    }

    // Whatever a sheet holds, no block (question, grid, answer box, key)
    // runs into the foot's band, the seed and page number, or past the
    // page's lower edge: read from what is painted, every page break of
    // many exercises, the sheet and its key in one.
    void noBlockRunsIntoTheFoot_data()
    {
        QTest::addColumn<ExerciseKind>("kind");
        QTest::addColumn<int>("size");
        QTest::addColumn<Paper>("paper");
        QTest::addColumn<QString>("language");
        // Five kinds, three sizes and two papers make thirty rows, each named by all three so that
        // a failure tells which combination broke.
        for (const ExerciseKind kind : {ExerciseKind::Code, ExerciseKind::Difference, ExerciseKind::ShapeNumber,
                                        ExerciseKind::Normalise, ExerciseKind::Draw})
            for (const int size : {6, 16, 24})
                for (const Paper paper : {Paper::A4, Paper::Letter})
                    QTest::addRow("%s, size %d, %s", qPrintable(KindKey(kind)), size, qPrintable(PaperKey(paper)))
                        << kind << size << paper << u"en"_s;
        QTest::newRow("Chinese, code, size 16") << ExerciseKind::Code << 16 << Paper::A4 << u"zh_TW"_s;
        QTest::newRow("Chinese, draw, size 24") << ExerciseKind::Draw << 24 << Paper::Letter << u"zh_TW"_s;
    }
    void noBlockRunsIntoTheFoot()
    {
        QFETCH(ExerciseKind, kind);
        QFETCH(int, size);
        QFETCH(Paper, paper);
        QFETCH(QString, language);
        // The program's Chinese, for this sheet only.
        QTranslator chinese;
        if (language == u"zh_TW") {
            QVERIFY(chinese.load(u":/i18n/lunaqir_zh_TW"_s));
            QCoreApplication::installTranslator(&chinese);
        }
        // A failing QVERIFY returns from the middle of the method, so a plain call at the end
        // could be missed and later tests would get Chinese words. Declared after the translator,
        // the guard runs before the translator is destroyed. On an English row there is nothing
        // installed and the call changes nothing.
        const auto english = qScopeGuard([&] { QCoreApplication::removeTranslator(&chinese); });
        SheetRequest request;
        request.kinds = {kind};
        request.size = size;
        request.paper = paper;
        request.count = 40;
        request.seed = 300;
        const std::vector<Exercise> exercises = Chosen(request);
        // The writer needs a device to be built on. What this test reads is the engine's list, not
        // the buffer.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        RecordingWriter writer(&buffer);
        writer.setResolution(600);
        writer.setPageLayout(SheetPageLayout(paper));
        {
            // The inner block ends the painter before the recorded items are read.
            QPainter painter(&writer);
            PaintWorksheet(painter, writer, request, exercises, SheetPart::SheetAndKey);
        }
        // Fetched while the translator is in place, so it is in the sheet's language. arg() fills
        // the lowest marker, here the seed, and leaves %2 for the page number in the loop below.
        const QString foot = Words::tr("Lunaqir · seed %1 · page %2").arg(request.seed);
        // Device pixels in one millimetre. At 600 dots to the inch that is about 23.6, so the band
        // of 8 mm starts about 189 pixels above the bottom.
        const double mm = writer.logicalDpiY() / 25.4;
        // The foot's 5 mm of words, and 3 mm clear above them.
        const double bottom = writer.height(), band = bottom - 8 * mm, slack = 0.2 * mm;
        std::set<int> feet; // pages with their foot; a font's fallback cuts it in pieces

        for (const RecordingEngine::Item& item : writer.Engine().items) {
            const QString where = QStringLiteral("page %1: \"%2\" at %3 mm, the foot's band from %4 mm")
                                      .arg(item.page + 1)
                                      .arg(item.text)
                                      .arg(item.rect.bottom() / mm, 0, 'f', 1)
                                      .arg(band / mm, 0, 'f', 1);
            // The page's lower edge binds every item, the foot's own words too, so it is checked
            // before the foot is let through.
            QVERIFY2(item.rect.bottom() <= bottom + slack, qPrintable(where));
            // Takes two signs to count as the foot: the words are a piece of this page's foot
            // line, and they start inside the band. The words alone would not do, as a "3" in a
            // question higher up is also part of "seed 300".
            if (!item.text.isEmpty() && foot.arg(item.page + 1).contains(item.text)
                && item.rect.top() >= band - slack) {
                feet.insert(item.page);
                continue;
            }
            QVERIFY2(item.rect.bottom() <= band + slack, qPrintable(where));
        }
        // Pages count from 0, so the last index plus one is the number of pages, and each of them
        // has to have shown its foot.
        QCOMPARE(int(feet.size()), writer.Engine().page + 1);
    }

    // Seeds count on from the first, past the last to 0; one is passed over
    // only when its outline's length is out of the range or its shape
    // number is one the sheet has already.
    void exercisesCountOnFromTheSeed_data()
    {
        QTest::addColumn<int>("seed");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<Connectivity>("connectivity");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        // Four seeds are left up to the last one, so eight exercises cannot be had without going
        // on from 0. A high of 0 in this table means that the row asks for no range of lengths.
        QTest::newRow("past the last seed")
            << kMaxExerciseSeed - 3 << 8 << u"difference"_s << Connectivity::Eight << 0 << 0;
        QTest::newRow("a small grid, many alike") << 100 << 6 << u"code"_s << Connectivity::Eight << 0 << 0;
        QTest::newRow("long outlines, kinds in turn")
            << 7 << 16 << u"code,draw,normalise"_s << Connectivity::Eight << 40 << 60;
        QTest::newRow("four neighbours") << 50 << 10 << u"shape-number"_s << Connectivity::Four << 12 << 20;
    }
    void exercisesCountOnFromTheSeed()
    {
        SheetRequest request;
        for (const QString& k : Fetched<QString>("kinds").split(u','))
            request.kinds.push_back(*KindFromKey(k));
        request.count = 8;
        request.seed = Fetched<int>("seed");
        request.size = Fetched<int>("size");
        request.connectivity = Fetched<Connectivity>("connectivity");
        if (Fetched<int>("high") > 0)
            request.length = LengthRange{Fetched<int>("low"), Fetched<int>("high")};
        // The range in force, whether the row asked for one or the request fell back on its own.
        // The reasons for passing a seed over are judged by it.
        const LengthRange range = request.Length();
        const std::vector<Exercise> exercises = Chosen(request);
        QCOMPARE(exercises.size(), std::size_t(8));
        // As digits: a set of byte vectors trips GCC 12's -Wstringop-overread in a Release build.
        std::set<QString> numbers;
        // The next seed not yet accounted for. It moves on past every exercise, so the seeds are
        // followed as one unbroken run.
        int seed = request.seed;
        for (std::size_t i = 0; i < exercises.size(); ++i) {
            ExerciseChoice asked = ChoiceIn(request, int(i), seed);
            // Walks from that seed to the one the sheet took, making the exercise of every seed
            // between. Each one passed over has to have an outline length out of range or a shape
            // number already in the set; one with neither was skipped without a reason.
            for (Exercise passed = MakeExercise(asked); passed.id != exercises[i].id; passed = MakeExercise(asked)) {
                const int n = int(passed.code.size());
                QVERIFY2(n < range.low || n > range.high || numbers.contains(Digits(passed.Chain().ShapeNumber())),
                         qPrintable(passed.id));
                // The remainder by the last seed plus one takes the last seed to 0.
                asked.seed = (asked.seed + 1) % (kMaxExerciseSeed + 1);
                // Coming round to the first seed would mean that the sheet's exercise is not to be
                // found by counting on. The test fails here and does not loop for ever.
                QVERIFY(asked.seed != request.seed);
            }
            const Exercise& e = exercises[i];
            // With several kinds asked for they take turns: of three kinds, exercises 0, 3 and 6
            // have the first.
            QCOMPARE(e.kind, request.kinds[i % request.kinds.size()]);
            QCOMPARE(e.connectivity, request.connectivity);
            QVERIFY2(int(e.code.size()) >= range.low && int(e.code.size()) <= range.high, qPrintable(e.id));
            // insert() reports false in second when the number is there already, so this both
            // checks for a repeat and remembers the number for the next turn.
            QVERIFY2(numbers.insert(Digits(e.Chain().ShapeNumber())).second, qPrintable(e.id));
            // The id alone has to be enough to make the same exercise again.
            QCOMPARE(MakeExercise(ReadExerciseId(e.id).value()).code, e.code);
            seed = (asked.seed + 1) % (kMaxExerciseSeed + 1);
        }
    }

    // What no seeds can give is refused in one sentence.
    void tooMuchAskedIsRefused_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<QString>("said");
        QTest::newRow("outlines longer than the grid holds")
            << 6 << 3 << 200 << 300 << u"only 0 have outlines of 200 to 300 codes, not the 3 asked for"_s;
        // The expected words start after the count the refusal gives, so this row does not fix how
        // many different shape numbers turn up.
        QTest::newRow("more shape numbers than a small grid has")
            << 6 << 200 << 6 << 6 << u"have shape numbers of their own, not the 200 asked for"_s;
    }
    void tooMuchAskedIsRefused()
    {
        SheetRequest request;
        request.size = Fetched<int>("size");
        request.count = Fetched<int>("count");
        request.length = LengthRange{Fetched<int>("low"), Fetched<int>("high")};
        const Result<std::vector<Exercise>> chosen = SheetExercises(request);
        // ok() is checked first, as there is a reason to read only when the request was refused.
        QVERIFY(!chosen.ok());
        QVERIFY2(chosen.why().contains(Fetched<QString>("said")), qPrintable(chosen.why()));
        QVERIFY(!chosen.why().contains(u'\n'));
    }

    // Every id and question in the sheet's words, the seed too, and no date.
    void sheetTextReadsBack_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("paper");
        QTest::addColumn<int>("size");
        QTest::newRow("code, A4") << u"code"_s << u"a4"_s << 10;
        QTest::newRow("difference, letter") << u"difference"_s << u"letter"_s << 7;
        QTest::newRow("normalise, large") << u"normalise"_s << u"a4"_s << 24;
        QTest::newRow("draw") << u"draw"_s << u"a4"_s << 9;
    }
    void sheetTextReadsBack()
    {
        QFETCH(QString, kind);
        QFETCH(QString, paper);
        QFETCH(int, size);
        const QString pdf = Path(u"text.pdf"_s);
        const Run run =
            Lunaqir({u"worksheet"_s, u"--lang"_s, u"en"_s, u"--kind"_s, kind, u"--count"_s, u"5"_s, u"--seed"_s,
                     u"314"_s, u"--size"_s, QString::number(size), u"--paper"_s, paper, u"-o"_s, pdf});
        QCOMPARE(run.status, 0);
        const QString text = PdfText(pdf);
        // pdftotext breaks lines where the sheet wraps them, so both the text and the words looked
        // for are compared with their spaces taken out.
        const QString flat = NoSpace(text);
        QVERIFY2(text.contains(u"Seed 314"_s), qPrintable(text));
        // Has the same kind, count, seed and size as the command above. The paper is left out: the
        // same exercises have to come on A4 and on letter.
        SheetRequest request;
        request.kinds = {*KindFromKey(kind)};
        request.count = 5;
        request.seed = 314;
        request.size = size;
        qsizetype at = 0;
        for (const Exercise& e : Chosen(request)) {
            // Searching from the previous id checks the order as well. A missing id gives -1,
            // which is below at and fails.
            const qsizetype id = flat.indexOf(NoSpace(u"Exercise "_s + e.id), at);
            QVERIFY2(id >= at, qPrintable(e.id));
            const QString question = Question(e, Answering::OnPaper);
            QVERIFY2(flat.indexOf(NoSpace(question), id) > id, qPrintable(question));
            at = id;
        }
        QVERIFY(!text.contains(QString::number(QDate::currentDate().year())));
        // On paper a shape is shaded, never typed as rows.
        QCOMPARE(flat.contains(NoSpace(u"Shade the squares"_s)), kind == u"draw");
        QVERIFY(!flat.contains(NoSpace(u"rows of # and ."_s)));
        // pdfinfo gives the size in points, 72 to the inch: letter is 8.5 by 11 inches, hence 612
        // by 792, and A4 is 210 by 297 mm, hence 595 by 842 when rounded.
        const QString pageSize = Program(u"pdfinfo"_s, {pdf}).out;
        QVERIFY2(pageSize.contains(paper == u"letter" ? u"612 x 792 pts (letter)"_s : u"595 x 842 pts (A4)"_s),
                 qPrintable(pageSize));
    }

    // The rendered page has each grid where the sheet says it put it, its
    // black pixels shaded and no others.
    void gridWhereDrawn_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("paper");
        QTest::addColumn<bool>("key");
        QTest::newRow("A4, 7 mm cells") << int(ExerciseKind::Code) << 10 << int(Paper::A4) << false;
        QTest::newRow("letter, 4 mm cells") << int(ExerciseKind::ShapeNumber) << 24 << int(Paper::Letter) << false;
        QTest::newRow("draw: blank grids") << int(ExerciseKind::Draw) << 8 << int(Paper::A4) << false;
        QTest::newRow("draw key: the answers shaded") << int(ExerciseKind::Draw) << 8 << int(Paper::A4) << true;
    }
    void gridWhereDrawn()
    {
        QFETCH(int, kind);
        QFETCH(int, size);
        QFETCH(int, paper);
        QFETCH(bool, key);
        SheetRequest request;
        request.kinds = {ExerciseKind(kind)};
        request.count = 4;
        request.seed = 2718;
        request.size = size;
        request.paper = Paper(paper);
        const std::vector<Exercise> exercises = Chosen(request);
        // Filled by WorksheetPdf with the page, place and cell size of every grid. The test trusts
        // none of it and looks at those places in the rendered page.
        std::vector<PlacedGrid> placed;
        const QString pdf = Path(u"grid.pdf"_s);
        Write(pdf, WorksheetPdf(request, exercises, key ? SheetPart::Key : SheetPart::Sheet, &placed));
        // The loop uses one index for both lists, so their sizes have to agree first.
        QCOMPARE(placed.size(), exercises.size());
        // About 3.9 dots to the millimetre, which makes a 4 mm cell nearly 16 dots wide and leaves
        // a sample a quarter of the way in about 4 dots from the nearest lines.
        constexpr int kDpi = 100;
        constexpr double kDotsPerMm = kDpi / 25.4;
        int checked = 0;
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const PlacedGrid& grid = placed[i];
            const Exercise& e = exercises[i];
            QCOMPARE(grid.id, e.id);
            QCOMPARE(grid.key, key);
            QVERIFY(grid.cellMm >= 4);
            // Placed pages count from 0, pdftoppm's from 1.
            const QString page = QString::number(grid.page + 1);
            const QString stem = Path(u"page"_s);
            // The same page is given as first and last, and -singlefile keeps the page number out
            // of the name, so the picture is found at the stem plus .png.
            QCOMPARE(Program(u"pdftoppm"_s, {u"-r"_s, QString::number(kDpi), u"-f"_s, page, u"-l"_s, page, u"-png"_s,
                                             u"-singlefile"_s, pdf, stem})
                         .status,
                     0);
            const QImage image(stem + u".png"_s);
            QVERIFY(!image.isNull());
            // On a key the shape is the answer to be drawn, on a sheet the exercise's own shape.
            const Shape expected = key ? DrawAnswer(e) : e.shape;
            // A draw exercise on the sheet is a blank grid, so there every cell has to be light,
            // even where the shape has a black pixel.
            const bool shaded = key || e.kind != ExerciseKind::Draw;
            for (int y = 0; y < e.shape.height; ++y)
                for (int x = 0; x < e.shape.width; ++x) {
                    // A quarter into the cell: clear of the lines and of the start's dot.
                    const QPointF mm = grid.mm.topLeft() + QPointF((x + 0.25) * grid.cellMm, (y + 0.25) * grid.cellMm);
                    // qGray runs from 0 for black to 255 for white, and below 160 counts as
                    // shaded.
                    const int grey = qGray(image.pixel(QPoint(int(mm.x() * kDotsPerMm), int(mm.y() * kDotsPerMm))));
                    const bool dark = grey < 160;
                    QVERIFY2(dark == (shaded && expected.Black(QPoint(x, y))),
                             qPrintable(u"%1 pixel (%2, %3): grey %4"_s.arg(e.id).arg(x).arg(y).arg(grey)));
                    ++checked;
                }
            // A grid line along the top edge, halfway between two corners.
            const QPoint line = ((grid.mm.topLeft() + QPointF(0.5 * grid.cellMm, 0)) * kDotsPerMm).toPoint();
            int darkest = 255;
            // Rounding to whole dots can miss a thin line by one, so the darkest of three rows is
            // taken. The limit of 230 is looser than that for cells, because a thin line smoothed
            // over two rows comes out as a light grey.
            for (int dy = -1; dy <= 1; ++dy)
                darkest = std::min(darkest, qGray(image.pixel(line + QPoint(0, dy))));
            QVERIFY2(darkest < 230, qPrintable(u"%1: grey %2"_s.arg(e.id).arg(darkest)));
        }
        // Without this, a run with no grids or empty shapes would pass with no cell looked at.
        QVERIFY(checked > 0);
    }

    // Two runs of the same request: the same words, and the same bytes but
    // for the date and the font subsets' tags.
    void sameRequestSameSheet_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << u"en"_s;
        QTest::newRow("Chinese") << u"zh_TW"_s;
    }
    void sameRequestSameSheet()
    {
        QFETCH(QString, language);
        QList<QByteArray> files;
        QStringList texts;
        // The program is run twice in full, each run writing a file of its own, so the comparison
        // covers everything from the options to the PDF.
        for (int i = 0; i < 2; ++i) {
            const QString pdf = Path(u"same%1.pdf"_s.arg(i));
            QCOMPARE(Lunaqir({u"worksheet"_s, u"--lang"_s, language, u"--seed"_s, u"99"_s, u"--count"_s, u"6"_s,
                              u"-o"_s, pdf, u"--key-in-sheet"_s})
                         .status,
                     0);
            files += Read(pdf);
            texts += PdfText(pdf);
        }
        // Two empty texts would compare equal, so the first must hold something.
        QVERIFY(!texts[0].isEmpty());
        QCOMPARE(texts[0], texts[1]);
        QCOMPARE(Steady(files[0]), Steady(files[1]));
    }

    // The key's answers are the exercises' answers, and for the code kind
    // the measures a teacher asks about next.
    void keyAnswers_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("code") << u"code"_s;
        QTest::newRow("shape-number") << u"shape-number"_s;
        QTest::newRow("normalise, reverse") << u"normalise"_s;
    }
    void keyAnswers()
    {
        QFETCH(QString, kind);
        const QString sheet = Path(u"k-sheet.pdf"_s), key = Path(u"k-key.pdf"_s);
        QCOMPARE(Lunaqir({u"worksheet"_s, u"--lang"_s, u"en"_s, u"--kind"_s, kind, u"--seed"_s, u"505"_s, u"--count"_s,
                          u"8"_s, u"--direction"_s, u"reverse"_s, u"-o"_s, sheet, u"--answers"_s, key})
                     .status,
                 0);
        // The text is read in its page layout here, and the spaces are dropped, which is why the
        // labels below are written without any.
        const QString flat = NoSpace(PdfLayoutText(key));
        QVERIFY(flat.contains(u"answerkey"_s));
        SheetRequest request;
        request.kinds = {*KindFromKey(kind)};
        request.count = 8;
        request.seed = 505;
        // Matches --direction reverse on the command line. The travel is part of what is asked, so
        // the expected answers have to be worked out with it too.
        request.travel = Travel::Reverse;
        const std::vector<Exercise> exercises = Chosen(request);
        for (std::size_t i = 0; i < exercises.size(); ++i) {
            const Exercise& e = exercises[i];
            // The grid's numbers may come between the id and the answer.
            const qsizetype id = flat.indexOf(NoSpace(u"Exercise"_s + e.id));
            QVERIFY2(id >= 0, qPrintable(e.id));
            // An entry runs from this id to the next one, or to the end of the text for the last.
            // An answer printed under another exercise is therefore not taken for this one's.
            const qsizetype next =
                i + 1 < exercises.size() ? flat.indexOf(NoSpace(u"Exercise"_s + exercises[i + 1].id)) : flat.size();
            const QString entry = flat.mid(id, next - id);
            QVERIFY2(entry.contains(u"Answer:"_s + ExerciseAnswer(e)), qPrintable(entry));
            if (e.kind == ExerciseKind::Code) {
                QVERIFY(entry.contains(u"Length:%1"_s.arg(e.code.size())));
                QVERIFY(entry.contains(u"Firstdifference:"_s + Digits(e.Chain().FirstDifference())));
                QVERIFY(entry.contains(u"Shapenumber:"_s + Digits(e.Chain().ShapeNumber())));
            }
        }
        // The sheet handed to pupils must not show the answer. The spaces are kept in this text,
        // so the label is written with its space.
        QVERIFY(!PdfText(sheet).contains(u"Answer: "_s + ExerciseAnswer(exercises[0])));
    }

    // --html: the same exercises as a page to practise on, beside the sheet.
    void thePracticePageBesideTheSheet()
    {
        const QString sheet = Path(u"paged.pdf"_s), page = Path(u"paged.html"_s);
        QCOMPARE(Lunaqir({u"worksheet"_s, u"--lang"_s, u"en"_s, u"--seed"_s, u"7"_s, u"--count"_s, u"3"_s, u"-o"_s,
                          sheet, u"--html"_s, page})
                     .status,
                 0);
        QFile file(page);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        // Count and seed are the two fields set; the rest has to equal what the command line uses
        // when not told otherwise, or the ids would differ.
        SheetRequest asked;
        asked.count = 3;
        asked.seed = 7;
        for (const Exercise& e : Chosen(asked))
            QVERIFY2(html.contains(e.id) && PdfText(sheet).contains(e.id), qPrintable(e.id));
        QVERIFY(html.contains(u"<svg"_s));
        // The page has to work from the file alone. This is strict enough that even a namespace
        // address inside the svg element would fail it.
        QVERIFY(!html.contains(u"http://"_s) && !html.contains(u"https://"_s));
    }

    // Makes one request twice, first as a sheet with a separate key, then as a single file. The
    // page counts have to add up exactly, so the key inside a sheet starts on a page of its own
    // and takes as many pages as it does alone.
    void keyInSheetAddsItsPages()
    {
        const QStringList common{u"worksheet"_s, u"--lang"_s, u"en"_s, u"--seed"_s, u"7"_s, u"--count"_s, u"30"_s};
        const QString alone = Path(u"alone.pdf"_s), key = Path(u"alone-key.pdf"_s), both = Path(u"both.pdf"_s);
        QCOMPARE(Lunaqir(common + QStringList{u"-o"_s, alone, u"--answers"_s, key}).status, 0);
        QCOMPARE(Lunaqir(common + QStringList{u"-o"_s, both, u"--key-in-sheet"_s}).status, 0);
        const int sheetPages = PdfPages(alone), keyPages = PdfPages(key);
        QVERIFY(sheetPages > 3); // thirty exercises run over many pages
        QVERIFY(keyPages >= 1);
        QCOMPARE(PdfPages(both), sheetPages + keyPages);
        QVERIFY(NoSpace(PdfText(both)).contains(u"answerkey"_s));
    }

    // Chinese words come out of the PDF as Chinese, in the embedded start face.
    void chineseTextExtracts()
    {
        const QString pdf = Path(u"zh.pdf"_s);
        QCOMPARE(
            Lunaqir({u"worksheet"_s, u"--lang"_s, u"zh_TW"_s, u"--seed"_s, u"12"_s, u"--count"_s, u"2"_s, u"-o"_s, pdf})
                .status,
            0);
        const QString text = PdfText(pdf);
        // Count and seed alone are set, as on the command line above; the language changes the
        // words and not the exercises.
        SheetRequest asked;
        asked.count = 2;
        asked.seed = 12;
        for (const Exercise& e : Chosen(asked))
            QVERIFY2(text.contains(u"練習 "_s + e.id), qPrintable(text));
        const QString fonts = Program(u"pdffonts"_s, {pdf}).out;
        const QStringList kai = fonts.split(u'\n').filter(u"ZenKai"_s); // the start face's own name
        QVERIFY2(!kai.isEmpty(), qPrintable(fonts));
        // pdffonts lists embedded, subset and Unicode map next to each other, so the pattern wants
        // yes, then either word, then yes. A row with "yes yes no" fails, as its text could not be
        // read back reliably.
        for (const QString& line : kai) // embedded, with a text map
            QVERIFY2(line.contains(QRegularExpression(u"yes\\s+\\S+\\s+yes"_s)), qPrintable(line));
    }

    // One sentence, status 2, and whatever was there before still there.
    void badInput_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("target"); // the -o file; "DIR" for the folder itself
        QTest::addColumn<QString>("said");
        // 0 and 201 lie just outside the range of 1 to 200, one on either side.
        QTest::newRow("count 0") << QStringList{u"worksheet"_s, u"--count"_s, u"0"_s} << u"out.pdf"_s
                                 << u"--count is a whole number from 1 to 200"_s;
        QTest::newRow("count 201") << QStringList{u"worksheet"_s, u"--count"_s, u"201"_s} << u"out.pdf"_s
                                   << u"--count is a whole number from 1 to 200"_s;
        QTest::newRow("quiz, count 201") << QStringList{u"quiz"_s, u"--count"_s, u"201"_s} << u"out.xml"_s
                                         << u"--count is a whole number from 1 to 200"_s;
        QTest::newRow("paper b5") << QStringList{u"worksheet"_s, u"--paper"_s, u"b5"_s} << u"out.pdf"_s
                                  << u"--paper is a4 or letter, not \"b5\""_s;
        QTest::newRow("both keys") << QStringList{u"worksheet"_s, u"--key-in-sheet"_s, u"--answers"_s, u"k.pdf"_s}
                                   << u"out.pdf"_s << u"not both"_s;
        QTest::newRow("a folder") << QStringList{u"worksheet"_s} << u"DIR"_s << u"cannot be written"_s;
        QTest::newRow("quiz to a folder") << QStringList{u"quiz"_s} << u"DIR"_s << u"cannot be written"_s;
        // The program runs inside the temporary folder, so this relative name and the full path
        // given to -o are two spellings of one file. Comparing the two names as text would not
        // notice.
        QTest::newRow("key on the sheet")
            << QStringList{u"worksheet"_s, u"--answers"_s, u"out.pdf"_s} << u"out.pdf"_s << u"a file of its own"_s;
        // The dot is the temporary folder itself. The sheet could be written here and just the key
        // cannot, yet out.pdf must still hold its earlier content: nothing may be replaced until
        // both can be.
        QTest::newRow("key to a folder") << QStringList{u"worksheet"_s, u"--answers"_s, u"."_s} << u"out.pdf"_s
                                         << u"cannot be written"_s;
        QTest::newRow("no permission") << QStringList{u"worksheet"_s} << u"locked/out.pdf"_s << u"cannot be written"_s;
        QTest::newRow("quiz of draw") << QStringList{u"quiz"_s, u"--kind"_s, u"draw"_s} << u"out.xml"_s
                                      << u"a draw exercise cannot be a short-answer question"_s;
    }
    void badInput()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, target);
        QFETCH(QString, said);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QDir d(dir.path());
        QVERIFY(d.mkdir(u"locked"_s));
        const QString earlier = d.filePath(u"locked/out.pdf"_s);
        // Every place a row may aim at holds a file already, so the checks at the end can tell
        // whether a refused run touched it.
        Write(earlier, "an earlier sheet");
        for (const QString& name : {u"out.pdf"_s, u"out.xml"_s})
            Write(d.filePath(name), "an earlier file");
        // Read and enter but not write, so for an ordinary user no file can be made or replaced in
        // this folder.
        QFile::setPermissions(d.filePath(u"locked"_s), QFile::ReadOwner | QFile::ExeOwner);
        const QString output = target == u"DIR" ? dir.path() : d.filePath(target);
        // The command is put together here and not run through Lunaqir(), because it needs a
        // working directory and, for root, another command in front.
        QStringList command{QStringLiteral(LUNAQIR_PROGRAM)};
        command += arguments + QStringList{u"--lang"_s, u"en"_s, u"--seed"_s, u"1"_s, u"-o"_s, output};
        // Root writes into a folder of mode 0500 anyway: for root the folder
        // is made read-only by a bind mount, in a mount namespace of the
        // program's own, which binds root too.
        if (target.startsWith(u"locked") && geteuid() == 0)
            command = QStringList{u"unshare"_s,
                                  u"--mount"_s,
                                  u"--propagation"_s,
                                  u"private"_s,
                                  u"sh"_s,
                                  u"-c"_s,
                                  u"mount --bind \"$0\" \"$0\" && mount -o remount,bind,ro \"$0\" || exit 77; "
                                  u"exec \"$@\""_s,
                                  d.filePath(u"locked"_s)}
                      + command;
        // In the command wrapped for root, the word after the script becomes $0, the locked
        // folder, and the rest $@, the program with its options. The folder is bound onto itself
        // first, so that the read-only remount touches that mount alone. exec puts the program in
        // the shell's place, so its own exit status is the one seen below.
        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.start(command.first(), command.mid(1));
        QVERIFY(process.waitForFinished(60000));
        // 77 comes from the script when a mount fails. The case cannot be set up on such a
        // machine, so the row is skipped and not failed.
        if (process.exitCode() == 77)
            QSKIP("no read-only mount can be made here");
        const QString err = QString::fromUtf8(process.readAllStandardError());
        QCOMPARE(process.exitCode(), 2);
        // The reason has to be on the first line of the error output, behind the program's name.
        QVERIFY2(err.startsWith(u"lunaqir: "_s) && err.section(u'\n', 0, 0).contains(said), qPrintable(err));
        // Gives the write permission back, without which the temporary folder could not clear out
        // its locked part.
        QFile::setPermissions(d.filePath(u"locked"_s), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(Read(earlier), QByteArray("an earlier sheet"));
        QCOMPARE(Read(d.filePath(u"out.pdf"_s)), QByteArray("an earlier file"));
        QCOMPARE(Read(d.filePath(u"out.xml"_s)), QByteArray("an earlier file"));
        // Lists the files left at the top of the folder, so a half-written file or a key from a
        // refused run would show up as an extra name. The inner parentheses keep the macro from
        // splitting the list at its comma.
        QCOMPARE(d.entryList(QDir::Files | QDir::NoDotAndDotDot), (QStringList{u"out.pdf"_s, u"out.xml"_s}));
    }

    void acceptedAnswers_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QStringList>("accepted");
        // A right answer may be typed in three ways: the digits in one piece, every digit apart,
        // or in groups of ten. Eleven digits make the groups 0066442210 and 7.
        QTest::newRow("eleven codes") << u"00664422107"_s
                                      << QStringList{u"00664422107"_s, u"0 0 6 6 4 4 2 2 1 0 7"_s, u"0066442210 7"_s};
        // Ten digits are one full group, so the third way would repeat the first and is left out.
        QTest::newRow("ten: the groups are the digits")
            << u"0066442210"_s << QStringList{u"0066442210"_s, u"0 0 6 6 4 4 2 2 1 0"_s};
        // Twenty-one digits make two full groups of ten and one digit left over.
        QTest::newRow("twenty-one") << u"012345670123456701234"_s
                                    << QStringList{u"012345670123456701234"_s,
                                                   u"0 1 2 3 4 5 6 7 0 1 2 3 4 5 6 7 0 1 2 3 4"_s,
                                                   u"0123456701 2345670123 4"_s};
    }
    void acceptedAnswers()
    {
        QFETCH(QString, digits);
        QFETCH(QStringList, accepted);
        QCOMPARE(AcceptedAnswers(digits), accepted);
    }

    // Each question: a short answer named by its id, its picture inside
    // its text, the answers those of `lunaqir exercise ID --answer`.
    void quizQuestions_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("rule");
        QTest::newRow("code") << u"code"_s << u"first-return"_s;
        QTest::newRow("difference, textbook") << u"difference"_s << u"textbook"_s;
        QTest::newRow("shape-number") << u"shape-number"_s << u"first-return"_s;
        QTest::newRow("normalise") << u"normalise"_s << u"textbook"_s;
        // Five questions over three kinds come out as next, stop, resample, next, stop.
        QTest::newRow("next, stop and resample in turn") << u"next,stop,resample"_s << u"first-return"_s;
    }
    void quizQuestions()
    {
        QFETCH(QString, kind);
        QFETCH(QString, rule);
        const QString xml = Path(u"quiz.xml"_s);
        const Run run = Lunaqir({u"quiz"_s, u"--lang"_s, u"en"_s, u"--kind"_s, kind, u"--rule"_s, rule, u"--seed"_s,
                                 u"4242"_s, u"--count"_s, u"5"_s, u"-o"_s, xml});
        QCOMPARE(run.status, 0);
        const std::vector<QuizQuestion> questions = Questions(Read(xml));
        // Also catches a file that could not be parsed, since Questions() returns nothing for it.
        QCOMPARE(questions.size(), std::size_t(5));
        QStringList names;
        for (const QuizQuestion& q : questions) {
            // Takes the exercise's id out of the longer name. The ids are gathered and compared
            // with the request's own exercises, order included, at the end.
            static const QRegularExpression idIn(u"([CFSNDXHG]\\d+M?R?[EF]?\\d?-\\d+(?:-V\\d+)?)"_s);
            const QString id = idIn.match(q.name).captured(1);
            QVERIFY2(!id.isEmpty(), qPrintable(q.name));
            names += id;
            QVERIFY(!q.fileName.isEmpty());
            // Moodle replaces this marker with the place where it keeps a question's files, so the
            // name after it must be that of the file element or the picture would not show.
            QVERIFY2(q.text.contains(u"@@PLUGINFILE@@/"_s + q.fileName), qPrintable(q.text));
            QCOMPARE(q.filePath, u"/"_s);
            QCOMPARE(q.fileEncoding, u"base64"_s);
            // Made from the id alone, so the text and picture are held against what the id stands
            // for.
            const Exercise e = MakeExercise(ReadExerciseId(id).value());
            // The question text is HTML, so the plain question is escaped before it is looked for.
            QVERIFY(q.text.contains(Question(e).toHtmlEscaped()));
            // Two images are equal only when their pixel formats are too, and decoding a PNG may
            // give another one. The picture is converted before the comparison.
            QCOMPARE(QImage::fromData(q.file, "png").convertToFormat(QImage::Format_RGB32), ExercisePicture(e));
            QVERIFY(q.feedback.contains(u"lunaqir check "_s + id));

            const Run answer = Lunaqir({u"exercise"_s, id, u"--answer"_s, u"--lang"_s, u"en"_s});
            // Everything after the first "Answer: ", with the line end trimmed off. English is
            // asked for above so that this label is there to find.
            const QString digits = answer.out.section(u"Answer: "_s, 1).trimmed();
            QVERIFY(!digits.isEmpty());
            // value() gives an empty string when there is no such entry, so a question without
            // answers fails the comparison and does not stop the run.
            QCOMPARE(q.answers.value(0), digits);
            // The right answer's forms at 100 %, then the predictable wrong ones at 0 %.
            const qsizetype forms = AcceptedAnswers(digits).size();
            // Twelve digits have three accepted forms, so the first three fractions must be 100
            // and all the rest 0. If answers are missing, mid() returns a shorter list and the
            // comparison fails.
            QCOMPARE(q.fractions.mid(0, forms), QStringList(forms, u"100"_s));
            QCOMPARE(q.fractions.mid(forms), QStringList(q.fractions.size() - forms, u"0"_s));
            for (const QString& a : q.answers.mid(0, forms))
                QCOMPARE(QString(a).remove(u' '), digits);
            // Splitting at an empty separator gives the single digits with an empty part at each
            // end; those are dropped before joining.
            if (digits.size() > 1) // a single digit is written one way
                QCOMPARE(q.answers.value(1), digits.split(QString(), Qt::SkipEmptyParts).join(u' '));
            // Above ten digits the third form is the grouped one, and its first group has to be
            // the first ten digits.
            if (digits.size() > 10)
                QCOMPARE(q.answers.value(2).split(u' ').first(), digits.left(10));
        }
        SheetRequest request;
        request.kinds.clear();
        for (const QString& k : kind.split(u','))
            request.kinds.push_back(*KindFromKey(k));
        request.rule = *ExerciseRuleFromKey(rule);
        request.seed = 4242;
        request.count = 5;
        QStringList expected;
        for (const Exercise& e : Chosen(request))
            expected += e.id;
        QCOMPARE(names, expected);
    }

    // --variants: each question a category of its variants, every element
    // one MoodleDocs lists under its parent; each variant's right answers
    // those of `lunaqir exercise ID --answer`, and each wrong answer at 0 %
    // what `lunaqir check` says of it, in either language.
    void quizVariants_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << u"en"_s;
        QTest::newRow("zh_TW") << u"zh_TW"_s;
    }
    void quizVariants()
    {
        QFETCH(QString, language);
        const QString xml = Path(u"variants.xml"_s);
        const Run run = Lunaqir({u"quiz"_s, u"--lang"_s, language, u"--kind"_s, u"code,normalise,stop"_s, u"--seed"_s,
                                 u"4242"_s, u"--count"_s, u"3"_s, u"--variants"_s, u"3"_s, u"-o"_s, xml});
        QCOMPARE(run.status, 0);
        // From the Moodle XML format's page: the children each element may have.
        static const std::map<QString, QSet<QString>> kChildren{
            {u"quiz"_s, {u"question"_s}},
            {u"question"_s,
             {u"category"_s, u"info"_s, u"name"_s, u"questiontext"_s, u"generalfeedback"_s, u"defaultgrade"_s,
              u"penalty"_s, u"hidden"_s, u"usecase"_s, u"answer"_s}},
            {u"category"_s, {u"text"_s}},
            {u"info"_s, {u"text"_s}},
            {u"name"_s, {u"text"_s}},
            {u"questiontext"_s, {u"text"_s, u"file"_s}},
            {u"generalfeedback"_s, {u"text"_s}},
            {u"answer"_s, {u"text"_s, u"feedback"_s}},
            {u"feedback"_s, {u"text"_s}},
        };
        struct Entry {
            QString text, fraction, feedback;
        };
        // Questions() turns down anything that is not a short answer, and this file has category
        // entries, so it is read by hand into this type. Inside this method the name hides the
        // Question() function.
        struct Question {
            QString type, category, name;
            std::vector<Entry> answers;
        };
        std::vector<Question> questions;
        // The names of the elements now open, outermost first. The last one is the parent of
        // whatever starts next.
        QStringList path;
        QXmlStreamReader r(Read(xml));
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement()) {
                const QString name = r.name().toString();
                // Checked before the new name is added to the path. The count() comes first
                // because at() throws for an element the table does not know.
                if (path.isEmpty())
                    QCOMPARE(name, u"quiz"_s);
                else
                    QVERIFY2(kChildren.count(path.last()) && kChildren.at(path.last()).contains(name),
                             qPrintable(path.join(u'/') + u'/' + name));
                if (name == u"question")
                    questions.push_back({r.attributes().value(u"type"_s).toString(), {}, {}, {}});
                // A question is sure to exist here, since the check above has already returned for
                // an answer that stands anywhere else.
                if (name == u"answer")
                    questions.back().answers.push_back({{}, r.attributes().value(u"fraction"_s).toString(), {}});
                path += name;
            } else if (r.isEndElement()) {
                path.removeLast();
            } else if (r.isCharacters() && !r.isWhitespace() && path.last() == u"text") {
                // The words are in a text element, and the one around it tells what they are for.
                // In quiz/question/answer/feedback/text that is feedback, which goes to the answer
                // opened last.
                const QString parent = path.value(path.size() - 2);
                Question& q = questions.back();
                if (parent == u"category")
                    q.category = r.text().toString();
                else if (parent == u"name")
                    q.name = r.text().toString();
                else if (parent == u"answer")
                    q.answers.back().text = r.text().toString();
                else if (parent == u"feedback")
                    q.answers.back().feedback = r.text().toString();
            }
        }
        // The loop also ends on broken XML, because atEnd() is true after an error.
        QVERIFY(!r.hasError());
        // Three questions asked for, each written as one category entry and three variants, make
        // twelve.
        QCOMPARE(questions.size(), std::size_t(3 * (1 + 3)));

        // Without variants, the same request's questions are the variants' first.
        SheetRequest request;
        request.kinds = {ExerciseKind::Code, ExerciseKind::Normalise, ExerciseKind::Stop};
        request.seed = 4242;
        request.count = 3;
        const std::vector<Exercise> first = Chosen(request);
        QStringList ids, categories;
        std::set<QString> kindsOfMistake;
        for (std::size_t q = 0; q < 3; ++q) {
            // Each group is four entries long: group 2 has its category at 8 and its variants at
            // 9, 10 and 11.
            const Question& category = questions[q * 4];
            QCOMPARE(category.type, u"category"_s);
            QVERIFY2(category.category.startsWith(u"$course$/top/Lunaqir "_s), qPrintable(category.category));
            categories += category.category;
            for (std::size_t v = 0; v < 3; ++v) {
                const Question& question = questions[q * 4 + 1 + v];
                QCOMPARE(question.type, u"shortanswer"_s);
                // The id is the last word of the question's name, whatever language the words
                // before it are in.
                const QString id = question.name.section(u' ', -1);
                const Exercise e = MakeExercise(ReadExerciseId(id).value());
                // Variants may differ in shape but not in task: kind, grid width and rule stay
                // those of the exercise they stand in for.
                QCOMPARE(e.kind, first[q].kind);
                QCOMPARE(e.shape.width, first[q].shape.width);
                QCOMPARE(e.rule, first[q].rule);
                if (v == 0)
                    QCOMPARE(id, first[q].id);
                ids += id;
                // Asked for in English on both rows, because the label looked for is the English
                // one.
                const QString digits = Lunaqir({u"exercise"_s, id, u"--answer"_s, u"--lang"_s, u"en"_s})
                                           .out.section(u"Answer: "_s, 1)
                                           .trimmed();
                QStringList wrongDigits;
                for (const Entry& a : question.answers) {
                    // Some answers are the same digits with spaces, so they are compared without
                    // them.
                    const QString typed = QString(a.text).remove(u' ');
                    if (a.fraction == u"100") {
                        QCOMPARE(typed, digits);
                        continue;
                    }
                    QCOMPARE(a.fraction, u"0"_s);
                    // A mistake that happens to give the right digits must not be listed as wrong.
                    QVERIFY(typed != digits);
                    if (a.text != typed) // the same digits spaced: said the same
                        continue;
                    QVERIFY2(!wrongDigits.contains(typed), qPrintable(id + u' ' + typed));
                    wrongDigits += typed;
                    const Run check = Lunaqir({u"check"_s, u"--lang"_s, language, id, typed, u"--json"_s});
                    // Status 1 is a checked answer that is wrong, unlike the 2 that badInput
                    // expects for a refused command.
                    QCOMPARE(check.status, 1);
                    const QJsonObject verdict = QJsonDocument::fromJson(check.out.toUtf8()).object();
                    // The feedback has to be the program's own explanation in the row's language,
                    // escaped because the quiz shows it as HTML.
                    QCOMPARE(a.feedback, verdict[u"explanation"_s].toString().toHtmlEscaped());
                    // Gathered over all nine variants, since a single question need not give rise
                    // to every kind of mistake looked for at the end.
                    kindsOfMistake.insert(verdict[u"kind_of_mistake"_s].toString());
                }
                QVERIFY2(!wrongDigits.isEmpty(), qPrintable(id));
            }
        }
        // A set drops repeats, so equal sizes mean that no id was used twice.
        QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), ids.size());
        QCOMPARE(QSet<QString>(categories.begin(), categories.end()).size(), categories.size());
        // The other rule walks whole outlines as this one does: no entry of its own.
        for (const QString& kind : {u"other_start"_s, u"other_direction"_s, u"other_connectivity"_s, u"too_long"_s})
            QVERIFY2(kindsOfMistake.count(kind), qPrintable(kind));
    }
};

// Supplies main(), which creates the application object and runs the slots. The test class is
// declared in a source file and not a header, so the code moc writes for it is included after it.
QTEST_MAIN(SheetTest)
#include "test_sheet.moc"
