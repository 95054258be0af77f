/*
 * Makes text the user gave fit for a message, escaping its control characters and cutting what is
 * too long.
 */
#include "platform/words.h"

namespace lunaqir {

QString Shown(const QString& given, qsizetype most)
{
    const bool cut = given.size() > most;
    QString shown;
    // The limit counts characters before escaping: with `most` 60, sixty tabs are not cut and come
    // out as 120 characters.
    for (const QChar c : cut ? given.left(most) : given) {
        const char16_t u = c.unicode();
        if (u == 0)
            shown += QStringLiteral("\\0");
        else if (u == u'\t')
            shown += QStringLiteral("\\t");
        else if (u == u'\n')
            shown += QStringLiteral("\\n");
        else if (u == u'\r')
            shown += QStringLiteral("\\r");
        else if (u < 0x20 || (u >= 0x7F && u < 0xA0))
            shown += QStringLiteral("\\x%1").arg(unsigned(u), 2, 16, QChar(u'0'));
        else
            shown += c;
    }
    if (cut)
        shown += Words::tr("… (%1 characters)").arg(given.size());
    return shown;
}

} // namespace lunaqir
