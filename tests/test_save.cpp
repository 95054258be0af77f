// A save never loses the earlier file: whatever stops the writing (a full
// disk, a quota, a file size limit, a read-only disk), the file that was
// there stays byte for byte, no half-written copy is left, and the reason is
// told. Tests run as root, who writes into a folder of mode 0555 anyway: the
// failures are made with a file size limit, which binds root too, and a
// read-only bind mount where one can be made.
#include "platform/save_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <random>

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace lunaqir;

namespace {

// Noise: a PNG of it is tens of kilobytes.
QImage Noise(int width, int height)
{
    std::mt19937 rng(3);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, 0xFF000000u | (rng() & 0xFFFFFFu));
    return image;
}

struct Outcome {
    int status = -1; // 77: the failure could not be made here
    bool saved = false;
    QString why;
};

// Saves in a child process, after `prepare` set the scene there.
template <class Prepare>
Outcome SaveInChild(const QImage& image, const QString& path, Prepare&& prepare)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        if (!prepare())
            _exit(77);
        const Result<> saved = SavePng(image, path);
        const QByteArray said = (saved.ok() ? QByteArray("1") : QByteArray("0")) + saved.why().toUtf8();
        (void)!write(fds[1], said.constData(), std::size_t(said.size()));
        _exit(0);
    }
    close(fds[1]);
    QByteArray said;
    char chunk[4096];
    ssize_t n;
    while ((n = read(fds[0], chunk, sizeof chunk)) > 0)
        said.append(chunk, qsizetype(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    Outcome o;
    o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    o.saved = said.startsWith('1');
    o.why = QString::fromUtf8(said.mid(1));
    return o;
}

int syncs = 0;

// A disk that takes the bytes, then cannot put them down.
int FailingSync(int)
{
    ++syncs;
    errno = EIO;
    return -1;
}

} // namespace

class SaveTest : public QObject {
    Q_OBJECT
private slots:
    void aSaveReplacesTheFileWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("drawing.png"));
        QVERIFY(SavePng(Noise(40, 30), path).ok());
        const Result<> again = SavePng(Noise(200, 100), path);
        QVERIFY2(again.ok(), qPrintable(again.why()));
        QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32), Noise(200, 100));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("drawing.png")});
    }

    void aFailedWriteKeepsTheEarlierFile_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("file size limit") << 0;
        QTest::newRow("read-only disk") << 1;
    }
    void aFailedWriteKeepsTheEarlierFile()
    {
        QFETCH(int, way);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("drawing.png"));
        QVERIFY(SavePng(Noise(30, 20), path).ok());
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        const QByteArray before = earlier.readAll();
        earlier.close();
        QVERIFY(before.size() > 1000);

        const QByteArray folder = QFile::encodeName(dir.path());
        // Small enough to wait whole in a write buffer until the very end.
        const Outcome o = SaveInChild(Noise(60, 40), path, [&] {
            if (way == 0) {
                // The limit binds root too; the write then fails with EFBIG
                // rather than ending the process.
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{rlim_t(before.size() + 100), rlim_t(before.size() + 100)};
                return setrlimit(RLIMIT_FSIZE, &limit) == 0;
            }
            return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
                   && mount(folder.constData(), folder.constData(), nullptr, MS_BIND, nullptr) == 0
                   && mount(nullptr, folder.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
        });
        if (o.status == 77)
            QSKIP("no read-only mount can be made here");
        QCOMPARE(o.status, 0);
        QVERIFY(!o.saved);
        QVERIFY2(!o.why.isEmpty(), "the reason is told");
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("drawing.png")});
    }

    void aFailedSyncKeepsTheEarlierFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("drawing.png"));
        QVERIFY(SavePng(Noise(30, 20), path).ok());
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        const QByteArray before = earlier.readAll();
        earlier.close();

        syncs = 0;
        SyncToDisk = FailingSync;
        const Result<> saved = SavePng(Noise(60, 40), path);
        SyncToDisk = fsync;
        QCOMPARE(syncs, 1);
        QVERIFY(!saved.ok());
        QVERIFY2(saved.why().contains(qt_error_string(EIO)), qPrintable(saved.why()));
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{QStringLiteral("drawing.png")});
    }
};

QTEST_GUILESS_MAIN(SaveTest)
#include "test_save.moc"
