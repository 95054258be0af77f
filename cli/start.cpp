/*
 * Walks argv directly to settle the language and which part of the program runs. LanguageAsked()
 * and ChooseStartMode() each scan argv for themselves and share no state, so both have to agree on
 * how --lang is written. The other two functions copy argv whole and in order, one as decoded text
 * and one as bytes.
 */
#include "cli/start.h"

#include "platform/words.h"

#include <cstring>

namespace lunaqir {

Result<QString> LanguageAsked(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--")
            break;
        QByteArray value;
        // The first --lang decides and later ones are not looked at. As the last argument it has
        // no value, and the empty one is refused below.
        if (a == "--lang")
            value = i + 1 < argc ? QByteArray(argv[i + 1]) : QByteArray();
        else if (a.startsWith("--lang="))
            value = a.mid(7);
        else
            continue;
        if (value == "zh_TW" || value == "en")
            return QString::fromLatin1(value);
        // No translation is loaded yet: this one is always in English.
        return Result<QString>::Refused(Words::tr("--lang is zh_TW or en"));
    }
    return QString();
}

QList<QByteArray> RawArguments(int argc, char** argv)
{
    QList<QByteArray> raw;
    for (int i = 0; i < argc; ++i)
        raw += QByteArray(argv[i]);
    return raw;
}

QStringList ArgumentsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments += QString::fromLocal8Bit(argv[i]);
    return arguments;
}

StartMode ChooseStartMode(int argc, char** argv)
{
    int first = 1; // --lang may come before the mode
    // "--lang en trace" moves first from 1 to 3, "--lang=en trace" from 1 to 2. A --lang without
    // its value takes first past argc, hence the test that follows.
    while (first < argc && (std::strcmp(argv[first], "--lang") == 0 || std::strncmp(argv[first], "--lang=", 7) == 0))
        first += std::strcmp(argv[first], "--lang") == 0 ? 2 : 1;
    if (first < argc) {
        const char* mode = argv[first];
        if (std::strcmp(mode, "trace") == 0)
            return StartMode::Trace;
        if (std::strcmp(mode, "exercise") == 0)
            return StartMode::Exercise;
        if (std::strcmp(mode, "check") == 0)
            return StartMode::Check;
        if (std::strcmp(mode, "draw") == 0)
            return StartMode::Draw;
        if (std::strcmp(mode, "worksheet") == 0)
            return StartMode::Worksheet;
        if (std::strcmp(mode, "quiz") == 0)
            return StartMode::Quiz;
        if (std::strcmp(mode, "mark") == 0)
            return StartMode::Mark;
        if (std::strcmp(mode, "outlines") == 0)
            return StartMode::Outlines;
    }
    // Reached only when no mode was named, so 'trace --help' stays with the trace command.
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--") == 0)
            break;
        for (const char* info : {"-h", "--help", "-?", "--help-all", "-v", "--version"})
            if (std::strcmp(a, info) == 0)
                return StartMode::Info;
    }
    return StartMode::Window;
}

} // namespace lunaqir
