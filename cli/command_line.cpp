/*
 * Decides what a run of the program does and carries out what needs no window. ChooseStartMode and
 * LanguageAsked scan the raw argv by hand; RunTrace, RunInfo and PrepareWindow parse the decoded
 * arguments with Qt, through the same common options and the same usage message. RunTrace goes
 * from argument checks to reading the picture, following the outline on a canvas and printing a
 * report. Text goes to streams the caller gives, and the outcome is returned instead of ending the
 * process.
 */
#include "cli/command_line.h"

#include "trace/boundary_tracer.h"
#include "platform/canvas.h"
#include "report/chain_report.h"
#include "picture/picture.h"
#include "report/steps_text.h"
#include "platform/words.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <new>
#include <cstring>

namespace lunaqir {

namespace {

// The command's syntax: the same in every language.
const QString kTraceUsage =
    QStringLiteral("lunaqir trace PICTURE X Y [--limit N] [--json] [--steps] [--rule first-return|moore]");

QString ProgramName()
{
    return QCoreApplication::applicationName();
}

// Broken at spaces into lines of at most 79 characters.
QString Wrapped(const QString& text)
{
    // Greedy: a word joins the line while line, space and word come to 79 at most. A line of 70
    // takes a word of 8 (79) but not one of 9 (80). A word longer than 79 stands whole on a line
    // of its own, and runs of spaces collapse to one.
    QString out, line;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > 79) {
            out += line + u'\n';
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    return out + line;
}

QString WindowDescription()
{
    // The list of formats is wrapped on its own because its length is known only at run time; the
    // rest is broken by hand. Both values go into one arg() call, so a percent sign in the first
    // cannot be taken for a place to put the second.
    return Words::tr("Teaches raster boundary tracing with Freeman chain codes.\n"
                     "\n"
                     "With no PICTURE, opens the window. With one, opens it showing the picture at\n"
                     "(10, 10), one picture pixel to a window pixel, in black and white: black where\n"
                     "a pixel is at least half opaque and its grey value is below 128.\n"
                     "%1\n"
                     "\n"
                     "  %2\n"
                     "traces one outline of the picture from the search point (X, Y) and prints its\n"
                     "chain code, with no window and no display; see 'lunaqir trace --help'.")
        .arg(Wrapped(Words::tr("Pictures it reads: %1.").arg(ReadableFormats())), kTraceUsage);
}

QString TraceDescription()
{
    return Words::tr("Goes down from the search point (X, Y) to the first black pixel of PICTURE and\n"
                     "follows that shape's outline, as the window's \"Vatremo\" button does, then prints\n"
                     "the start pixel, the number of codes, how the trace ended and the codes.\n"
                     "\n"
                     "The search runs on a surface the size of the picture, made black and white as in\n"
                     "the window, without the window's magnified drawing: the result depends on the\n"
                     "picture alone. It opens no window and needs no display.\n"
                     "\n"
                     "Exit status: 0 traced; 1 no black pixel at or below (X, Y), or no heading from\n"
                     "the start pixel; 2 bad usage, or a picture that cannot be read.\n"
                     "\n"
                     "Examples:\n"
                     "  lunaqir trace square.png 10 0\n"
                     "  lunaqir trace square.png 10 0 --json --limit 0\n"
                     "  lunaqir trace square.png -- 10 -5     (-- before a negative number)");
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

int UsageError(QTextStream& err, const QString& what, const QString& usage, const QString& help)
{
    // Returns the status so that a caller can print and leave in one statement; PrepareWindow,
    // which returns no status, drops it.
    err << ProgramName() << ": " << what << '\n'
        << Words::tr("Usage: %1").arg(usage) << '\n'
        << Words::tr("Try '%1' for more.").arg(help) << '\n';
    return kBadUsage;
}

// The file name as the command line gave it, in its own bytes: a name that
// is not UTF-8 still opens. Qt's arguments decode each the same way.
QByteArray RawName(const QString& argument, const QList<QByteArray>& raw)
{
    // Decoding a name that is not UTF-8 can lose bytes, so its text cannot be turned back into
    // them; each raw argument is decoded instead and compared. With no match, as when `raw` is
    // left empty, the text is encoded afresh.
    for (const QByteArray& r : raw)
        if (QFile::decodeName(r) == argument)
            return r;
    return QFile::encodeName(argument);
}

Result<int> Coordinate(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // toInt fails alike for a number too large and for no number at all; the pattern below tells
    // them apart. "3000000000" matches it and gets the message about the range, while "3x" and
    // "1.5" get the one about whole numbers.
    if (ok)
        return value;
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    if (whole.match(text).hasMatch())
        return Result<int>::Refused(Words::tr("X and Y must lie between -2147483648 and 2147483647, not %1").arg(text));
    return Result<int>::Refused(Words::tr("X and Y must be whole numbers, not \"%1\"").arg(text));
}

} // namespace

QString LanguageRefused()
{
    return Words::tr("--lang is zh_TW or en");
}

std::optional<QString> LanguageAsked(int argc, char** argv)
{
    // The first --lang decides: its value is returned or refused at once, and later ones are not
    // looked at. With no argument after it the value stays empty and is refused, by nullopt, like
    // an unknown language; the empty string at the end means that none was given.
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--")
            break;
        QByteArray value;
        if (a == "--lang")
            value = i + 1 < argc ? QByteArray(argv[i + 1]) : QByteArray();
        else if (a.startsWith("--lang="))
            value = a.mid(7);
        else
            continue;
        if (value == "zh_TW" || value == "en")
            return QString::fromLatin1(value);
        return std::nullopt;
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

StartMode ChooseStartMode(int argc, char** argv)
{
    int first = 1; // --lang may come before the mode
    // Steps over --lang and its value, two arguments, or --lang=, one: `lunaqir --lang en trace
    // a.png 10 0` moves `first` from 1 to 3, where "trace" stands. A --lang with nothing after it
    // takes `first` past argc, hence the test before each use.
    while (first < argc && (std::strcmp(argv[first], "--lang") == 0 || std::strncmp(argv[first], "--lang=", 7) == 0))
        first += std::strcmp(argv[first], "--lang") == 0 ? 2 : 1;
    // Tested before the search for --help, so that `lunaqir trace --help` reaches RunTrace and its
    // own help. A picture called "trace" can be given to the window as ./trace.
    if (first < argc && std::strcmp(argv[first], "trace") == 0)
        return StartMode::Trace;
    // From the start again, since an option may stand before or after the picture. What follows
    // "--" is a name, even "-h".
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

int RunInfo(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(WindowDescription());
    AddCommonOptions(parser);
    parser.addPositionalArgument(QStringLiteral("PICTURE"), Words::tr("A picture to open the window with."),
                                 QStringLiteral("[PICTURE]"));
    const QString usage = QStringLiteral("lunaqir [PICTURE]   or   ") + kTraceUsage;
    // parse() and not process(), which would print and exit by itself; here the text goes to the
    // given streams and the status to the caller. An unknown option is reported even beside
    // --help.
    if (!parser.parse(arguments))
        return UsageError(err, parser.errorText(), usage, QStringLiteral("lunaqir --help"));
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
        out << parser.helpText();
        return 0;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        out << ProgramName() << ' ' << QCoreApplication::applicationVersion() << '\n';
        return 0;
    }
    return UsageError(err, Words::tr("nothing to answer"), usage, QStringLiteral("lunaqir --help"));
}

WindowStart PrepareWindow(const QStringList& arguments, QTextStream& err, const QList<QByteArray>& raw)
{
    using Start = WindowStart;
    QCommandLineParser parser;
    AddCommonOptions(parser);
    const QString usage = QStringLiteral("lunaqir [PICTURE]   or   ") + kTraceUsage;
    if (!parser.parse(arguments)) {
        UsageError(err, parser.errorText(), usage, QStringLiteral("lunaqir --help"));
        return Start::Refused(parser.errorText());
    }
    const QStringList pictures = parser.positionalArguments();
    if (pictures.size() > 1) {
        const QString why = Words::tr("the window opens one picture, and %1 were given").arg(pictures.size());
        UsageError(err, why, usage, QStringLiteral("lunaqir --help"));
        return Start::Refused(why);
    }
    if (pictures.isEmpty())
        return std::optional<Picture>();
    Picture picture = ReadPictureFile(RawName(pictures.first(), raw));
    if (!picture.ok())
        err << ProgramName() << ": " << picture.why() << '\n';
    // A picture that could not be read is still returned, holding its reason: bad usage refuses
    // the start, a bad file does not. The caller can thus tell apart a refusal, no picture asked
    // for, and a picture read or not.
    return std::optional<Picture>(std::move(picture));
}

// The arguments are checked before the picture is opened, so a mistyped option costs no decoding
// and is reported even when the file is missing too. Both give status 2; status 1 is kept for a
// picture that was read but gave no trace.
int RunTrace(const QStringList& arguments, QTextStream& out, QTextStream& err, const QList<QByteArray>& raw)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(TraceDescription());
    AddCommonOptions(parser);
    // The default goes in as text and is read back by the same conversion as a given value, so an
    // absent --limit needs no case of its own.
    const QCommandLineOption limitOption(QStringLiteral("limit"),
                                         Words::tr("Stop after N codes; 0 for no limit (the trace still ends). "
                                                   "1000 unless given, as in the window."),
                                         QStringLiteral("N"), QString::number(kChainCapacity));
    const QCommandLineOption jsonOption(QStringLiteral("json"),
                                        Words::tr("Print one JSON object with the keys start ([x, y]), length, "
                                                  "ended (start, limit, left or lost), codes (a string of "
                                                  "digits) and the measures."));
    const QCommandLineOption stepsOption(
        QStringLiteral("steps"),
        Words::tr("Also print every decision: the scan, the heading rule's tests, and for each step where it "
                  "stood, its heading, the neighbours tested in order and the code taken. With --json the keys "
                  "scan, heading_tests and steps."));
    const QCommandLineOption ruleOption(
        QStringLiteral("rule"),
        Words::tr("first-return (the window's rule, the default): stop the first time the start pixel is "
                  "re-entered; moore: the textbook's Moore-neighbour tracing with Jacob's stopping criterion."),
        QStringLiteral("RULE"), QStringLiteral("first-return"));
    parser.addOption(limitOption);
    parser.addOption(jsonOption);
    parser.addOption(stepsOption);
    parser.addOption(ruleOption);
    parser.addPositionalArgument(QStringLiteral("trace"), Words::tr("Trace one outline of a picture."),
                                 QStringLiteral("trace"));
    parser.addPositionalArgument(QStringLiteral("PICTURE"), Words::tr("The picture file."));
    parser.addPositionalArgument(QStringLiteral("X"), Words::tr("Column of the search point, 0 at the left."));
    parser.addPositionalArgument(QStringLiteral("Y"), Words::tr("Row of the search point, 0 at the top."));

    const QString help = QStringLiteral("lunaqir trace --help");
    if (!parser.parse(arguments)) {
        // "-3" reads as an option; say how to give a negative coordinate.
        static const QRegularExpression negative(QStringLiteral("^-[0-9]+$"));
        // In `lunaqir trace a.png 5 -3` the parser takes -3 for an unknown option. The advice is
        // added when some argument is a minus sign followed by digits alone; the parser's own
        // message stays in front, since the fault may be another.
        const bool looksNegative = std::any_of(arguments.begin(), arguments.end(),
                                               [](const QString& a) { return negative.match(a).hasMatch(); });
        return UsageError(err,
                          looksNegative ? Words::tr("%1 Write -- before a negative number: %2")
                                              .arg(parser.errorText(), QStringLiteral("lunaqir trace -- PICTURE 5 -3"))
                                        : parser.errorText(),
                          kTraceUsage, help);
    }
    if (parser.isSet(QStringLiteral("help"))) {
        out << parser.helpText();
        return 0;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        out << ProgramName() << ' ' << QCoreApplication::applicationVersion() << '\n';
        return 0;
    }
    const QStringList positional = parser.positionalArguments().mid(1); // after "trace"
    if (positional.size() != 3)
        return UsageError(err,
                          positional.size() < 3 ? Words::tr("a picture and the search point's X and Y are needed")
                                                : Words::tr("too many arguments"),
                          kTraceUsage, help);
    const Result<int> x = Coordinate(positional[1]), y = Coordinate(positional[2]);
    if (!x.ok() || !y.ok())
        return UsageError(err, x.ok() ? y.why() : x.why(), kTraceUsage, help);
    bool limitOk = false;
    const qint64 limit = parser.value(limitOption).toLongLong(&limitOk);
    if (!limitOk || limit < 0)
        return UsageError(
            err,
            Words::tr("--limit must be a whole number of codes, 0 or more, not \"%1\"").arg(parser.value(limitOption)),
            kTraceUsage, help);

    const QString ruleName = parser.value(ruleOption);
    // The accepted names are RuleKey's own. A further rule would need both this test and the
    // choice below extended, as whatever is not moore there becomes first-return.
    if (ruleName != RuleKey(TraceRule::FirstReturn) && ruleName != RuleKey(TraceRule::Moore))
        return UsageError(err, Words::tr("--rule is first-return or moore, not \"%1\"").arg(ruleName), kTraceUsage,
                          help);
    const TraceRule rule = ruleName == RuleKey(TraceRule::Moore) ? TraceRule::Moore : TraceRule::FirstReturn;
    const bool withSteps = parser.isSet(stepsOption), json = parser.isSet(jsonOption);

    Picture picture = ReadPictureFile(RawName(positional[0], raw));
    if (!picture.ok()) {
        err << ProgramName() << ": " << picture.why() << '\n';
        return kBadUsage;
    }
    // Taken now, since the picture is moved into the canvas below and the messages after that
    // still tell its size.
    const QSize size = picture.value().size();
    const QPoint from(x.value(), y.value());
    // Declared outside the try block, as the outline and its steps are printed after it.
    // FollowOutline is handed `steps` only when --steps asks for it, and a null pointer otherwise.
    Outline outline;
    TraceSteps steps;
    // Running out of memory while the canvas is made or the outline followed ends in a message and
    // status 2. The canvas is already destroyed when the message is put together.
    try {
        Canvas canvas(std::move(picture.value()));
        outline = FollowOutline(canvas, from, limit, rule, withSteps ? &steps : nullptr);
    } catch (const std::bad_alloc&) {
        err << ProgramName()
            << Words::tr(": there is not enough memory to trace a picture of %1 × %2 pixels\n")
                   .arg(size.width())
                   .arg(size.height());
        return kBadUsage;
    }
    // Why nothing was traced is worth seeing step by step too.
    if (withSteps && outline.found != Outline::Found::Traced) {
        if (json) {
            // Holds the steps alone, as there is no chain to report. It goes to the output stream
            // and the reason to the error stream, so a program reading JSON still gets one object;
            // the status stays 1.
            QJsonObject object;
            AddStepsJson(object, steps);
            out << QJsonDocument(object).toJson(QJsonDocument::Compact) << '\n';
        } else {
            out << StepsText(steps);
        }
    }
    // With no black pixel there is no start to name, so the message gives the search point;
    // without a heading the start was found and is named. Both leave with kNothingToTrace, and a
    // traced outline goes on to the report.
    switch (outline.found) {
    case Outline::Found::NoBlack:
        err << ProgramName()
            << Words::tr(
                   ": no black pixel at or below (%1, %2); the picture is %3 × %4 pixels, (0, 0) at its top left\n")
                   .arg(from.x())
                   .arg(from.y())
                   .arg(size.width())
                   .arg(size.height());
        return kNothingToTrace;
    case Outline::Found::NoHeading:
        err << ProgramName()
            << Words::tr(": no heading from the start pixel (%1, %2): none of its four side neighbours is black with "
                         "background 90° clockwise of it (a lone pixel, one that touches others only at its "
                         "corners, or one inside a solid area)\n")
                   .arg(outline.start.x())
                   .arg(outline.start.y());
        return kNothingToTrace;
    case Outline::Found::Traced:
        break;
    }
    const ChainReport report = MakeReport(outline, limit, rule);
    if (json) {
        // The steps join the report's own object, which keeps the output to one JSON object on one
        // line.
        QJsonObject object = ReportObject(report);
        if (withSteps)
            AddStepsJson(object, steps);
        out << QJsonDocument(object).toJson(QJsonDocument::Compact) << '\n';
    } else {
        out << ReportText(report, QStringLiteral("picture"));
        if (withSteps)
            out << u'\n' << StepsText(steps);
    }
    return kTraced;
}

QString NoDisplayMessage()
{
    return Words::tr("there is no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY names "
                     "one that answers); 'lunaqir trace' needs none");
}

} // namespace lunaqir
