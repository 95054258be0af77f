#include "picture/bounded_child.h"

#include "picture/bitmap.h"
#include "picture/picture_words.h"

#include "platform/sanitizer.h"
#include "platform/words.h"

#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <new>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lunaqir {

namespace {

std::function<void()>& WhileReading()
{
    static std::function<void()> hook;
    return hook;
}

// What the child sends: this, then the message (UTF-8) or the packed bitmap.
struct Header {
    quint32 magic = 0x4C514452; // "LQDR"
    qint32 status = 0;
    qint32 width = 0;
    qint32 height = 0;
    quint64 length = 0;
};
enum Status : qint32 { ChildDecoded = 0, ChildRefused = 1, ChildOutOfMemory = 2 };

bool WriteAll(int fd, const void* data, std::size_t size)
{
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= std::size_t(n);
    }
    return true;
}

qint64 StatusField(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').first().toLongLong() * 1024;
    return 0;
}

[[maybe_unused]] qint64 ResidentBytes(pid_t pid) // sanitizer builds only
{
    QFile statm(QStringLiteral("/proc/%1/statm").arg(pid));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

int g_out = -1; // the child's end of the pipe, for the new-handler

[[noreturn]] void Report(int out, qint32 status, const QByteArray& message)
{
    Header h;
    h.status = status;
    h.length = quint64(message.size());
    WriteAll(out, &h, sizeof h);
    WriteAll(out, message.constData(), std::size_t(message.size()));
    _exit(0);
}

[[noreturn]] void RanOutOfMemory()
{
    Report(g_out, ChildOutOfMemory, {});
}

// The child: decode, and hand back the bitmap or why not. Never returns.
[[noreturn]] void Child(int out, const ReadBounds& bounds, const std::function<Picture()>& decode)
{
    g_out = out;
#ifndef LUNAQIR_SANITIZED
    // The decoders' own complaints are not for the terminal; the reason we
    // give says it better. A sanitizer's report must still get out.
    if (const int null = open("/dev/null", O_WRONLY | O_CLOEXEC); null >= 0)
        dup2(null, STDERR_FILENO);
    // Address space for the reading on top of what the program already maps.
    const qint64 mapped = StatusField("VmSize:");
    const rlim_t limit = rlim_t(mapped + bounds.memoryBytes);
    const rlimit memory{limit, limit};
    setrlimit(RLIMIT_AS, &memory);
#endif
    std::set_new_handler(&RanOutOfMemory);
#ifndef LUNAQIR_SANITIZED
    const qint64 ceiling = qint64(limit);
#else
    const qint64 ceiling = StatusField("VmSize:") + bounds.memoryBytes;
#endif
    Picture picture = Picture::Refused({});
    try {
        picture = decode();
    } catch (const std::bad_alloc&) {
        RanOutOfMemory();
    }
    if (!picture.ok()) {
        // A reader that ran into the bound fails as if the data were bad.
        if (StatusField("VmPeak:") > ceiling - (qint64(32) << 20))
            RanOutOfMemory();
        Report(out, ChildRefused, picture.why().toUtf8());
    }
    const QImage& image = picture.value();
    Header h;
    h.width = image.width();
    h.height = image.height();
    const int rowBytes = PackedRowBytes(image.width());
    h.length = quint64(rowBytes) * quint64(image.height());
    WriteAll(out, &h, sizeof h);
    // Made black and white a band at a time, as it is sent in batches the
    // pipe takes whole: never a second whole copy of the picture here.
    constexpr int kBand = 64;
    std::vector<uchar> batch(std::size_t(rowBytes) * kBand);
    try {
        for (int top = 0; top < image.height(); top += kBand) {
            const int rows = std::min(kBand, image.height() - top);
            const QImage band = Binarize(image.copy(0, top, image.width(), rows));
            if (band.isNull())
                throw std::bad_alloc();
            for (int y = 0; y < rows; ++y)
                PackRow(reinterpret_cast<const QRgb*>(band.constScanLine(y)), image.width(),
                        batch.data() + std::size_t(y) * std::size_t(rowBytes));
            if (!WriteAll(out, batch.data(), std::size_t(rowBytes) * std::size_t(rows)))
                break;
        }
    } catch (const std::bad_alloc&) {
        _exit(1); // the header is out: the parent finds the rest missing
    }
    _exit(0);
}

} // namespace

void SetWhileReading(std::function<void()> hook)
{
    WhileReading() = std::move(hook);
}

