#include "platform/save_file.h"

#include "platform/words.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lunaqir {

int (*SyncToDisk)(int fd) = fsync;

Result<QByteArray> PngBytes(const QImage& image)
{
    // Encoded in memory first: QImageWriter on the file itself reports
    // success while its last bytes still wait in a buffer that may never
    // reach the disk.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        return Result<QByteArray>::Refused(writer.errorString());
    return bytes;
}

Result<> SavePng(const QImage& image, const QString& path)
{
    const Result<QByteArray> bytes = PngBytes(image);
    if (!bytes.ok())
        return Result<>::Refused(bytes.why());
    return SaveBytes(bytes.value(), path);
}

namespace {

// Where the bytes for a path go: the file its links end at, replaced
// whole; or, when what is there is no ordinary file, that thing itself,
// written into; or this program's standard output, whatever it goes to.
struct Place {
    enum class How : std::uint8_t { Replace, Into, StandardOutput };
    QString path;
    How how = How::Replace;
};

Result<Place> PlaceOf(const QString& path)
{
    using R = Result<Place>;
    if (path.isEmpty())
        return R::Refused(Words::tr("no file is named"));
    // Written into the descriptor itself: opened again by name, a file the
    // shell appends to would be written from its start, or replaced.
    if (IsStandardOutput(path))
        return Place{path, Place::How::StandardOutput};
    // Resolved as the system resolves it: "a/link/../b" is the folder the
    // link names, then up, not "a/b".
    QByteArray at = QFile::encodeName(path);
    for (int links = 0;; ++links) {
        struct stat st {};
        if (stat(at.constData(), &st) == 0) {
            if (S_ISDIR(st.st_mode))
                return R::Refused(Words::tr("it is a folder"));
            if (!S_ISREG(st.st_mode))
                return Place{QFile::decodeName(at), Place::How::Into};
            const std::unique_ptr<char, decltype(&std::free)> real(realpath(at.constData(), nullptr), &std::free);
            if (!real)
                return R::Refused(qt_error_string(errno));
            return Place{QFile::decodeName(real.get()), Place::How::Replace};
        }
        if (errno != ENOENT)
            return R::Refused(qt_error_string(errno));
        // A link to nothing yet: the file is made where it points.
        struct stat link {};
        if (lstat(at.constData(), &link) == 0 && S_ISLNK(link.st_mode)) {
            if (links >= 40)
                return R::Refused(qt_error_string(ELOOP));
            QByteArray target(4096, '\0');
            const ssize_t n = readlink(at.constData(), target.data(), std::size_t(target.size()));
            if (n <= 0 || n >= target.size())
                return R::Refused(qt_error_string(n < 0 ? errno : ENAMETOOLONG));
            target.truncate(qsizetype(n));
            const qsizetype slash = at.lastIndexOf('/');
            at = target.startsWith('/') || slash < 0 ? target : at.left(slash + 1) + target;
            continue;
        }
        const qsizetype slash = at.lastIndexOf('/');
        const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : at.left(slash);
        const std::unique_ptr<char, decltype(&std::free)> real(realpath(folder.constData(), nullptr), &std::free);
        if (!real)
            return R::Refused(qt_error_string(errno));
        const QByteArray name = at.mid(slash + 1);
        return Place{QFile::decodeName(QByteArray(real.get()) + (real.get()[1] ? "/" : "") + name),
                     Place::How::Replace};
    }
}

// Written straight into a device, a pipe or standard output, all of it.
Result<> WriteInto(const Place& place, const QByteArray& bytes)
{
    const bool out = place.how == Place::How::StandardOutput;
    if (out)
        std::fflush(stdout);
    const int fd =
        out ? STDOUT_FILENO : open(QFile::encodeName(place.path).constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return Result<>::Refused(qt_error_string(errno));
    auto done = [&](int why) {
        if (!out && close(fd) != 0 && why == 0)
            why = errno;
        return why == 0 ? Result<>() : Result<>::Refused(qt_error_string(why));
    };
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t n = write(fd, bytes.constData() + written, std::size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return done(n < 0 ? errno : ENOSPC);
        written += qsizetype(n);
    }
    return done(0);
}

// Written in full beside `file`'s place and on the disk, not yet put there.
Result<> Stage(QSaveFile& file, const QByteArray& bytes)
{
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Result<>::Refused(file.errorString());
    auto fail = [&](const QString& reason) {
        file.cancelWriting();
        file.commit(); // removes the unfinished copy; the earlier file stays
        return Result<>::Refused(reason);
    };
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            return fail(file.errorString());
        done += qsizetype(n);
    }
    if (!file.flush())
        return fail(file.errorString());
    if (SyncToDisk(file.handle()) != 0)
        return fail(qt_error_string(errno));
    return {};
}

void Cancel(const std::vector<std::unique_ptr<QSaveFile>>& staged)
{
    for (const auto& file : staged) {
        file->cancelWriting();
        file->commit();
    }
}

} // namespace

