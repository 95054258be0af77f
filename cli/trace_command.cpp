/*
 * Turns the trace command line into a TraceRequest, then follows one outline and prints it as text
 * or JSON. ParseTrace() does all the checking of arguments before the picture file is opened, and
 * a refusal carries its reason back instead of printing it. RunTrace() on a request reads the
 * picture, moves it into a Canvas, has FollowOutline() trace it and builds the report from the
 * outline. Results go to out and reasons for failure to err, so the two can be redirected apart.
 * The last overload joins both halves through RunRequest().
 */
#include "cli/trace_command.h"

#include "cli/exercise_options.h"
#include "cli/exit_status.h"
#include "cli/usage.h"
#include "trace/boundary_tracer.h"
#include "platform/canvas.h"
#include "report/chain_report.h"
#include "picture/picture.h"
#include "report/steps_text.h"
#include "platform/words.h"

#include <QCommandLineParser>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <new>

namespace lunaqir {

namespace {

const QString kTraceHelp = QStringLiteral("lunaqir trace --help");

// A function, not a constant like kTraceHelp: a constant would be made before main() runs, when no
// translation can have been loaded, and its text would stay untranslated.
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
                     "With --connectivity 4 the shape is the four-connected one, traced by the\n"
                     "textbook's inner boundary tracing: codes 0 right, 1 up, 2 left, 3 down.\n"
                     "\n"
                     "Exit status: 0 traced; 1 no black pixel at or below (X, Y), no heading from the\n"
                     "start pixel, or with four neighbours a search point inside a shape; 2 bad usage,\n"
                     "or a picture that cannot be read.\n"
                     "\n"
                     "Examples:\n"
                     "  lunaqir trace square.png 10 0\n"
                     "  lunaqir trace square.png 10 0 --json --limit 0\n"
                     "  lunaqir trace square.png 10 0 --connectivity 4\n"
                     "  lunaqir trace square.png -- 10 -5     (-- before a negative number)");
}

// toInt() alone decides what is accepted; the pattern is tried only after it fails, to choose the
// reason. "3000000000" is all digits and so out of range, while "1.5" or "abc" is told it is no
// whole number.
Result<int> Coordinate(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (ok)
        return value;
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    if (whole.match(text).hasMatch())
        return Result<int>::Refused(
            Words::tr("X and Y must lie between -2147483648 and 2147483647, not %1").arg(Shown(text)));
    return Result<int>::Refused(Words::tr("X and Y must be whole numbers, not \"%1\"").arg(Shown(text)));
}

} // namespace

