/*
 * Turns the practice options of a command line into a SheetRequest and holds the parsing steps
 * that commands share. The option objects must first be added to a parser with AddTo, and
 * ParseCommand must have parsed the arguments before FirstSet or Read looks at them. Read checks
 * each value by itself, then the combinations that exclude one another. Failures come back as a
 * refused Result holding a sentence for the user; nothing here prints or exits.
 */
#include "cli/exercise_options.h"

#include "cli/usage.h"
#include "exercise/id.h"
#include "platform/words.h"

#include <QCommandLineParser>
#include <QRandomGenerator>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace lunaqir {

// Both ends are allowed: with low 6 and high 24, "6" and "24" pass and "25" is refused. Empty
// text, "10.5" and a number too large for an int fail in toInt and give the same sentence as one
// out of range.
Result<int> WholeNumber(const QString& text, const QString& option, int low, int high)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // The user's text is filled in last, so a "%1" typed by the user is not taken for a
    // placeholder by a later arg().
    if (!ok || value < low || value > high)
        return Result<int>::Refused(Words::tr("%1 is a whole number from %2 to %3, not \"%4\"")
                                        .arg(option)
                                        .arg(low)
                                        .arg(high)
                                        .arg(Shown(text)));
    return value;
}

// The defaults belong to the options, so Read gets them from parser.value() and checks them like
// typed text. --seed and --length have none, which is why Read asks isSet() for those two before
// taking a value.
ExerciseOptions::ExerciseOptions(bool many)
    : many_(many),
      kind_(QStringLiteral("kind"),
            many ? Words::tr("code (the default), difference, shape-number, normalise, draw, next, stop or resample; "
                             "several, such as code,difference,draw, are taken in turn.")
                 : Words::tr("code (the default), difference, shape-number, normalise, draw, next, stop or resample."),
            QStringLiteral("K"), QStringLiteral("code")),
      count_(QStringLiteral("count"), Words::tr("How many exercises: 1 to 200; 12 unless given."), QStringLiteral("N"),
             QStringLiteral("12")),
      seed_(QStringLiteral("seed"),
            many ? Words::tr("The first exercise's seed, 0 to 99999, the next ones counting on from it; a random one "
                             "unless given.")
                 : Words::tr("0 to 99999; a random one unless given."),
            QStringLiteral("N")),
      size_(QStringLiteral("size"), Words::tr("Pixels a side, the margin included: 6 to 24; 10 unless given."),
            QStringLiteral("S"), QStringLiteral("10")),
      rule_(QStringLiteral("rule"),
            Words::tr("first-return (the window's rule, the default) or textbook (Moore-neighbour tracing)."),
            QStringLiteral("R"), QStringLiteral("first-return")),
      direction_(QStringLiteral("direction"),
                 Words::tr("tracer (as the tracer walks, the default) or reverse (the same outline the other way)."),
                 QStringLiteral("D"), QStringLiteral("tracer")),
      connectivity_(QStringLiteral("connectivity"),
                    Words::tr("8 (eight neighbours, the default) or 4 (four neighbours, codes 0 to 3, traced by the "
                              "textbook rule)."),
                    QStringLiteral("N"), QStringLiteral("8")),
      length_(QStringLiteral("length"),
              Words::tr("How many codes the outline has, MIN-MAX, such as 10-30; from the size to three times it "
                        "unless given."),
              QStringLiteral("MIN-MAX")),
      spacing_(QStringLiteral("spacing"), Words::tr("For resample: the pixels between nodes, 2 (the default) or 3."),
               QStringLiteral("T"), QStringLiteral("2"))
{
}

void ExerciseOptions::AddTo(QCommandLineParser& parser) const
{
    // --count is registered only when many_ is set. FirstSet and Read hold to the same condition,
    // because Qt warns when a parser is asked about an option it was never given.
    if (many_)
        parser.addOptions({kind_, count_, seed_, size_, rule_, direction_, connectivity_, length_, spacing_});
    else
        parser.addOptions({kind_, seed_, size_, rule_, direction_, connectivity_, length_, spacing_});
}