std::optional<std::pair<QString, QString>> SameFile(const QStringList& paths)
{
    struct Seen {
        QString path, place;
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
    };
    std::vector<Seen> seen;
    for (const QString& path : paths) {
        Seen s{path, {}};
        const Result<Place> place = PlaceOf(path);
        s.place = place.ok() ? place.value().path : QFileInfo(path).absoluteFilePath();
        struct stat st {};
        if (stat(QFile::encodeName(path).constData(), &st) == 0) {
            s.exists = true;
            s.device = st.st_dev;
            s.inode = st.st_ino;
        }
        for (const Seen& earlier : seen)
            if (earlier.place == s.place
                || (earlier.exists && s.exists && earlier.device == s.device && earlier.inode == s.inode))
                return std::pair{earlier.path, path};
        seen.push_back(s);
    }
    return std::nullopt;
}

bool IsStandardOutput(const QString& path)
{
    struct stat target {
    }, out{};
    return stat(QFile::encodeName(path).constData(), &target) == 0 && fstat(STDOUT_FILENO, &out) == 0
           && target.st_dev == out.st_dev && target.st_ino == out.st_ino;
}

QString OneFileTwice(const QString& first, const QString& second)
{
    if (first == second)
        return Words::tr("%1 is given for two outputs; each needs a file of its own")
            .arg(Shown(first, kShownPathLength));
    return Words::tr("%1 and %2 are the same file; each output needs a file of its own")
        .arg(Shown(first, kShownPathLength), Shown(second, kShownPathLength));
}

Result<> SaveBytes(const QByteArray& bytes, const QString& path)
{
    const Result<Place> place = PlaceOf(path);
    if (!place.ok())
        return Result<>::Refused(place.why());
    if (place.value().how != Place::How::Replace)
        return WriteInto(place.value(), bytes);
    QSaveFile file(place.value().path);
    if (Result<> staged = Stage(file, bytes); !staged.ok())
        return staged;
    if (!file.commit())
        return Result<>::Refused(file.errorString());
    return {};
}

Result<> SaveFiles(const std::vector<std::pair<QString, QByteArray>>& files)
{
    auto refused = [](const QString& path, const QString& why) {
        return Result<>::Refused(Words::tr("%1 cannot be written: %2").arg(Shown(path, kShownPathLength), why));
    };
    QStringList paths;
    for (const auto& file : files)
        paths += file.first;
    if (const auto same = SameFile(paths))
        return Result<>::Refused(OneFileTwice(same->first, same->second));
    std::vector<Place> places;
    for (const auto& [path, bytes] : files) {
        const Result<Place> place = PlaceOf(path);
        if (!place.ok())
            return refused(path, place.why());
        places.push_back(place.value());
    }
    // Files are staged first, then devices and pipes written, and only then
    // the files put in place: a failure anywhere leaves every file as it was.
    std::vector<std::unique_ptr<QSaveFile>> staged;
    std::vector<std::size_t> stagedFrom;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (places[i].how != Place::How::Replace)
            continue;
        staged.push_back(std::make_unique<QSaveFile>(places[i].path));
        stagedFrom.push_back(i);
        if (const Result<> s = Stage(*staged.back(), files[i].second); !s.ok()) {
            staged.pop_back();
            Cancel(staged);
            return refused(files[i].first, s.why());
        }
    }
    for (std::size_t i = 0; i < files.size(); ++i)
        if (places[i].how != Place::How::Replace)
            if (const Result<> w = WriteInto(places[i], files[i].second); !w.ok()) {
                Cancel(staged);
                return refused(files[i].first, w.why());
            }
    for (std::size_t i = 0; i < staged.size(); ++i)
        if (!staged[i]->commit())
            return refused(files[stagedFrom[i]].first, staged[i]->errorString());
    return {};
}

} // namespace lunaqir
