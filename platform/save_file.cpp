#include "platform/save_file.h"

#include "platform/words.h"

#include <QBuffer>
#include <QImageWriter>
#include <QSaveFile>

#include <cerrno>
#include <memory>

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

} // namespace

Result<> SaveBytes(const QByteArray& bytes, const QString& path)
{
    QSaveFile file(path);
    if (Result<> staged = Stage(file, bytes); !staged.ok())
        return staged;
    if (!file.commit())
        return Result<>::Refused(file.errorString());
    return {};
}

Result<> SaveFiles(const std::vector<std::pair<QString, QByteArray>>& files)
{
    std::vector<std::unique_ptr<QSaveFile>> staged;
    for (const auto& [path, bytes] : files) {
        staged.push_back(std::make_unique<QSaveFile>(path));
        if (const Result<> s = Stage(*staged.back(), bytes); !s.ok()) {
            for (std::size_t i = 0; i + 1 < staged.size(); ++i) {
                staged[i]->cancelWriting();
                staged[i]->commit();
            }
            return Result<>::Refused(Words::tr("%1 cannot be written: %2").arg(path, s.why()));
        }
    }
    for (std::size_t i = 0; i < staged.size(); ++i)
        if (!staged[i]->commit())
            return Result<>::Refused(
                Words::tr("%1 cannot be written: %2").arg(files[i].first, staged[i]->errorString()));
    return {};
}

} // namespace lunaqir
