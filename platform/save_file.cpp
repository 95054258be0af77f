#include "platform/save_file.h"

#include "platform/words.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

#include <cerrno>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lunaqir {

int (*SyncToDisk)(int fd) = fsync;

Result<> SavePng(const QImage& image, const QString& path)
{
    // Encoded in memory first: QImageWriter on the file itself reports
    // success while its last bytes still wait in a buffer that may never
    // reach the disk.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        if (!writer.write(image))
            return Result<>::Refused(writer.errorString());
    }
    return SaveBytes(bytes, path);
}

namespace {

// Where the bytes for a path go: the file its links end at, replaced
// whole; or, when what is there is no ordinary file, that thing itself,
// written into.
struct Place {
    QString path;
    bool into = false;
};

Result<Place> PlaceOf(const QString& path)
{
    QString at = QFileInfo(path).absoluteFilePath();
    // A link to nothing yet: the file is made where it points.
    for (int links = 0; links < 40; ++links) {
        const QFileInfo info(at);
        if (!info.isSymLink() || info.exists())
            break;
        at = info.symLinkTarget();
    }
    struct stat st {};
    if (stat(QFile::encodeName(at).constData(), &st) != 0) {
        const QFileInfo info(at);
        const QString folder = info.absoluteDir().canonicalPath();
        return Place{folder.isEmpty() ? at : folder + u'/' + info.fileName(), false};
    }
    if (S_ISDIR(st.st_mode))
        return Result<Place>::Refused(Words::tr("it is a folder"));
    if (!S_ISREG(st.st_mode))
        return Place{at, true};
    return Place{QFileInfo(at).canonicalFilePath(), false};
}

// Written straight into a device or a pipe, all of it.
Result<> WriteInto(const QString& path, const QByteArray& bytes)
{
    const int fd = open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return Result<>::Refused(qt_error_string(errno));
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int why = n < 0 ? errno : ENOSPC;
            close(fd);
            return Result<>::Refused(qt_error_string(why));
        }
        done += qsizetype(n);
    }
    if (close(fd) != 0)
        return Result<>::Refused(qt_error_string(errno));
    return {};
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
        return Words::tr("%1 is given for two outputs; each needs a file of its own").arg(first);
    return Words::tr("%1 and %2 are the same file; each output needs a file of its own").arg(first, second);
}

Result<> SaveBytes(const QByteArray& bytes, const QString& path)
{
    const Result<Place> place = PlaceOf(path);
    if (!place.ok())
        return Result<>::Refused(place.why());
    if (place.value().into)
        return WriteInto(place.value().path, bytes);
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
        return Result<>::Refused(Words::tr("%1 cannot be written: %2").arg(path, why));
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
        if (places[i].into)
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
        if (places[i].into)
            if (const Result<> w = WriteInto(places[i].path, files[i].second); !w.ok()) {
                Cancel(staged);
                return refused(files[i].first, w.why());
            }
    for (std::size_t i = 0; i < staged.size(); ++i)
        if (!staged[i]->commit())
            return refused(files[stagedFrom[i]].first, staged[i]->errorString());
    return {};
}

} // namespace lunaqir
