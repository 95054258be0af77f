#pragma once
// The options that choose exercises, the same for `exercise`, `worksheet`
// and `quiz`: read once into a request. Private to cli/.
#include "platform/result.h"
#include "sheet/worksheet.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QTextStream>

#include <optional>

namespace lunaqir {

// A whole number within [low, high], or a sentence naming the option.
Result<int> WholeNumber(const QString& text, const QString& option, int low, int high);

class ExerciseOptions {
public:
    // `many`: also --count, and --seed is the first exercise's.
    explicit ExerciseOptions(bool many);
    void AddTo(QCommandLineParser& parser) const;
    // The first of them given, by name: an id names them all.
    std::optional<QString> FirstSet(const QCommandLineParser& parser) const;
    // The exercises asked for; a random seed unless one is given.
    Result<SheetRequest> Read(const QCommandLineParser& parser) const;

private:
    bool many_;
    QCommandLineOption kind_, count_, seed_, size_, rule_, direction_, connectivity_, length_, spacing_;
};

// A parser for one command: its description, with --help, --version and --lang.
class CommandParser : public QCommandLineParser {
public:
    explicit CommandParser(const QString& description);
};

// What every command reads before its own arguments: the parse itself, and
// --help or --version, answered with nothing else done.
struct CommandLine {
    QString info; // the answer to --help or --version, when asked
    QStringList positional; // after the command's own name
};
// Refused when the arguments hold one of Qt's options for a window, as
// -platform: a command opens none.
Result<> NoQtOptions(const QStringList& arguments);
// `most`: how many arguments the command takes after its name; more are refused.
Result<CommandLine> ParseCommand(QCommandLineParser& parser, const QStringList& arguments, qsizetype most = 2);
// The request, when the command line was refused or asked only for --help
// or --version; nothing when the command's own arguments are to be read.
template <class Request>
std::optional<Result<Request>> AnsweredAlready(const Result<CommandLine>& line)
{
    if (!line.ok())
        return Result<Request>::Refused(line.why());
    if (line.value().info.isEmpty())
        return std::nullopt;
    Request request{};
    request.info = line.value().info;
    return request;
}

// Runs a request read from the command line: bad usage told with the
// command's usage, --help and --version printed, else `run(request)`.
template <class Request, class Run>
int RunRequest(const Result<Request>& request, const QString& usage, const QString& help, QTextStream& out,
               QTextStream& err, Run&& run);

} // namespace lunaqir

#include "cli/usage.h"
#include "cli/exit_status.h"

namespace lunaqir {

template <class Request, class Run>
int RunRequest(const Result<Request>& request, const QString& usage, const QString& help, QTextStream& out,
               QTextStream& err, Run&& run)
{
    if (!request.ok())
        return UsageError(err, request.why(), usage, help);
    if (!request.value().info.isEmpty()) {
        out << request.value().info;
        return kDone;
    }
    return run(request.value());
}

} // namespace lunaqir
