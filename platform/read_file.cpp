/*
 * Opens a path once and makes every check on that descriptor before reading from it, so the checks
 * and the read concern the same file even if the path is replaced meanwhile.
 */
#include "platform/read_file.h"

#include "platform/words.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace lunaqir {

Result<QByteArray> ReadSmallFile(const QString& path, qint64 most, const QString& tooLarge)
{
    using R = Result<QByteArray>;
    auto unread = [](const QString& why) { return R::Refused(why); };
    if (path.isEmpty())
        return unread(qt_error_string(ENOENT));
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    // A socket cannot be opened by its path and fails with ENXIO, hence the wording of its own.
    if (fd < 0) {
        const int why = errno;
        return unread(why == ENXIO ? Words::tr("it is not an ordinary file") : qt_error_string(why));
    }
    QFile file;
    // The QFile takes over the descriptor, and closes it on each return below.
    file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    struct stat info {};
    if (fstat(fd, &info) != 0)
        return unread(qt_error_string(errno));
    if (S_ISDIR(info.st_mode))
        return unread(Words::tr("it is a folder"));
    if (!S_ISREG(info.st_mode))
        return unread(Words::tr("it is not an ordinary file"));
    if (info.st_size > most)
        return unread(tooLarge);
    // One byte more than allowed tells a file that grew while it was read.
    QByteArray bytes = file.read(most + 1);
    // A failed read and an empty file can both give no bytes; only the error tells them apart.
    if (file.error() != QFileDevice::NoError)
        return unread(file.errorString());
    if (bytes.size() > most)
        return unread(tooLarge);
    return bytes;
}

} // namespace lunaqir
