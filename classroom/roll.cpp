/*
 * Reads a list of names strictly, stopping at the first fault with a message that names the line
 * where it can, and derives from a name a seed and a file name. ReadNames compares names, and
 * StudentSeed hashes them, in their composed Unicode form, so two spellings of one accent count as
 * one student.
 */
#include "classroom/roll.h"

#include "exercise/exercise.h"
#include "platform/words.h"

#include <QStringDecoder>

#include <cstdint>
#include <map>

namespace lunaqir {

Result<QStringList> ReadNames(const QByteArray& bytes)
{
    using R = Result<QStringList>;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return R::Refused(Words::tr("the names are not UTF-8 text"));
    QStringList names;
    std::map<QString, int> lineOf;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString name = lines[i];
        if (i == 0 && name.startsWith(QChar(0xFEFF)))
            name.remove(0, 1);
        // Trimming also takes off the carriage return of a list saved with Windows line ends,
        // before the check for control characters could refuse it.
        name = name.trimmed();
        const int line = int(i) + 1;
        if (name.isEmpty())
            continue;
        for (const QChar c : name)
            if (c.category() == QChar::Other_Control)
                return R::Refused(
                    Words::tr("line %1 of the names holds a control character: %2").arg(line).arg(Shown(name)));
        if (name.size() > kMaxNameLength)
            return R::Refused(
                Words::tr("the name on line %1 is over %2 characters long").arg(line).arg(kMaxNameLength));
        // Keyed by the composed form, though the name is listed as written. The map keeps the
        // first line, for the message.
        const auto [at, added] = lineOf.emplace(name.normalized(QString::NormalizationForm_C), line);
        if (!added)
            return R::Refused(Words::tr("\"%1\" is on lines %2 and %3: give each student a name of their own")
                                  .arg(Shown(name))
                                  .arg(at->second)
                                  .arg(line));
        names += name;
        if (names.size() > kMaxClassSize)
            return R::Refused(Words::tr("the names are over %1, more than a class").arg(kMaxClassSize));
    }
    if (names.isEmpty())
        return R::Refused(Words::tr("the list holds no name"));
    return names;
}

int StudentSeed(int classSeed, const QString& name)
{
    // FNV-1a: written out here, since a library's hash may change its seed
    // or its function from one release to the next, and printed ids may not.
    std::uint64_t hash = 14695981039346656037ULL;
    // The zero byte parts seed from name: without it class 1 with "2A" and class 12 with "A" would
    // hash the same bytes.
    const QByteArray bytes =
        QString::number(classSeed).toUtf8() + '\0' + name.normalized(QString::NormalizationForm_C).toUtf8();
    for (const char c : bytes) {
        hash ^= std::uint8_t(c);
        hash *= 1099511628211ULL;
    }
    // Brings the hash into 0 to kMaxExerciseSeed, both included; two names can still share a seed.
    return int(hash % std::uint64_t(kMaxExerciseSeed + 1));
}

QString SafeFileName(const QString& name)
{
    // In UTF-16 units. With a high surrogate as the sixtieth, 59 are kept, so the pair goes whole.
    constexpr qsizetype kMost = 60;
    QString safe;
    for (const QChar c : name.trimmed()) {
        const bool refused = c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
                             || QStringView(u"/\\:*?\"<>|").contains(c);
        safe += refused ? QChar(u'_') : c;
    }
    if (safe.startsWith(u'.'))
        safe[0] = u'_';
    // Not cut through a pair of surrogates.
    if (safe.size() > kMost)
        safe.truncate(safe[kMost - 1].isHighSurrogate() ? kMost - 1 : kMost);
    return safe.isEmpty() ? QStringLiteral("_") : safe;
}

} // namespace lunaqir
