// The practice page as written, before any browser reads it: nothing
// outside it, and what an exercise holds kept as text, never as markup.
// tests/page_test.py marks answers in it in Chromium.
#include "exercise/exercise.h"
#include "exercise/id.h"
#include "page/page.h"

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
};

void PageTest::refersToNothingOutside()
{
    const QString page = PracticePage({Made(u"C12-7"_s), Made(u"F10-5"_s), Made(u"D7-3"_s)});
    QVERIFY(!page.contains(u"://"_s));
    QVERIFY(!page.contains(u"@import"_s));
    // Markers are the one thing referred to, inside the same SVG.
    static const QRegularExpression outward(uR"re(\b(src|href|action)\s*=|url\((?!#head-))re"_s);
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

QTEST_GUILESS_MAIN(PageTest)
#include "test_page.moc"
