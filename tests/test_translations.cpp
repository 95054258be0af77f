// Every text the program can show has its Traditional Chinese translation,
// with the same placeholders and the same line breaks at either end: the
// sources are read afresh, as the translator's tool reads them.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// An empty type marks a finished entry; lupdate writes "unfinished" there for a text still
// awaiting translation.
struct Message {
    QString context, source, translation, type;
};

// The context's name precedes its messages in the file, so the last name read is carried into each
// message. A message joins the list only once its translation element is read. Malformed XML ends
// the loop with what was gathered so far.
QList<Message> Messages(QIODevice& ts)
{
    QList<Message> messages;
    QXmlStreamReader xml(&ts);
    QString context;
    Message m;
    while (!xml.atEnd()) {
        // False also comes at every closing tag, so only atEnd() may end the loop.
        if (!xml.readNextStartElement())
            continue;
        if (xml.name() == u"name")
            context = xml.readElementText();
        else if (xml.name() == u"message")
            m = Message{context, {}, {}, {}};
        else if (xml.name() == u"source")
            m.source = xml.readElementText();
        else if (xml.name() == u"translation") {
            // Read the attribute first: readElementText() moves on to the closing tag, which has
            // none.
            m.type = xml.attributes().value(QStringLiteral("type")).toString();
            m.translation = xml.readElementText();
            messages << m;
        }
    }
    return messages;
}

QStringList Placeholders(const QString& text)
{
    static const QRegularExpression mark(QStringLiteral("%[0-9]+"));
    QStringList found;
    for (const QRegularExpressionMatch& m : mark.globalMatch(text))
        found << m.captured();
    // Sorted, so a translation may reorder its marks: "%2 / %1" matches "%1 / %2". Repeats are
    // kept, so their number must agree too.
    found.sort();
    return found;
}

} // namespace

class TranslationsTest : public QObject {
    Q_OBJECT
private slots:
    void everyTextTranslated()
    {
        QTemporaryDir dir;
        const QString ts = QDir(dir.path()).filePath(QStringLiteral("lunaqir_zh_TW.ts"));
        // lupdate rewrites the file it is given, so it works on a copy.
        QVERIFY(QFile::copy(QStringLiteral(LUNAQIR_TS), ts));
        // The copy inherits the source's permissions, and a read-only one could not be updated.
        QFile::setPermissions(ts, QFile::ReadOwner | QFile::WriteOwner);
        QProcess lupdate;
        lupdate.start(QStringLiteral(LUNAQIR_LUPDATE),
                      {QStringLiteral("-locations"), QStringLiteral("none"), QStringLiteral("-no-obsolete"),
                       QStringLiteral("@" LUNAQIR_TEXT_SOURCES), QStringLiteral("-ts"), ts});
        QVERIFY(lupdate.waitForFinished(120000));
        QVERIFY2(lupdate.exitCode() == 0, lupdate.readAllStandardError().constData());

        QFile file(ts);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<Message> messages = Messages(file);
        // With few or no messages read, the checks below would pass without testing much.
        QVERIFY(messages.size() > 100);
        // Gathered over the whole loop, so one failure lists all its offenders.
        QStringList missing, unlike;
        for (const Message& m : messages) {
            if (!m.type.isEmpty() || m.translation.isEmpty())
                missing << m.context + QStringLiteral(": ") + m.source;
            else if (Placeholders(m.source) != Placeholders(m.translation)
                     || m.source.startsWith(u'\n') != m.translation.startsWith(u'\n')
                     || m.source.endsWith(u'\n') != m.translation.endsWith(u'\n'))
                unlike << m.source + QStringLiteral(" / ") + m.translation;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not translated:\n") + missing.join(u'\n')));
        QVERIFY2(unlike.isEmpty(),
                 qPrintable(QStringLiteral("placeholders or line breaks differ:\n") + unlike.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TranslationsTest)
#include "test_translations.moc"
