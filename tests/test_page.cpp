// The practice page as written, before any browser reads it: nothing
// outside it, and what an exercise holds kept as text, never as markup.
// tests/page_test.py marks answers in it in Chromium.
#include "exercise/exercise.h"
#include "exercise/grid.h"
#include "exercise/id.h"
#include "page/page.h"

#include <QColor>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

using namespace lunaqir;
using namespace Qt::StringLiterals;

namespace {

Exercise Made(const QString& id)
{
    return MakeExercise(ReadExerciseId(id).value());
}

QString ScriptData(const QString& page)
{
    const QString open = u"<script type=\"application/json\" id=\"lunaqir-data\">"_s;
    const qsizetype from = page.indexOf(open) + open.size();
    return page.mid(from, page.indexOf(u"</script>"_s, from) - from);
}

} // namespace

class PageTest : public QObject {
    Q_OBJECT

private slots:
    void refersToNothingOutside();
    void markupInAnExerciseStaysText();
    void theStartDotAsEveryGridHasIt();
};

void PageTest::refersToNothingOutside()
{
    const QString page = PracticePage({Made(u"C12-7"_s), Made(u"F10-5"_s), Made(u"D7-3"_s)});
    QVERIFY(!page.contains(u"://"_s));
    QVERIFY(!page.contains(u"@import"_s));
    // Markers are the one thing referred to, inside the same SVG.
    static const QRegularExpression outward(uR"re(\b(src|href|action)\s*=|url\((?!#(student|outline)-head-))re"_s);
    const QRegularExpressionMatch found = outward.match(page);
    QVERIFY2(!found.hasMatch(), qPrintable(found.captured()));
}

void PageTest::markupInAnExerciseStaysText()
{
    // An exercise file names its own id, so the id may be anything.
    Exercise e = Made(u"C12-7"_s);
    const QString id = u"</script><img src=x onerror=alert(1)>\"&"_s;
    e.id = id;
    const QString page = PracticePage({e});
    QCOMPARE(page.count(u"<script"_s), 2);
    QVERIFY(!page.contains(u"<img"_s));
    QJsonParseError error{};
    const QJsonDocument data = QJsonDocument::fromJson(ScriptData(page).toUtf8(), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(data.object().value(u"exercises"_s).toArray().at(0).toObject().value(u"id"_s).toString(), id);
}

// The page's grid, the PNG and the sheet mark the start one way: a dot in
// the markers' colour on the start pixel's centre.
void PageTest::theStartDotAsEveryGridHasIt()
{
    for (const QString& id : {u"C12-7"_s, u"D7-3"_s}) {
        const Exercise e = Made(id);
        const QString page = PracticePage({e});
        static const QRegularExpression dot(
            uR"re(<circle class="start" cx="([0-9.]+)" cy="([0-9.]+)" r="[0-9.]+" fill="#([0-9a-f]{6})")re"_s);
        const QRegularExpressionMatch m = dot.match(page);
        QVERIFY2(m.hasMatch(), qPrintable(id));
        constexpr double kCell = 20; // the page's units a pixel
        QCOMPARE(m.captured(1).toDouble(), (e.start.x() + 0.5) * kCell);
        QCOMPARE(m.captured(2).toDouble(), (e.start.y() + 0.5) * kCell);
        const QImage png = ExercisePicture(e, 24);
        const QPoint centre = PictureOrigin(24) + QPoint(e.start.x() * 24 + 12, e.start.y() * 24 + 12);
        QCOMPARE(QColor(png.pixel(centre)).name().mid(1), m.captured(3));
        QCOMPARE(png.pixel(centre), QRgb(kStartDotRgb));
    }
}

QTEST_MAIN(PageTest)
#include "test_page.moc"
