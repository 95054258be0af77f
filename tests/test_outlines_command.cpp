// `lunaqir outlines` as a user runs it: one picture gives one JSON object
// of every outline with its features, several or a folder give JSON lines
// in the order given, --csv one outline a row; a picture that cannot be
// read is told and passed over; --jobs changes nothing but the time.
#include "report/outlines_report.h"
#include "tests/program_run.h"
#include "trace/every_outline.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace lunaqir;
using namespace Qt::StringLiterals;

namespace {

// A ring with a dot in its hole, and a bar on the right edge.
QImage Rings()
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.fillRect(5, 5, 20, 20, Qt::black);
    p.fillRect(9, 9, 12, 12, Qt::white);
    p.fillRect(14, 14, 2, 2, Qt::black);
    p.fillRect(36, 0, 4, 30, Qt::black);
    return image;
}

Bitmap BitmapOf(const QImage& image)
{
    Bitmap b(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            b.Set(QPoint(x, y), qGray(image.pixel(x, y)) < 128);
    return b;
}

QJsonObject Object(const QString& line)
{
    return QJsonDocument::fromJson(line.toUtf8()).object();
}

} // namespace

class OutlinesCommandTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;
    QString Path(const QString& name) const { return dir_.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        QVERIFY(Rings().save(Path(u"rings.png"_s)));
        QVERIFY(QDir(dir_.path()).mkdir(u"folder"_s));
        QVERIFY(Rings().mirrored().save(Path(u"folder/b.png"_s)));
        QVERIFY(Rings().transformed(QTransform().rotate(90)).save(Path(u"folder/a.png"_s)));
        Write(Path(u"broken.png"_s), "\x89PNG not really");
    }

    // The tree and every feature, as the tracer and the chain code give them.
    void onePictureOneObject()
    {
        const Run run = Lunaqir({u"outlines"_s, Path(u"rings.png"_s)});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out.count(u'\n'), 1);
        const QJsonObject picture = Object(run.out);
        QCOMPARE(picture[u"picture"_s].toString(), Path(u"rings.png"_s));
        QCOMPARE(picture[u"width"_s].toInt(), 40);
        QCOMPARE(picture[u"height"_s].toInt(), 30);
        const std::vector<NestedOutline> expected = EveryOutline(BitmapOf(Rings()));
        const QJsonArray outlines = picture[u"outlines"_s].toArray();
        QCOMPARE(outlines.size(), qsizetype(expected.size()));
        QCOMPARE(outlines.size(), 4); // the ring, its hole, the dot in it, the bar
        for (qsizetype i = 0; i < outlines.size(); ++i) {
            const QJsonObject o = outlines[i].toObject();
            const NestedOutline& e = expected[std::size_t(i)];
            QCOMPARE(o[u"codes"_s].toString(), Digits(e.chain));
            QCOMPARE(o[u"length"_s].toInt(), int(e.chain.codes.size()));
            QCOMPARE(o[u"start"_s].toArray(), (QJsonArray{e.chain.start.x(), e.chain.start.y()}));
            QCOMPARE(o[u"hole"_s].toBool(), e.hole);
            QCOMPARE(o[u"depth"_s].toInt(), e.depth);
            QCOMPARE(o[u"parent"_s].isNull() ? -1 : o[u"parent"_s].toInt(), e.parent);
            QCOMPARE(o[u"shape_number"_s].toString(), Digits(e.chain.ShapeNumber()));
            QVERIFY(e.hole ? o[u"area"_s].toDouble() < 0 : o[u"area"_s].toDouble() >= 0);
            double sum = 0, odd = 0;
            const QJsonArray histogram = o[u"histogram"_s].toArray();
            QCOMPARE(histogram.size(), 8);
            for (qsizetype c = 0; c < 8; ++c) {
                sum += histogram[c].toDouble();
                odd += c % 2 ? histogram[c].toDouble() : 0;
            }
            QVERIFY(std::abs(sum - 1) < 1e-9);
            const auto n = double(e.chain.codes.size());
            QVERIFY(std::abs(o[u"perimeter"_s].toDouble() - (n * (1 - odd) + std::sqrt(2.0) * n * odd)) < 1e-6);
        }
        // In the scan's order: the bar on the edge, closed along it (its top
        // row is the picture's first); the ring; its hole; the dot in the hole.
        QCOMPARE(outlines[0].toObject()[u"bounds"_s].toObject()[u"right"_s].toInt(), 39);
        QCOMPARE(outlines[2].toObject()[u"parent"_s].toInt(), 1);
        QCOMPARE(outlines[3].toObject()[u"parent"_s].toInt(), 2);
        QCOMPARE(outlines[3].toObject()[u"depth"_s].toInt(), 2);
        // Written by hand, as Qt's own writer would write it: the same bytes.
        const QByteArray line = run.out.trimmed().toUtf8();
        QCOMPARE(QJsonDocument::fromJson(line).toJson(QJsonDocument::Compact), line);
    }

    // The JSON line written straight out is what QJsonDocument writes, for
    // names that need escaping and numbers of every kind.
    void theJsonLineIsQtsOwn_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");
        QTest::newRow("plain") << u"rings.png"_s << 40;
        QTest::newRow("quotes, a backslash, a tab, Chinese") << u"a \"b\"\\c\td 螞蟻.png"_s << 40;
        QTest::newRow("a control character") << u"x\u0001y.png"_s << 40;
        QTest::newRow("large areas and lengths") << u"page.png"_s << 1500;
    }
    void theJsonLineIsQtsOwn()
    {
        QFETCH(QString, name);
        QFETCH(int, size);
        Bitmap b(size, size * 3 / 4);
        for (int y = 2; y + 2 < b.height; ++y)
            for (int x = 2; x + 2 < b.width; ++x)
                b.Set(QPoint(x, y), (x / 7 + y / 5) % 3 != 0 || x > size / 2);
        const QByteArray line = OutlinesJsonLine(name, b.width, b.height, EveryOutline(b));
        const QJsonDocument parsed = QJsonDocument::fromJson(line);
        QVERIFY(parsed.isObject());
        QCOMPARE(parsed.object()[u"picture"_s].toString(), name);
        QCOMPARE(parsed.toJson(QJsonDocument::Compact), line);
    }

    // Several, and a folder's pictures in name order, each a line in the
    // order given; a broken one told, passed over, and a line of its own.
    void manyPicturesInOrder_data()
    {
        QTest::addColumn<QString>("jobs");
        QTest::newRow("one at a time") << u"1"_s;
        QTest::newRow("three at once") << u"3"_s;
    }
    void manyPicturesInOrder()
    {
        QFETCH(QString, jobs);
        const Run run =
            Lunaqir({u"outlines"_s, u"--jobs"_s, jobs, Path(u"rings.png"_s), Path(u"broken.png"_s), Path(u"folder"_s)});
        QCOMPARE(run.status, 1);
        // A decoder may say something of its own first, as libpng does under the sanitizers.
        const QStringList told = run.err.split(u'\n').filter(u"broken.png"_s);
        QVERIFY2(told.size() == 1 && told.front().startsWith(u"lunaqir: "_s), qPrintable(run.err));
        const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        QCOMPARE(Object(lines[0])[u"picture"_s].toString(), Path(u"rings.png"_s));
        QVERIFY(Object(lines[1]).contains(u"error"_s));
        QCOMPARE(Object(lines[2])[u"picture"_s].toString(), QDir(Path(u"folder"_s)).filePath(u"a.png"_s));
        QCOMPARE(Object(lines[3])[u"picture"_s].toString(), QDir(Path(u"folder"_s)).filePath(u"b.png"_s));
        QCOMPARE(Object(lines[2])[u"width"_s].toInt(), 30);
    }

    void csvOneOutlineARow()
    {
        const QString csv = Path(u"out.csv"_s);
        const Run run = Lunaqir({u"outlines"_s, u"--csv"_s, Path(u"rings.png"_s), Path(u"folder"_s), u"-o"_s, csv});
        QCOMPARE(run.status, 0);
        const QStringList rows = QString::fromUtf8(Read(csv)).split(u"\r\n"_s, Qt::SkipEmptyParts);
        QCOMPARE(rows.value(0), QString::fromUtf8(OutlinesCsvHeader(Connectivity::Eight)).trimmed());
        QCOMPARE(rows.size(), 1 + 3 * 4);
        QVERIFY(rows[1].startsWith(Path(u"rings.png"_s) + u",0,,0,false,"_s));
    }

    void badUsage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("said");
        QTest::newRow("no picture") << QStringList() << u"a picture is needed"_s;
        QTest::newRow("connectivity 6") << QStringList{u"--connectivity"_s, u"6"_s, u"x.png"_s} << u"4 or 8"_s;
        QTest::newRow("both formats") << QStringList{u"--json"_s, u"--csv"_s, u"x.png"_s} << u"not both"_s;
        QTest::newRow("no jobs") << QStringList{u"--jobs"_s, u"0"_s, u"x.png"_s} << u"--jobs"_s;
        QTest::newRow("nothing readable") << QStringList{u"broken.png"_s} << u"broken.png"_s;
    }
    void badUsage()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, said);
        const Run run = Lunaqir(QStringList{u"outlines"_s, u"--lang"_s, u"en"_s} + arguments, {}, dir_.path());
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(said), qPrintable(run.err));
    }
};

QTEST_MAIN(OutlinesCommandTest)
#include "test_outlines_command.moc"