// The order of checks matters: the parser must succeed before --help can be seen, and --help is
// answered before the picture and coordinates are missed. The first thing found wrong is the one
// reported.
Result<TraceRequest> ParseTrace(const QStringList& arguments, const QList<QByteArray>& raw)
{
    using Request = Result<TraceRequest>;
    QCommandLineParser parser;
    parser.setApplicationDescription(TraceDescription());
    AddCommonOptions(parser);
    // The default is a string because the parser hands it back through value() like a given one,
    // so the code below needs no separate case. The help text spells out 1000 while the default
    // comes from kChainCapacity: change them together.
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
    const QCommandLineOption connectivityOption(
        QStringLiteral("connectivity"),
        Words::tr("8 (the default): eight neighbours, codes 0 to 7; 4: the four-connected shape, traced by the "
                  "textbook's inner boundary tracing, codes 0 right, 1 up, 2 left, 3 down. 4 takes no --rule."),
        QStringLiteral("N"), QStringLiteral("8"));
    parser.addOption(limitOption);
    parser.addOption(jsonOption);
    parser.addOption(stepsOption);
    parser.addOption(ruleOption);
    parser.addOption(connectivityOption);
    // Declared so that the help's usage line shows the mode's name. The parser returns it among
    // the positional arguments too, and it is dropped again below.
    parser.addPositionalArgument(QStringLiteral("trace"), Words::tr("Trace one outline of a picture."),
                                 QStringLiteral("trace"));
    parser.addPositionalArgument(QStringLiteral("PICTURE"), Words::tr("The picture file."));
    parser.addPositionalArgument(QStringLiteral("X"), Words::tr("Column of the search point, 0 at the left."));
    parser.addPositionalArgument(QStringLiteral("Y"), Words::tr("Row of the search point, 0 at the top."));

    // Asked before the parser runs, so that its reason is told rather than the parser's own
    // message about the same arguments.
    if (const Result<> ours = NoQtOptions(arguments); !ours.ok())
        return Request::Refused(ours.why());
    if (!parser.parse(arguments)) {
        // "-3" reads as an option; say how to give a negative coordinate.
        static const QRegularExpression negative(QStringLiteral("^-[0-9]+$"));
        const bool looksNegative = std::any_of(arguments.begin(), arguments.end(),
                                               [](const QString& a) { return negative.match(a).hasMatch(); });
        // One arg() call fills both places at once, so a "%2" inside the parser's message is left
        // as it is. Two chained calls could replace it.
        return Request::Refused(
            looksNegative ? Words::tr("%1 Write -- before a negative number: %2")
                                .arg(Shown(parser.errorText(), 200), QStringLiteral("lunaqir trace -- PICTURE 5 -3"))
                          : Shown(parser.errorText(), 200));
    }
    TraceRequest request;
    if (const std::optional<QString> info = InfoAsked(parser)) {
        request.info = *info;
        return request;
    }
    // With only "trace" given, the list is empty after this and the size test refuses it, so
    // positional[0] to [2] below exist.
    const QStringList positional = parser.positionalArguments().mid(1); // after "trace"
    if (positional.size() != 3)
        return Request::Refused(positional.size() < 3 ? Words::tr("a picture and the search point's X and Y are needed")
                                                      : Words::tr("too many arguments"));
    // Both are read before either is judged; when both are wrong, the reason for X is the one
    // given.
    const Result<int> x = Coordinate(positional[1]), y = Coordinate(positional[2]);
    if (!x.ok() || !y.ok())
        return Request::Refused(x.ok() ? y.why() : x.why());
    bool limitOk = false;
    // Read as 64 bits, wider than the coordinates. "--limit=-5" is a valid number and is caught by
    // the second test; "ten" is caught by the first.
    request.limit = parser.value(limitOption).toLongLong(&limitOk);
    if (!limitOk || request.limit < 0)
        return Request::Refused(Words::tr("--limit must be a whole number of codes, 0 or more, not \"%1\"")
                                    .arg(Shown(parser.value(limitOption))));
    const QString ruleName = parser.value(ruleOption);
    // The default written at the option passes through this test as well. It must stay equal to
    // RuleKey(TraceRule::FirstReturn), or a command without --rule would be refused.
    if (ruleName != RuleKey(TraceRule::FirstReturn) && ruleName != RuleKey(TraceRule::Moore))
        return Request::Refused(Words::tr("--rule is first-return or moore, not \"%1\"").arg(Shown(ruleName)));
    request.rule = ruleName == RuleKey(TraceRule::Moore) ? TraceRule::Moore : TraceRule::FirstReturn;
    const QString connectivity = parser.value(connectivityOption);
    // The whole string is compared with one character, so "04" and "44" are refused too.
    if (connectivity != u'4' && connectivity != u'8')
        return Request::Refused(Words::tr("--connectivity is 4 or 8, not \"%1\"").arg(Shown(connectivity)));
    request.connectivity = connectivity == u'4' ? Connectivity::Four : Connectivity::Eight;
    // isSet() and not the value, since the default gives --rule a value even when nobody wrote it.
    // "--rule first-return --connectivity 4" is therefore refused as well, although it names the
    // default.
    if (request.connectivity == Connectivity::Four && parser.isSet(ruleOption))
        return Request::Refused(Words::tr("--rule chooses among eight-neighbour rules; four neighbours have their one "
                                          "rule, so give --rule or --connectivity 4, not both"));
    request.picture = RawName(positional[0], raw);
    request.from = QPoint(x.value(), y.value());
    request.json = parser.isSet(jsonOption);
    request.steps = parser.isSet(stepsOption);
    return request;
}