std::optional<QString> ExerciseOptions::FirstSet(const QCommandLineParser& parser) const
{
    // The order is that of this list, not of the command line: "--seed 5 --kind draw" answers
    // "kind". A default does not count as set.
    for (const QCommandLineOption& o :
         {kind_, count_, seed_, size_, rule_, direction_, connectivity_, length_, spacing_})
        if ((many_ || o.names() != count_.names()) && parser.isSet(o))
            return o.names()[0];
    return std::nullopt;
}

// Stops at the first refusal, so a caller gets either a complete request or one sentence, never a
// half-filled request.
Result<SheetRequest> ExerciseOptions::Read(const QCommandLineParser& parser) const
{
    using R = Result<SheetRequest>;
    SheetRequest request;
    // The kinds are appended below, so whatever a fresh request starts with has to go first.
    request.kinds.clear();
    // split() keeps empty parts, so an empty value or a trailing comma reaches KindFromKey as an
    // empty key instead of vanishing. Repeats are kept too: "code,code,draw" gives three entries.
    const QStringList kinds = parser.value(kind_).split(u',');
    for (const QString& key : kinds) {
        const std::optional<ExerciseKind> k = KindFromKey(key.trimmed());
        // A list is refused where only one exercise is made, even when each of its kinds is known.
        if (!k || (kinds.size() > 1 && !many_))
            return R::Refused(Words::tr("--kind is code, difference, shape-number, normalise, draw, next, stop or "
                                        "resample, not \"%1\"")
                                  .arg(Shown(parser.value(kind_))));
        request.kinds.push_back(*k);
    }
    const std::optional<TraceRule> r = ExerciseRuleFromKey(parser.value(rule_));
    if (!r)
        return R::Refused(Words::tr("--rule is first-return or textbook, not \"%1\"").arg(Shown(parser.value(rule_))));
    const QString neighbours = parser.value(connectivity_);
    if (neighbours != u"8" && neighbours != u"4")
        return R::Refused(Words::tr("--connectivity is 4 or 8, not \"%1\"").arg(Shown(neighbours)));
    request.connectivity = neighbours == u"4" ? Connectivity::Four : Connectivity::Eight;
    // Only a typed --rule first-return clashes with four neighbours. The unspoken default has the
    // same value, so isSet() tells them apart, and the default gives way to Moore when the request
    // is filled in below.
    if (request.connectivity == Connectivity::Four && parser.isSet(rule_) && *r == TraceRule::FirstReturn)
        return R::Refused(Words::tr("four neighbours are traced by the textbook rule alone, not by the first-return "
                                    "rule"));
    // Searches the finished list, so it may be called only after the loop over the kinds.
    const auto asked = [&](ExerciseKind k) {
        return std::find(request.kinds.begin(), request.kinds.end(), k) != request.kinds.end();
    };
    if (request.connectivity == Connectivity::Four && (asked(ExerciseKind::Stop) || asked(ExerciseKind::Resample)))
        return R::Refused(Words::tr("the stop and resample kinds are on eight neighbours"));
    // Four neighbours with the stop kind were refused just above, so here *r is the rule the
    // request will really use.
    if (asked(ExerciseKind::Stop) && *r == TraceRule::Moore)
        return R::Refused(Words::tr("the stop kind asks about the first-return rule, not the textbook rule"));
    // Checked whatever the kind, so a bad --spacing is refused even when no resample exercise is
    // asked for.
    const Result<int> spacing =
        WholeNumber(parser.value(spacing_), QStringLiteral("--spacing"), kMinSpacing, kMaxSpacing);
    if (!spacing.ok())
        return R::Refused(spacing.why());
    request.spacing = spacing.value();
    // Without --length, request.length keeps the value it was created with.
    if (parser.isSet(length_)) {
        const Result<LengthRange> length = ReadLengthRange(parser.value(length_));
        if (!length.ok())
            return R::Refused(length.why());
        request.length = length.value();
    }
    const std::optional<Travel> d = TravelFromKey(parser.value(direction_));
    if (!d)
        return R::Refused(
            Words::tr("--direction is tracer or reverse, not \"%1\"").arg(Shown(parser.value(direction_))));
    if (many_) {
        const Result<int> c = WholeNumber(parser.value(count_), QStringLiteral("--count"), 1, kMaxSheetCount);
        if (!c.ok())
            return R::Refused(c.why());
        request.count = c.value();
    } else {
        // The parser has no --count in this mode, so the number is fixed here rather than read.
        request.count = 1;
    }
    const Result<int> s =
        WholeNumber(parser.value(size_), QStringLiteral("--size"), kMinExerciseSize, kMaxExerciseSize);
    if (!s.ok())
        return R::Refused(s.why());
    // bounded() leaves out its upper limit, hence the + 1: with a highest seed of 99999 it draws
    // from 0 to 99999. The drawn seed is stored in the request just as a typed one is.
    const Result<int> n = parser.isSet(seed_)
                              ? WholeNumber(parser.value(seed_), QStringLiteral("--seed"), 0, kMaxExerciseSeed)
                              : Result<int>(int(QRandomGenerator::global()->bounded(kMaxExerciseSeed + 1)));
    if (!n.ok())
        return R::Refused(n.why());
    request.rule = request.connectivity == Connectivity::Four ? TraceRule::Moore : *r;
    request.travel = *d;
    request.size = s.value();
    request.seed = n.value();
    return request;
}

