#include "sheet/quiz.h"

#include "exercise/grid.h"
#include "exercise/question.h"
#include "platform/words.h"

#include <QBuffer>
#include <QImageWriter>
#include <QXmlStreamWriter>

namespace lunaqir {

namespace {

QByteArray Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return bytes;
}

void TextElement(QXmlStreamWriter& xml, const QString& name, const QString& text, bool html = false)
{
    xml.writeStartElement(name);
    if (html)
        xml.writeAttribute(QStringLiteral("format"), QStringLiteral("html"));
    xml.writeTextElement(QStringLiteral("text"), text);
    xml.writeEndElement();
}

QString Html(const QString& text)
{
    return text.toHtmlEscaped();
}

} // namespace

QStringList AcceptedAnswers(const QString& digits)
{
    QString spaced, tens;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0) {
            spaced += u' ';
            if (i % 10 == 0)
                tens += u' ';
        }
        spaced += digits[i];
        tens += digits[i];
    }
    QStringList answers{digits};
    // Shortanswer compares whole strings: the same string twice would only repeat itself.
    for (const QString& a : {spaced, tens})
        if (!answers.contains(a))
            answers += a;
    return answers;
}

Result<QByteArray> MoodleQuiz(const std::vector<Exercise>& exercises)
{
    for (const Exercise& e : exercises)
        if (e.kind == ExerciseKind::Draw)
            return Result<QByteArray>::Refused(
                Words::tr("a draw exercise cannot be a short-answer question, since its answer is a picture: choose "
                          "another kind for a quiz"));
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("quiz"));
    for (const Exercise& e : exercises) {
        const QString picture = e.id + QStringLiteral(".png");
        QString html = QStringLiteral("<p>") + Html(Question(e)) + QStringLiteral("</p>");
        if (const QString given = GivenCode(e); !given.isEmpty())
            html += QStringLiteral("<p>") + Html(Words::tr("Given code: %1").arg(given)) + QStringLiteral("</p>");
        html += QStringLiteral("<p>") + Html(CodesSentence(e.connectivity))
                + QStringLiteral("</p><p><img src=\"@@PLUGINFILE@@/") + picture + QStringLiteral("\" alt=\"")
                + Html(Words::tr("Exercise %1").arg(e.id)) + QStringLiteral("\"></p>");

        xml.writeStartElement(QStringLiteral("question"));
        xml.writeAttribute(QStringLiteral("type"), QStringLiteral("shortanswer"));
        TextElement(xml, QStringLiteral("name"), Words::tr("Exercise %1").arg(e.id));
        xml.writeStartElement(QStringLiteral("questiontext"));
        xml.writeAttribute(QStringLiteral("format"), QStringLiteral("html"));
        xml.writeTextElement(QStringLiteral("text"), html);
        xml.writeStartElement(QStringLiteral("file"));
        xml.writeAttribute(QStringLiteral("name"), picture);
        xml.writeAttribute(QStringLiteral("path"), QStringLiteral("/"));
        xml.writeAttribute(QStringLiteral("encoding"), QStringLiteral("base64"));
        xml.writeCharacters(QString::fromLatin1(Png(ExercisePicture(e)).toBase64()));
        xml.writeEndElement(); // file
        xml.writeEndElement(); // questiontext
        TextElement(xml, QStringLiteral("generalfeedback"),
                    Html(Words::tr("Check an answer with: lunaqir check %1 ANSWER").arg(e.id)), true);
        xml.writeTextElement(QStringLiteral("defaultgrade"), QStringLiteral("1"));
        xml.writeTextElement(QStringLiteral("penalty"), QStringLiteral("0.3333333"));
        xml.writeTextElement(QStringLiteral("hidden"), QStringLiteral("0"));
        xml.writeTextElement(QStringLiteral("usecase"), QStringLiteral("0"));
        for (const QString& answer : AcceptedAnswers(ExerciseAnswer(e))) {
            xml.writeStartElement(QStringLiteral("answer"));
            xml.writeAttribute(QStringLiteral("fraction"), QStringLiteral("100"));
            xml.writeAttribute(QStringLiteral("format"), QStringLiteral("moodle_auto_format"));
            xml.writeTextElement(QStringLiteral("text"), answer);
            xml.writeEndElement();
        }
        xml.writeEndElement(); // question
    }
    xml.writeEndElement(); // quiz
    xml.writeEndDocument();
    return bytes;
}

} // namespace lunaqir