int RunTrace(const TraceRequest& request, QTextStream& out, QTextStream& err)
{
    if (!request.info.isEmpty()) {
        out << request.info;
        return kDone;
    }
    Picture picture = ReadPictureFile(request.picture);
    if (!picture.ok()) {
        err << ProgramName() << ": " << picture.why() << '\n';
        return kBadUsage;
    }
    // Kept before the picture is moved into the canvas: the messages below still need its width
    // and height, and picture must not be read after the move.
    const QSize size = picture.value().size();
    const QPoint from = request.from;
    // Both live outside the try block because everything after it reads them; the canvas ends with
    // the block, once the trace is done.
    Outline outline;
    TraceSteps steps;
    // Covers the canvas as well as the trace, as either may allocate. Only a lack of memory is
    // turned into a message and a status here; other exceptions go on to the caller.
    try {
        Canvas canvas(std::move(picture.value()));
        // steps is handed over only when --steps was given, and each later use of it is under the
        // same flag.
        TraceSteps* const record = request.steps ? &steps : nullptr;
        // The fourth argument is the connectivity in one call and the rule in the other, so
        // request.rule has no part in a four-neighbour trace.
        outline = request.connectivity == Connectivity::Four
                      ? FollowOutline(canvas, from, request.limit, Connectivity::Four, record)
                      : FollowOutline(canvas, from, request.limit, request.rule, record);
    } catch (const std::bad_alloc&) {
        err << ProgramName()
            << Words::tr(": there is not enough memory to trace a picture of %1 × %2 pixels\n")
                   .arg(size.width())
                   .arg(size.height());
        return kBadUsage;
    }
    // Why nothing was traced is worth seeing step by step too.
    if (request.steps && outline.found != Outline::Found::Traced) {
        // A failed trace with --json and --steps still puts one JSON object on out, holding just
        // what AddStepsJson() adds, without the report's keys. Without --steps, out stays empty on
        // failure and only err and the status tell.
        if (request.json) {
            QJsonObject object;
            AddStepsJson(object, steps);
            out << QJsonDocument(object).toJson(QJsonDocument::Compact) << '\n';
        } else {
            out << StepsText(steps);
        }
        // Written out before the reason on standard error, which may share
        // the terminal.
        out.flush();
    }
    // Every case but Traced returns, so the report below is made only from a real outline. A new
    // Found value needs its own case here, or it would run on into the report as if traced.
    switch (outline.found) {
    case Outline::Found::NoBlack:
        // Prints the search point as asked for, since no start pixel was found; the two cases
        // after it print outline.start instead.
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
    case Outline::Found::Inside:
        err << ProgramName()
            << Words::tr(": the search point (%1, %2) is inside a shape: none of its four side neighbours is "
                         "background\n")
                   .arg(outline.start.x())
                   .arg(outline.start.y());
        return kNothingToTrace;
    case Outline::Found::Traced:
        break;
    }
    // Reached however the trace ended. One stopped by "--limit 5" on a longer outline still gives
    // kTraced, and the report is what tells it from a closed one. For a parsed request with four
    // neighbours the rule passed here is the default, as ParseTrace() refuses --rule there.
    const ChainReport report = MakeReport(outline, request.limit, request.rule);
    if (request.json) {
        // The steps join the report's own object, so a script reads a single line of JSON with or
        // without --steps.
        QJsonObject object = ReportObject(report);
        if (request.steps)
            AddStepsJson(object, steps);
        out << QJsonDocument(object).toJson(QJsonDocument::Compact) << '\n';
    } else {
        out << ReportText(report, QStringLiteral("picture"));
        if (request.steps)
            out << u'\n' << StepsText(steps);
    }
    return kTraced;
}

int RunTrace(const QStringList& arguments, QTextStream& out, QTextStream& err, const QList<QByteArray>& raw)
{
    // The lambda's argument type picks the overload above, not this one again. The usage and help
    // strings go along for the case where parsing was refused.
    return RunRequest(ParseTrace(arguments, raw), kTraceUsage, kTraceHelp, out, err,
                      [&](const TraceRequest& request) { return RunTrace(request, out, err); });
}

} // namespace lunaqir