Result<PackedPicture> InBoundedChildPacked(const QString& name, const ReadBounds& bounds,
                                           const std::function<Picture()>& decode)
{
    // The readers are found and loaded here, once, not in every child.
    static const bool warm = !QImageReader::supportedImageFormats().isEmpty();
    Q_UNUSED(warm);
    int fds[2];
    using Packed = Result<PackedPicture>;
    const auto refused = [](const Picture& p) { return Packed::Refused(p.why()); };
    if (pipe2(fds, O_CLOEXEC) != 0)
        return refused(
            Failure(name, Words::tr("no process can be started to read it (%1)").arg(qt_error_string(errno))));
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return refused(
            Failure(name, Words::tr("no process can be started to read it (%1)").arg(qt_error_string(errno))));
    }
    if (pid == 0) {
        close(fds[0]);
        Child(fds[1], bounds, decode);
    }
    close(fds[1]);
    const int in = fds[0];
    fcntl(in, F_SETFL, fcntl(in, F_GETFL) | O_NONBLOCK);

    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(bounds.timeoutMs);
#ifdef LUNAQIR_SANITIZED
    const qint64 resident = ResidentBytes(pid);
#endif
    QByteArray received;
    enum class Stop { Done, Time, Memory } stop = Stop::Done;
    for (;;) {
        pollfd p{in, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            stop = Stop::Time;
            break;
        }
        const int ready = poll(&p, 1, int(std::min<long long>(left, bounds.whileWaiting || WhileReading() ? 30 : 200)));
        if (ready > 0) {
            char chunk[65536];
            ssize_t n;
            while ((n = read(in, chunk, sizeof chunk)) > 0)
                received.append(chunk, qsizetype(n));
            if (n == 0)
                break; // the child is done
        }
#ifdef LUNAQIR_SANITIZED
        // The sanitizer reserves terabytes of address space, so no RLIMIT_AS:
        // the child is stopped when it holds too much instead.
        if (ResidentBytes(pid) - resident > bounds.memoryBytes) {
            stop = Stop::Memory;
            break;
        }
#endif
        if (bounds.whileWaiting)
            bounds.whileWaiting();
        else if (WhileReading())
            WhileReading()();
    }
    close(in);
    if (stop != Stop::Done)
        kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (stop == Stop::Time)
        return refused(Failure(name, Words::tr("reading it takes longer than %1 s, Lunaqir's limit for one picture")
                                         .arg(bounds.timeoutMs / 1000.0, 0, 'g', 3)));
    const auto memory = [&] {
        return Failure(name, Words::tr("reading it needs more than %1 of memory, Lunaqir's limit for one picture")
                                 .arg(InWords(bounds.memoryBytes)));
    };
    if (stop == Stop::Memory)
        return refused(memory());
    Header h;
    if (received.size() < qsizetype(sizeof h)) {
        if (WIFSIGNALED(status) && (WTERMSIG(status) == SIGKILL))
            return refused(memory()); // the system's own out-of-memory killer
        return refused(Failure(name, Words::tr("the picture's reader failed on it: it is damaged")));
    }
    std::memcpy(&h, received.constData(), sizeof h);
    QByteArray payload = std::move(received);
    payload.remove(0, qsizetype(sizeof h)); // in place: a large picture is not held twice
    if (h.magic != Header{}.magic || payload.size() != qsizetype(h.length))
        return refused(Failure(name, Words::tr("the picture's reader failed on it: it is damaged")));
    if (h.status == ChildOutOfMemory)
        return refused(memory());
    if (h.status == ChildRefused)
        return Packed::Refused(QString::fromUtf8(payload));
    if (h.width <= 0 || h.height <= 0 || qint64(h.length) != qint64(PackedRowBytes(h.width)) * h.height)
        return refused(Failure(name, Words::tr("the picture's reader failed on it: it is damaged")));
    return PackedPicture{std::move(payload), h.width, h.height};
}

Picture InBoundedChild(const QString& name, const ReadBounds& bounds, const std::function<Picture()>& decode)
{
    const Result<PackedPicture> packed = InBoundedChildPacked(name, bounds, decode);
    if (!packed.ok())
        return Picture::Refused(packed.why());
    try {
        return Unpacked(packed.value().bits, packed.value().width, packed.value().height);
    } catch (const std::bad_alloc&) {
        return Failure(name, Words::tr("there is not enough memory to hold it"));
    }
}

} // namespace lunaqir
