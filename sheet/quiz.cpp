/*
 * Writes exercises as Moodle short-answer questions, each picture encoded inside its question.
 * Draw exercises are refused before a byte is written, so the writing starts with exercises that
 * can be answered in digits. A question lists the right answer in its accepted spacings at full
 * marks, then the wrong ones at nothing, which come from the near misses and are kept only if
 * marking rejects them. With several variants, a category element precedes each group and collects
 * the questions after it.
 */
#include "sheet/quiz.h"

#include "exercise/grid.h"
#include "exercise/id.h"
#include "exercise/marking.h"
#include "exercise/question.h"
#include "platform/words.h"

#include <QBuffer>
#include <QImageWriter>
#include <QXmlStreamWriter>

namespace lunaqir {

namespace {

// Encodes in memory. The buffer writes into the array it points to, so the array is declared first
// and outlives it.
QByteArray Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return bytes;
}

// The XML writer escapes the text once by itself. Text flagged as HTML must have its words escaped
// with Html beforehand, since an importer undoes the XML layer and then reads what is left as
// markup.
void TextElement(QXmlStreamWriter& xml, const QString& name, const QString& text, bool html = false)
{
    xml.writeStartElement(name);
    if (html)
        xml.writeAttribute(QStringLiteral("format"), QStringLiteral("html"));
    xml.writeTextElement(QStringLiteral("text"), text);
    xml.writeEndElement();
}

// A "<" becomes "&lt;" here and "&amp;lt;" in the file, so it is still a plain "<" when the page
// is shown.
QString Html(const QString& text)
{
    return text.toHtmlEscaped();
}

void Answer(QXmlStreamWriter& xml, const QString& text, int fraction, const QString& feedback = {})
{
    // The attributes must follow at once: the stream writer takes them only until the element gets
    // content. The fraction is a percentage of the mark.
    xml.writeStartElement(QStringLiteral("answer"));
    xml.writeAttribute(QStringLiteral("fraction"), QString::number(fraction));
    xml.writeAttribute(QStringLiteral("format"), QStringLiteral("moodle_auto_format"));
    xml.writeTextElement(QStringLiteral("text"), text);
    if (!feedback.isEmpty())
        TextElement(xml, QStringLiteral("feedback"), Html(feedback), true);
    xml.writeEndElement();
}

void WriteQuestion(QXmlStreamWriter& xml, const Exercise& e)
{
    // The name stands both in the image's address and on the file element; the two must be equal
    // for Moodle to find the picture.
    const QString picture = e.id + QStringLiteral(".png");
    QString html = QStringLiteral("<p>") + Html(Question(e)) + QStringLiteral("</p>");
    if (const QString given = GivenCode(e); !given.isEmpty())
        html += QStringLiteral("<p>") + Html(Words::tr("Given code: %1").arg(given)) + QStringLiteral("</p>");
    // The tags are literal and the words between them are escaped one by one; escaping the whole
    // string would turn the tags into text.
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
    // Base64 is plain ASCII, so the Latin-1 conversion loses nothing.
    xml.writeCharacters(QString::fromLatin1(Png(ExercisePicture(e)).toBase64()));
    xml.writeEndElement(); // file
    xml.writeEndElement(); // questiontext
    TextElement(xml, QStringLiteral("generalfeedback"),
                Html(Words::tr("Check an answer with: lunaqir check %1 ANSWER").arg(e.id)), true);
    xml.writeTextElement(QStringLiteral("defaultgrade"), QStringLiteral("1"));
    xml.writeTextElement(QStringLiteral("penalty"), QStringLiteral("0.3333333"));
    xml.writeTextElement(QStringLiteral("hidden"), QStringLiteral("0"));
    xml.writeTextElement(QStringLiteral("usecase"), QStringLiteral("0"));
    // No string is listed at both 100 and 0: the wrong digits differ from the right ones, and the
    // spacings change no digit.
    for (const QString& answer : AcceptedAnswers(ExerciseAnswer(e)))
        Answer(xml, answer, 100);
    // The predictable mistakes at nothing, each saying what it is, in the
    // same forms the right answer is accepted in.
    for (const WrongAnswer& wrong : PredictableWrongAnswers(e))
        for (const QString& answer : AcceptedAnswers(wrong.digits))
            Answer(xml, answer, 0, wrong.feedback);
    xml.writeEndElement(); // question
}

} // namespace

