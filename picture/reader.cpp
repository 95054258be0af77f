// Pictures from files and from bytes, each checked here and decoded in a
// bounded child (bounded_child.h).
#include "picture/bounded_child.h"
#include "picture/decode.h"
#include "picture/picture.h"
#include "picture/picture_words.h"

#include "platform/words.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lunaqir {

namespace {

// In the child: the open file decoded, binarized only as it is sent.
Picture DecodeFile(int fd, const QString& name, const QByteArray& path, const ReadBounds& bounds)
{
    QFile file;
    // The descriptor belongs to ReadFile, whose Closer closes it, so QFile must leave it open.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return Failure(name, Words::tr("the file cannot be read (%1)").arg(file.errorString()));
    // The suffix travels along as a hint to DecodeHere, since an open descriptor carries no name.
    const QByteArray suffix = QFileInfo(QFile::decodeName(path)).suffix().toLatin1();
    return DecodeHere(file, name, suffix, bounds.maxPixels, false);
}

// The file checked here, then decoded in the bounded child by `read`.
template <class Read>
auto ReadFile(const QByteArray& path, const ReadBounds& bounds, Read read) -> decltype(read(QString(), 0))
{
    using Out = decltype(read(QString(), 0));
    // `read` may return a Picture or a packed one. The sentence is built once by Failure and its
    // text moved into whichever result type is wanted, so both kinds of caller give the same
    // messages.
    const auto refuse = [](const QString& name, const QString& reason) {
        return Out::Refused(lunaqir::Failure(name, reason).why());
    };
    // Decoded for messages only; the calls below use the original bytes, so a name that does not
    // decode cleanly still opens.
    const QString shown = QFile::decodeName(path);
    const QString name = Quoted(QDir::toNativeSeparators(shown));
    if (path.isEmpty())
        return refuse(name, Words::tr("there is no such file"));
    // Opened without waiting (a pipe would block), then the file actually
    // opened is checked: a name switched to a pipe in between is caught.
    const int fd = open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Kept at once, as the stat below may overwrite errno before the message is made.
        const int why = errno;
        if (why == ENOENT || why == ENOTDIR)
            return refuse(name, Words::tr("there is no such file"));
        // A socket, unlike a pipe, cannot even be opened (ENXIO).
        struct stat info {};
        if (stat(path.constData(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
            return refuse(name, Words::tr("it is not an ordinary file"));
        return refuse(name, Words::tr("the file cannot be read (%1)").arg(qt_error_string(why)));
    }
    // Closes the descriptor on every return from here on, and only after `read` has finished with
    // it. It is made after the check for failure, so it never holds a negative number.
    struct Closer {
        int fd;
        ~Closer() { close(fd); }
    } closer{fd};
    struct stat info {};
    if (fstat(fd, &info) != 0)
        return refuse(name, Words::tr("the file cannot be read (%1)").arg(qt_error_string(errno)));
    if (S_ISDIR(info.st_mode))
        return refuse(name, Words::tr("it is a folder, not a picture"));
    if (!S_ISREG(info.st_mode))
        return refuse(name, Words::tr("it is not an ordinary file"));
    // A file of exactly maxBytes is still taken. The size is known from fstat, so nothing has been
    // read when a file is refused here.
    if (info.st_size > bounds.maxBytes)
        return refuse(name, Words::tr("the file is larger than %1").arg(InWords(bounds.maxBytes)));
    if (info.st_size == 0)
        return refuse(name, Words::tr("the file is empty"));
    // Waiting was to be avoided only until the file proved to be an ordinary one; the decoder gets
    // a descriptor that blocks as usual.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return read(name, fd);
}

} // namespace

// ReadFile does the checks and lends the descriptor; the inner function is the work handed to the
// bounded child.
Picture ReadPictureFile(const QByteArray& path, const ReadBounds& bounds)
{
    return ReadFile(path, bounds, [&](const QString& name, int fd) {
        return InBoundedChild(name, bounds, [&] { return DecodeFile(fd, name, path, bounds); });
    });
}

// Same checks and same decoding as ReadPictureFile; only the form in which the child's result is
// returned differs.
Result<PackedPicture> ReadPackedPictureFile(const QByteArray& path, const ReadBounds& bounds)
{
    return ReadFile(path, bounds, [&](const QString& name, int fd) {
        return InBoundedChildPacked(name, bounds, [&] { return DecodeFile(fd, name, path, bounds); });
    });
}

Picture ReadPicture(const QString& path, std::int64_t maxPixels)
{
    // Only the pixel bound is the caller's; memory, time and file size keep the defaults of
    // ReadBounds.
    ReadBounds bounds;
    bounds.maxPixels = maxPixels;
    return ReadPictureFile(QFile::encodeName(path), bounds);
}

Picture DecodeInChild(const QByteArray& bytes, const QString& name, const QByteArray& suffix, const ReadBounds& bounds)
{
    if (bytes.isEmpty())
        return Failure(name, Words::tr("it is empty"));
    // Both checks are made before a child is involved, so empty or oversized bytes cost no more
    // than the message.
    if (bytes.size() > bounds.maxBytes)
        return Failure(name, Words::tr("it is larger than %1").arg(InWords(bounds.maxBytes)));
    return InBoundedChild(name, bounds, [&] { return DecodeHere(bytes, name, suffix, bounds.maxPixels, false); });
}

Picture DecodeInChild(const QByteArray& bytes, const QString& name, std::int64_t maxPixels)
{
    ReadBounds bounds;
    bounds.maxPixels = maxPixels;
    // No suffix is known here, so DecodeHere gets an empty one.
    return DecodeInChild(bytes, name, {}, bounds);
}

} // namespace lunaqir
