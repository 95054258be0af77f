/*
 * Turns the arguments into a flat list of pictures, traces these on worker threads and writes the
 * results from the calling thread. ReadOutlinesRequest checks the options and opens folders before
 * any picture is read, and Run then starts the workers. They take indexes from one shared counter,
 * call TraceOne and leave each result in the slot of the same index, under one mutex. The calling
 * thread empties the slots in index order, so the output does not depend on which worker finishes
 * first. A picture that fails costs only its own result, and the exit status tells whether some or
 * all were skipped.
 */
#include "cli/outlines_command.h"

#include "cli/exercise_options.h"
#include "cli/exit_status.h"
#include "cli/usage.h"
#include "picture/picture.h"
#include "platform/sanitizer.h"
#include "platform/save_file.h"
#include "platform/words.h"
#include "report/outlines_report.h"
#include "trace/every_outline.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonDocument>
#include <QTextStream>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace lunaqir {

namespace {

const QString kOutlinesHelp = QStringLiteral("lunaqir outlines --help");
constexpr int kMostJobs = 64;
// Each picture is read in a child forked from a worker. AddressSanitizer's
// allocator (GCC 12's) keeps no lock across a fork, so a child forked while
// another worker allocates can wait for that lock for ever: under it the
// pictures are read one at a time, in the order and with the output the
// same as with several jobs.
#ifdef LUNAQIR_SANITIZED
constexpr int kWorkersAtOnce = 1;
#else
constexpr int kWorkersAtOnce = kMostJobs;
#endif
constexpr qsizetype kMostPictures = 1'000'000;

// pictures and names run in parallel: index i is the same picture in both, so whatever adds to one
// must add to the other.
struct OutlinesRequest {
    QString info;
    QList<QByteArray> pictures; // the files, folders opened into theirs
    QStringList names; // as each is named in the output
    Connectivity connectivity = Connectivity::Eight;
    bool csv = false;
    int jobs = 1;
    QString output;
    QStringList unread; // folders that could not be listed: "name\twhy"
};

// A folder's pictures, in name order: files whose ending a reader knows.
QStringList FolderPictures(const QString& folder)
{
    // A format "png" becomes the filter "*.png"; QDir matches name filters without regard to case,
    // so PAGE.PNG is found too. The listing gives bare names and does not go into subfolders.
    QStringList filters;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        filters += u"*."_s + QString::fromLatin1(format);
    QDir dir(folder);
    dir.setNameFilters(filters);
    return dir.entryList(QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
}

Result<OutlinesRequest> ReadOutlinesRequest(const QStringList& arguments, const QList<QByteArray>& raw)
{
    using R = Result<OutlinesRequest>;
    CommandParser parser(Words::tr(
        "Traces every outline of each picture: the outer outline of every object, the outline of every hole, objects "
        "inside holes and so on, as a tree, each with its start, its chain code and its features (length, perimeter, "
        "signed area, bounds, the chain-code histogram and the shape number). Pixels beyond the picture are "
        "background, so a shape on its edge is closed along it. One picture gives one JSON object; several, or a "
        "folder (its pictures in name order), give JSON lines, one picture a line, in the order given; --csv gives "
        "one outline a row.\n"
        "\n"
        "Exit status: 0 every picture read; 1 some could not be read, each named on standard error and, in JSON, "
        "as a line with its error; 2 none could be read, or bad usage.\n"
        "\n"
        "Examples:\n"
        "  lunaqir outlines page.png\n"
        "  lunaqir outlines scans/ --csv -o outlines.csv"));
    const QCommandLineOption connectivity(QStringLiteral("connectivity"),
                                          Words::tr("8 (the default): objects eight-connected, holes four-connected; "
                                                    "4: the reverse, with four-neighbour codes."),
                                          QStringLiteral("4|8"), QStringLiteral("8"));
    const QCommandLineOption json(QStringLiteral("json"), Words::tr("JSON (the default)."));
    const QCommandLineOption csv(QStringLiteral("csv"), Words::tr("CSV: one outline a row, with its picture's name."));
    const QCommandLineOption jobs(QStringLiteral("jobs"),
                                  Words::tr("Pictures read and traced at once; the cores unless given."),
                                  QStringLiteral("N"));
    const QCommandLineOption output(QStringList{QStringLiteral("o"), QStringLiteral("output")},
                                    Words::tr("Write to a file instead of standard output."), QStringLiteral("FILE"));
    parser.addOptions({connectivity, json, csv, jobs, output});
    parser.addPositionalArgument(QStringLiteral("outlines"), Words::tr("Trace every outline."),
                                 QStringLiteral("outlines"));
    parser.addPositionalArgument(QStringLiteral("PICTURE"), Words::tr("Pictures, or folders of them."),
                                 QStringLiteral("PICTURE..."));
    const Result<CommandLine> line = ParseCommand(parser, arguments, kMostPictures);
    // Comes before the demand for a picture, so that a line already answered is not refused for
    // naming none.
    if (auto answered = AnsweredAlready<OutlinesRequest>(line))
        return *answered;
    OutlinesRequest request;
    if (line.value().positional.isEmpty())
        return R::Refused(Words::tr("a picture is needed"));
    const QString c = parser.value(connectivity);
    if (c != u"4" && c != u"8")
        return R::Refused(Words::tr("--connectivity is 4 or 8, not \"%1\"").arg(Shown(c)));
    request.connectivity = c == u"4" ? Connectivity::Four : Connectivity::Eight;
    if (parser.isSet(json) && parser.isSet(csv))
        return R::Refused(Words::tr("--json or --csv, not both"));
    request.csv = parser.isSet(csv);
    // With 128 cores the default is 64. The lower bound keeps at least one worker.
    request.jobs = std::clamp(QThread::idealThreadCount(), 1, kMostJobs);
    if (parser.isSet(jobs)) {
        const Result<int> n = WholeNumber(parser.value(jobs), u"--jobs"_s, 1, kMostJobs);
        if (!n.ok())
            return R::Refused(n.why());
        request.jobs = n.value();
    }
    // An empty output name means standard output further on, so an empty name given on purpose has
    // to be refused here.
    if (parser.isSet(output) && parser.value(output).isEmpty())
        return R::Refused(Words::tr("%1 needs a file name").arg(u"-o"_s));
    request.output = parser.value(output);
    for (const QString& given : line.value().positional) {
        // A path that does not exist is no folder either: it stays in the list as a picture, and
        // the failure is told when TraceOne reads it.
        if (!QFileInfo(given).isDir()) {
            request.pictures += RawName(given, raw);
            request.names += given;
            continue;
        }
        const QStringList inside = FolderPictures(given);
        // An empty folder adds no picture and does not stop the others; Run reports it and counts
        // it as skipped.
        if (inside.isEmpty())
            request.unread += given + u'\t' + Words::tr("the folder holds no picture");
        for (const QString& name : inside) {
            // The name is joined to the folder as it was given: "scans" and "a.png" make
            // "scans/a.png", which the output shows too.
            const QString path = QDir(given).filePath(name);
            request.pictures += QFile::encodeName(path);
            request.names += path;
        }
    }
    return request;
}

// One picture's outlines, as the output writes them, or why it could not be read.
struct Traced {
    // On failure this may still hold text: the JSON line that carries the error. Whether the
    // picture failed is told by `why` alone, which is empty on success.
    QByteArray text;
    QString why;
};

// Runs on several workers at once: it only reads the request and keeps no state between calls. In
// CSV a failed picture leaves no row, so its reason reaches the user through `why` alone.
Traced TraceOne(const OutlinesRequest& request, qsizetype i)
{
    const QString& name = request.names[i];
    Result<PackedPicture> picture = ReadPackedPictureFile(request.pictures[i]);
    if (!picture.ok()) {
        const QByteArray line =
            request.csv ? QByteArray()
                        : QJsonDocument(OutlinesError(name, picture.why())).toJson(QJsonDocument::Compact) + '\n';
        return {line, picture.why()};
    }
    // An exception that left a worker thread would end the whole program through std::terminate;
    // caught here, a picture too large for memory loses only itself.
    try {
        // Copied out because the picture is dropped below, before the JSON line needs its size.
        const int width = picture.value().width, height = picture.value().height;
        std::vector<NestedOutline> outlines =
            EveryOutlineOfPacked(reinterpret_cast<const std::uint8_t*>(picture.value().bits.constData()), width, height,
                                 request.connectivity);
        picture = Result<PackedPicture>::Refused({}); // the bits are done with before the text is made
        if (request.csv)
            return {OutlinesCsvRows(name, outlines), {}};
        return {OutlinesJsonLine(name, width, height, outlines) + '\n', {}};
    } catch (const std::bad_alloc&) {
        const QString why = Words::tr("%1: there is not enough memory to trace every outline of it").arg(Shown(name));
        return {request.csv ? QByteArray()
                            : QJsonDocument(OutlinesError(name, why)).toJson(QJsonDocument::Compact) + '\n',
                why};
    }
}

// On a terminal: pictures done, a second, and the time left, on one line
// written over.
class Progress {
public:
    explicit Progress(qsizetype total) : total_(total), shown_(total > 1 && isatty(STDERR_FILENO) != 0)
    {
        clock_.start();
    }
    void Done(qsizetype done, QTextStream& err)
    {
        // Redraws at most about five times a second, but lets the last picture through so that the
        // line ends complete.
        if (!shown_ || (clock_.elapsed() - last_ < 200 && done < total_))
            return;
        last_ = clock_.elapsed();
        // The floor of a millisecond avoids dividing by zero when the first picture is done at
        // once. For 50 of 200 pictures in 10 s the rate is 5 a second, and 150 / 5 leaves 30 s.
        const double seconds = std::max(0.001, double(clock_.elapsed()) / 1000.0);
        const double rate = double(done) / seconds;
        const double left = rate > 0 ? double(total_ - done) / rate : 0;
        // The return goes back to the line's start and the closing escape erases what a longer
        // earlier text left behind.
        err << '\r'
            << Words::tr("%1 of %2 pictures, %3 a second, %4 s left")
                   .arg(done)
                   .arg(total_)
                   .arg(rate, 0, 'f', 1)
                   .arg(left, 0, 'f', 0)
            << "\x1b[K";
        if (done == total_)
            err << '\n';
        // With no newline until the end, the text could otherwise sit in the stream's buffer
        // unseen.
        err.flush();
    }

private:
    qsizetype total_;
    bool shown_;
    QElapsedTimer clock_;
    // Far enough in the past that the first call is never held back by the 200 ms limit.
    qint64 last_ = -1000;
};

int Run(const OutlinesRequest& request, QTextStream& out, QTextStream& err)
{
    const qsizetype total = request.pictures.size();
    // One slot a picture, empty until its worker is done. The vector keeps its size while workers
    // run, and slots are touched only under the mutex.
    std::vector<std::optional<Traced>> results(static_cast<std::size_t>(total));
    std::mutex mutex;
    std::condition_variable ready;
    std::atomic<qsizetype> next{0};
    std::vector<std::thread> workers;
    // Never more workers than pictures: 8 jobs and 3 pictures start 3. With no picture this gives
    // 1, but the loop below then starts none.
    const int jobs = int(std::min<qsizetype>({request.jobs, kWorkersAtOnce, std::max<qsizetype>(total, 1)}));
    for (int j = 0; j < jobs && total > 0; ++j)
        workers.emplace_back([&] {
            // The atomic increment hands each index to one worker only; a worker stops at the
            // first index past the end.
            for (qsizetype i; (i = next++) < total;) {
                // Traced before the lock is taken; under it, the workers would run one after
                // another.
                Traced traced = TraceOne(request, i);
                const std::lock_guard lock(mutex);
                results[std::size_t(i)] = std::move(traced);
                ready.notify_all();
            }
        });
    // Written in the order given, each as soon as those before it are.
    QByteArray written = request.csv ? OutlinesCsvHeader(request.connectivity) : QByteArray();
    const bool toFile = !request.output.isEmpty();
    QTextStream& stream = out;
    auto put = [&](const QByteArray& bytes) {
        if (toFile) {
            // With 100 bytes held, room for 120 and 50 to add, this reserves 300, so many small
            // additions seldom copy the whole.
            if (written.capacity() < written.size() + bytes.size()) // doubling: += alone moved it all each time
                written.reserve(2 * (written.size() + bytes.size()));
            written += bytes;
        } else {
            stream.flush();
            stream << QString::fromUtf8(bytes);
        }
    };
    // On standard output the header goes first, at once; for a file it stays as the beginning of
    // the gathered bytes.
    if (!toFile && request.csv) {
        stream << QString::fromUtf8(written);
        written.clear();
    }
    int skipped = 0;
    for (const QString& folder : request.unread) {
        err << ProgramName() << ": " << Shown(folder.section(u'\t', 0, 0), kShownPathLength) << ": "
            << folder.section(u'\t', 1) << '\n';
        ++skipped;
    }
    Progress progress(total);
    for (qsizetype i = 0; i < total; ++i) {
        std::unique_lock lock(mutex);
        // A wake may be for a later picture, so the slot itself is tested; one filled earlier
        // passes without waiting.
        ready.wait(lock, [&] { return results[std::size_t(i)].has_value(); });
        const Traced traced = std::move(*results[std::size_t(i)]);
        // Frees the slot, and the unlock follows before any writing, so slow output does not hold
        // up workers storing results.
        results[std::size_t(i)].reset();
        lock.unlock();
        if (!traced.why.isEmpty()) {
            err << ProgramName() << ": " << traced.why << '\n';
            ++skipped;
        }
        put(traced.text);
        progress.Done(i + 1, err);
    }
    // The workers use this function's locals by reference, and destroying a thread not yet joined
    // would end the program.
    for (std::thread& w : workers)
        w.join();
    // The file is written once, after the last picture, and also when some were skipped. If saving
    // fails, that status outweighs the count of skipped pictures.
    if (toFile) {
        if (const Result<> saved = SaveFiles({{request.output, written}}); !saved.ok()) {
            err << ProgramName() << ": " << saved.why() << '\n';
            return kBadUsage;
        }
    }
    if (skipped == 0)
        return kDone;
    // Folders count beside pictures: with 3 pictures and 1 empty folder, 4 skipped gives kBadUsage
    // and 2 gives kSomeSkipped.
    return skipped >= total + request.unread.size() ? kBadUsage : kSomeSkipped;
}

} // namespace

int RunOutlines(const QStringList& arguments, QTextStream& out, QTextStream& err, const QList<QByteArray>& raw)
{
    return RunRequest(ReadOutlinesRequest(arguments, raw), kOutlinesUsage, kOutlinesHelp, out, err,
                      [&](const OutlinesRequest& request) { return Run(request, out, err); });
}

} // namespace lunaqir