// For "012345670123" the forms are the digits, the digits with a space between each, and
// "0123456701 23". Up to ten digits the groups of ten equal the plain digits and are dropped; a
// single digit leaves one form.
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

std::vector<WrongAnswer> PredictableWrongAnswers(const Exercise& exercise)
{
    const QString expected = ExerciseAnswer(exercise);
    QStringList candidates;
    for (const NearMiss& miss : MarkingWordsFor(exercise).nearMisses) {
        if (miss.mistake != Mistake::OtherStart) {
            candidates += miss.answer;
            continue;
        }
        // A few other starts, spread round the loop: Moodle matches whole
        // strings, so every start would be an entry of its own.
        const qsizetype n = miss.answer.size();
        // With 12 digits the loop is cut at 1, 4 and 8; cut at 1, "0246" gives "2460". Very short
        // answers make some cuts 0 or the full length, which would give the answer back unchanged,
        // so the test below skips them.
        for (const qsizetype at : {qsizetype(1), n / 3, 2 * n / 3})
            if (at > 0 && at < n)
                candidates += miss.answer.mid(at) + miss.answer.left(at);
    }
    std::vector<WrongAnswer> wrong;
    // Starting with the right answer keeps it out, even when a turned loop happens to read the
    // same.
    QStringList seen{expected};
    for (const QString& digits : candidates) {
        if (seen.contains(digits))
            continue;
        seen += digits;
        // Marking has the last word: a candidate it accepts, or cannot mark, is left out, and its
        // explanation becomes the feedback of the others.
        const Result<Verdict> verdict = Mark(exercise, digits);
        if (verdict.ok() && !verdict.value().correct)
            wrong.push_back({digits, verdict.value().explanation});
    }
    return wrong;
}

Result<QByteArray> MoodleQuiz(const std::vector<Exercise>& exercises, int variants, const QString& category)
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
    if (variants <= 1) {
        for (const Exercise& e : exercises)
            WriteQuestion(xml, e);
    } else {
        // With 12 exercises in 3 variants there are 4 questions, and question 1 has its variants
        // at 1, 5 and 9. The division rounds down, so the count should be a multiple of the
        // variants.
        const std::size_t questions = exercises.size() / std::size_t(variants);
        for (std::size_t q = 0; q < questions; ++q) {
            // The questions after a category element go into it.
            xml.writeStartElement(QStringLiteral("question"));
            xml.writeAttribute(QStringLiteral("type"), QStringLiteral("category"));
            // The number is padded to two digits, so that question 10 sorts after 02. The first q
            // entries are variant 0, so the kind is read from there.
            TextElement(
                xml, QStringLiteral("category"),
                QStringLiteral("$course$/top/") + category + u'/'
                    + Words::tr("Question %1: %2").arg(int(q) + 1, 2, 10, QChar(u'0')).arg(KindKey(exercises[q].kind)));
            TextElement(xml, QStringLiteral("info"),
                        Html(Words::tr("%1 variants of one question: a random question from this category gives "
                                       "each student one of them.")
                                 .arg(variants)),
                        true);
            xml.writeEndElement();
            for (int v = 0; v < variants; ++v)
                WriteQuestion(xml, exercises[std::size_t(v) * questions + q]);
        }
    }
    xml.writeEndElement(); // quiz
    xml.writeEndDocument();
    return bytes;
}

} // namespace lunaqir
