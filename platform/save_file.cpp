#include "platform/save_file.h"

#include <QBuffer>
#include <QImageWriter>
#include <QSaveFile>

#include <cerrno>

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
    QSaveFile file(path);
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
    if (!file.commit())
        return Result<>::Refused(file.errorString());
    return {};
}

} // namespace lunaqir
