/*
 * Gives the command lines their common options, their answer to --help and --version, and one form
 * for usage errors. AddCommonOptions() has to come before the parse and InfoAsked() after it, on
 * the same parser. Nothing here ends the program: text or a status goes back to the caller.
 */
#include "cli/usage.h"

#include "cli/exit_status.h"
#include "platform/words.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

namespace lunaqir {

QString ProgramName()
{
    return QCoreApplication::applicationName();
}

void AddCommonOptions(QCommandLineParser& parser)
{
    parser.addHelpOption();
    parser.addVersionOption();
    // Read before the parser, by LanguageAsked(); declared so that it parses.
    parser.addOption(QCommandLineOption(QStringLiteral("lang"),
                                        Words::tr("The language of every text: zh_TW (Traditional Chinese) or en "
                                                  "(English); the desktop's own unless given."),
                                        QStringLiteral("LANGUAGE")));
}

std::optional<QString> InfoAsked(const QCommandLineParser& parser)
{
    // --help-all prints the same text as --help, and either wins when --version is given too.
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all")))
        return parser.helpText();
    if (parser.isSet(QStringLiteral("version")))
        return ProgramName() + u' ' + QCoreApplication::applicationVersion() + u'\n';
    return std::nullopt;
}

int UsageError(QTextStream& err, const QString& what, const QString& usage, const QString& help)
{
    err << ProgramName() << ": " << what << '\n'
        << Words::tr("Usage: %1").arg(usage) << '\n'
        << Words::tr("Try '%1' for more.").arg(help) << '\n';
    return kBadUsage;
}

// Qt's arguments decode each raw one the same way.
QByteArray RawName(const QString& argument, const QList<QByteArray>& raw)
{
    for (const QByteArray& r : raw)
        if (QFile::decodeName(r) == argument)
            return r;
    // Reached when no raw argument matches, as with an empty list; the name is then encoded from
    // its text.
    return QFile::encodeName(argument);
}

} // namespace lunaqir