CommandParser::CommandParser(const QString& description)
{
    setApplicationDescription(description);
    AddCommonOptions(*this);
}

// Looks at the name after one or two dashes and before any "=", so "-platform=x" and "--platform"
// are both caught. A word without a dash gives an empty name and passes, which lets "--direction
// reverse" through although "reverse" is in the list.
Result<> NoQtOptions(const QStringList& arguments)
{
    // Qt takes these for a window; a command has none, and would read
    // -platform as the letters p, l, a, t, f, o, r and m.
    static const QStringList qtOptions{u"platform"_s,
                                       u"platformpluginpath"_s,
                                       u"platformtheme"_s,
                                       u"plugin"_s,
                                       u"qwindowgeometry"_s,
                                       u"qwindowicon"_s,
                                       u"qwindowtitle"_s,
                                       u"reverse"_s,
                                       u"session"_s,
                                       u"display"_s,
                                       u"geometry"_s,
                                       u"style"_s,
                                       u"stylesheet"_s,
                                       u"widgetcount"_s,
                                       u"nograb"_s,
                                       u"dograb"_s,
                                       u"sync"_s};
    // The program's name is skipped, and the search ends at "--", after which everything is
    // positional.
    for (const QString& a : arguments.mid(1)) {
        if (a == u"--")
            break;
        const QString name = a.startsWith(u"--") ? a.mid(2) : a.startsWith(u'-') ? a.mid(1) : QString();
        if (qtOptions.contains(name.section(u'=', 0, 0)))
            return Result<>::Refused(
                Words::tr("%1 is one of Qt's options for a window; this command opens none").arg(Shown(a)));
    }
    return {};
}

// Uses parse(), not process(), since process() would print and end the program itself on an error.
Result<CommandLine> ParseCommand(QCommandLineParser& parser, const QStringList& arguments, qsizetype most)
{
    // This comes before the look for --help, so a window option is refused even beside it.
    if (const Result<> ours = NoQtOptions(arguments); !ours.ok())
        return Result<CommandLine>::Refused(ours.why());
    if (!parser.parse(arguments))
        return Result<CommandLine>::Refused(Shown(parser.errorText(), 200));
    CommandLine line;
    if (const std::optional<QString> info = InfoAsked(parser))
        line.info = *info;
    // The first positional argument is the command's own name and does not count towards `most`.
    // The limit is not applied when --help or --version was asked, so these are answered however
    // many arguments stand beside them.
    line.positional = parser.positionalArguments().mid(1);
    if (line.info.isEmpty() && line.positional.size() > most)
        return Result<CommandLine>::Refused(Words::tr("too many arguments"));
    return line;
}

} // namespace lunaqir
