// Input from anywhere. Pictures: whatever a file, a drop or a paste holds,
// reading it stays within its memory and time bounds and says why when it
// cannot; it reads only the picture it was given, and never shows memory a
// decoder left alone. The bounds here are small, so each case is quick.
// The commands: whatever their arguments, files and standard input, the
// real program ends in time with a sentence, never a crash, never marks a
// bad file, and never replaces a device, a pipe or another output.
#include "picture/bounded_child.h"
#include "picture/decode.h"
#include "picture/picture.h"
#include "tests/pictures.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <zlib.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

using namespace lunaqir;
using namespace lunaqir::test;
using namespace Qt::StringLiterals;

namespace {

ReadBounds Small()
{
    ReadBounds b;
    b.memoryBytes = std::int64_t(256) << 20;
    b.timeoutMs = 1000;
    return b;
}

QByteArray Gzip(const QByteArray& data)
{
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    QByteArray out(qsizetype(deflateBound(&z, uLong(data.size()))), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}

QByteArray SvgWithImage(const QString& href)
{
    return QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
                          "width='40' height='30'><rect width='40' height='30' fill='white'/>"
                          "<rect x='5' y='5' width='10' height='10' fill='black'/>"
                          "<image x='20' y='5' width='10' height='10' xlink:href='%1'/></svg>")
        .arg(href)
        .toUtf8();
}

QImage Filled(QImage image)
{
    image.fill(0);
    return image;
}

// A PNG whose text chunks each unpack to `each` bytes of spaces.
QByteArray PngWithText(int chunks, int each)
{
    QByteArray png = Encoded(Block(60, 44), "png");
    const QByteArray text = qCompress(QByteArray(each, ' '), 9).mid(4);
    QByteArray extra;
    for (int i = 0; i < chunks; ++i)
        extra += PngChunk("zTXt", QByteArray("Comment") + '\0' + '\0' + text);
    // After IHDR, before the pixels.
    png.insert(8 + 25, extra);
    return png;
}

// An uncompressed 24-bit TGA, bottom-up, of `image`, with the TGA 2.0
// footer Qt's reader asks for.
QByteArray Tga(const QImage& image)
{
    QByteArray b(18, '\0');
    b[2] = 2;
    b[12] = char(image.width() & 0xFF);
    b[13] = char(image.width() >> 8);
    b[14] = char(image.height() & 0xFF);
    b[15] = char(image.height() >> 8);
    b[16] = 24;
    for (int y = image.height() - 1; y >= 0; --y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            b += char(qBlue(p));
            b += char(qGreen(p));
            b += char(qRed(p));
        }
    return b + QByteArray(8, '\0') + QByteArray("TRUEVISION-XFILE.", 17) + '\0';
}

// A TGA header that claims `width` x `height`, over one pixel and the footer.
QByteArray TgaClaiming(quint16 width, quint16 height)
{
    QByteArray b = Tga(Block(1, 1, 0));
    b[12] = char(width & 0xFF);
    b[13] = char(width >> 8);
    b[14] = char(height & 0xFF);
    b[15] = char(height >> 8);
    return b;
}

QByteArray Le(quint32 v, int bytes)
{
    QByteArray b;
    for (int i = 0; i < bytes; ++i)
        b += char((v >> (8 * i)) & 0xFF);
    return b;
}

// An 8-bit BMP, white and black in its palette, run-length encoded with `data`.
QByteArray Rle8(int width, int height, const QByteArray& data)
{
    const QByteArray palette = QByteArray::fromHex("ffffff0000000000");
    const quint32 offset = 14 + 40 + quint32(palette.size());
    return "BM" + Le(offset + quint32(data.size()), 4) + Le(0, 4) + Le(offset, 4) + Le(40, 4) + Le(quint32(width), 4)
           + Le(quint32(height), 4) + Le(1, 2) + Le(8, 2) + Le(1, 4) + Le(quint32(data.size()), 4) + Le(2835, 4)
           + Le(2835, 4) + Le(2, 4) + Le(0, 4) + palette + data;
}

struct Ran {
    int status = -1; // -1: it crashed, or did not end within 10 s
    int signal = 0;
    QByteArray out;
    QString err;
};

// The real program with no display, in English; `input` on standard input.
Ran Program(const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(LUNAQIR_PROGRAM), arguments);
    process.write(input);
    process.closeWriteChannel();
    Ran ran;
    if (!process.waitForFinished(10'000)) {
        process.kill();
        process.waitForFinished();
        ran.err = QStringLiteral("(did not end within 10 s)");
        return ran;
    }
    if (process.exitStatus() == QProcess::NormalExit)
        ran.status = process.exitCode();
    ran.out = process.readAllStandardOutput();
    ran.err += QString::fromUtf8(process.readAllStandardError());
    return ran;
}

// A small exercise file, black at its corner (0, 0), with `changed` put over it.
QByteArray ExerciseFile(const QByteArray& changed)
{
    QJsonObject o{{QStringLiteral("kind"), QStringLiteral("code")},
                  {QStringLiteral("shape"), QJsonArray{QStringLiteral("##.."), QStringLiteral("##.."),
                                                       QStringLiteral("...."), QStringLiteral("....")}},
                  {QStringLiteral("start"), QJsonArray{0, 0}}};
    const QJsonObject over = QJsonDocument::fromJson(changed).object();
    for (auto i = over.begin(); i != over.end(); ++i)
        o.insert(i.key(), i.value());
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// A comb 1000 pixels a side: its outline needs far more codes than an answer holds.
QByteArray CombFile()
{
    QJsonArray rows{QString(1000, u'.'), u'.' + QString(998, u'#') + u'.'};
    QString tooth(1000, u'.');
    for (int x = 1; x < 999; x += 2)
        tooth[x] = u'#';
    for (int y = 2; y < 999; ++y)
        rows.append(tooth);
    rows.append(QString(1000, u'.'));
    return ExerciseFile(
        QJsonDocument(QJsonObject{{QStringLiteral("shape"), rows}, {QStringLiteral("start"), QJsonArray{1, 1}}})
            .toJson(QJsonDocument::Compact));
}

// A node made as root: the real one's major and minor, in a folder of ours.
bool Device(const QString& path, unsigned major, unsigned minor)
{
    return mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(major, minor)) == 0;
}

mode_t Kind(const QString& path)
{
    struct stat st {};
    return lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

} // namespace

class HostileInputTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;
    QString File(const QString& name, const QByteArray& bytes) { return WriteFile(QDir(dir_.path()), name, bytes); }

private slots:
    // Each command refuses what it cannot do in one sentence, exit 2, in
    // time: never a crash, a hang, or a bad file marked.
    void commandsRefuseInOneSentence_data()
    {
        QTest::addColumn<QStringList>("arguments"); // {file}: the exercise file below; {pipe}: a FIFO
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("said"); // a pattern
        const QByteArray none;
        auto draw = [](const char* start) {
            return QStringList{u"draw"_s, u"0"_s, u"--start"_s, QString::fromLatin1(start), u"-o"_s, u"{dir}/z.png"_s};
        };
        QTest::newRow("draw from the top of int") << draw("2147483647,1") << none << none << "--start is X,Y";
        QTest::newRow("draw from the foot of int") << draw("-2147483648,1") << none << none << "--start is X,Y";
        QTest::newRow("draw down from the top of int") << draw("1,2147483647") << none << none << "--start is X,Y";
        QTest::newRow("draw up from the foot of int") << draw("1,-2147483648") << none << none << "--start is X,Y";
        QTest::newRow("draw a picture of 268 megapixels")
            << draw("16381,16382") << none << none << "16384 × 16384 pixels; drawings are at most";
        QTest::newRow("an exercise file that is a pipe") << QStringList{u"check"_s, u"{pipe}"_s, u"0"_s} << none << none
                                                         << "pipe cannot be read: it is not an ordinary file";
        for (const char* start : {"[0.5, 0.9]", "[1e300, -1e300]", "[4294967296, 4294967296]", "[9, 9]", "[0]"})
            QTest::newRow(qPrintable(u"an exercise starting at "_s + QLatin1String(start)))
                << QStringList{u"check"_s, u"{file}"_s, u"0642"_s}
                << ExerciseFile(QByteArray("{\"start\": ") + start + '}') << none
                << "the exercise's start is \\[x, y\\], two whole numbers inside its shape of 4 × 4";
        QTest::newRow("an exercise going direction 5")
            << QStringList{u"check"_s, u"{file}"_s, u"0642"_s} << ExerciseFile(R"({"direction": 5})") << none
            << "the exercise's direction is tracer or reverse";
        QTest::newRow("an exercise by rule null")
            << QStringList{u"check"_s, u"{file}"_s, u"0642"_s} << ExerciseFile(R"({"rule": null})") << none
            << "the exercise's rule is first-return or textbook";
        QTest::newRow("an exercise on six neighbours")
            << QStringList{u"check"_s, u"{file}"_s, u"0642"_s} << ExerciseFile(R"({"connectivity": "six"})") << none
            << "the exercise's connectivity is eight or four";
        QTest::newRow("four neighbours by the first-return rule")
            << QStringList{u"check"_s, u"{file}"_s, u"0642"_s}
            << ExerciseFile(R"({"connectivity": "four", "rule": "first-return"})") << none
            << "four neighbours are traced by the textbook rule alone";
        QTest::newRow("an exercise whose answer no one could type")
            << QStringList{u"check"_s, u"{file}"_s, u"0"_s} << CombFile() << none
            << "its answer would need \\d+ characters; an answer holds at most 100000";
        QTest::newRow("a draw exercise whose code does not close")
            << QStringList{u"check"_s, u"{file}"_s, u"#..."_s} << ExerciseFile(R"({"kind": "draw", "given": "000"})")
            << none << "a draw exercise's given code closes; this one ends at \\(3, 0\\)";
        QTest::newRow("an exercise's picture with no name")
            << QStringList{u"exercise"_s, u"C10-12"_s, u"-o"_s, QString()} << none << none << "-o needs a file name";
        QTest::newRow("a key with no name")
            << QStringList{u"worksheet"_s, u"-o"_s, u"{dir}/z.png"_s, u"--answers"_s, QString()} << none << none
            << "--answers needs a file name";
        QTest::newRow("an exercise's picture where its text goes")
            << QStringList{u"exercise"_s, u"C10-12"_s, u"-o"_s, u"/dev/stdout"_s} << none << none
            << "-o names standard output, where the exercise is printed";
        QTest::newRow("an escape in an output's name")
            << QStringList{u"draw"_s, u"0246"_s, u"-o"_s, u"{dir}/no\x1b[31m/a.png"_s} << none << none
            << "no\\\\x1b\\[31m/a.png cannot be written: No such file or directory";
        QTest::newRow("an id with a line break after it") << QStringList{u"check"_s, u"C10-12\n"_s, u"0"_s} << none
                                                          << none << "\"C10-12\\\\n\" is not an exercise id";
        QTest::newRow("an id with a version of leading zeros")
            << QStringList{u"check"_s, u"C10-12-V001"_s, u"0"_s} << none << none << "is not an exercise id";
        QTest::newRow("an id of leading zeros")
            << QStringList{u"exercise"_s, u"C10-012"_s} << none << none << "is not an exercise id";
        QTest::newRow("an id 100000 characters long")
            << QStringList{u"check"_s, QString(100000, u'C'), u"0"_s} << none << none
            << "^lunaqir: \"C{60}… \\(100000 characters\\)\" is not an exercise id";
        QTest::newRow("Qt's -platform to a command")
            << QStringList{u"check"_s, u"-platform"_s, u"bogus"_s, u"C10-12"_s, u"50732"_s} << none << none
            << "-platform is one of Qt's options for a window; this command opens none";
        QTest::newRow("Qt's -platform to trace")
            << QStringList{u"trace"_s, u"{pipe}"_s, u"1"_s, u"1"_s, u"-platform"_s, u"bogus"_s} << none << none
            << "-platform is one of Qt's options for a window; this command opens none";
        QTest::newRow("an answer beginning with - after --")
            << QStringList{u"check"_s, u"C10-12"_s, u"--"_s, u"-platform"_s} << none << none
            << "\"-\" at character 1 is not a code digit";
        QTest::newRow("an escape in an answer") << QStringList{u"check"_s, u"C10-12"_s, u"0\x1b[31m"_s} << none << none
                                                << "\"\\\\x1b\" at character 2 is not a code digit";
        QTest::newRow("a NUL in an answer") << QStringList{u"check"_s, u"C10-12"_s, u"-"_s} << none
                                            << QByteArray("0\0"
                                                          "7",
                                                          3)
                                            << "\"\\\\0\" at character 2 is not a code digit";
    }
    void commandsRefuseInOneSentence()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, input);
        QFETCH(QString, said);
        QTemporaryDir dir;
        const QString exercise = dir.filePath(u"exercise.json"_s), pipe = dir.filePath(u"pipe"_s);
        if (!file.isEmpty())
            WriteFile(QDir(dir.path()), u"exercise.json"_s, file);
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        for (QString& a : arguments)
            a.replace(u"{file}"_s, exercise).replace(u"{pipe}"_s, pipe).replace(u"{dir}"_s, dir.path());
        const Ran ran = Program(arguments, input);
        QVERIFY2(ran.status == 2, qPrintable(QStringLiteral("status %1: %2").arg(ran.status).arg(ran.err.left(300))));
        QVERIFY2(ran.err.contains(QRegularExpression(said)), qPrintable(ran.err.left(300)));
        QVERIFY2(!ran.err.contains(QChar(0x1b)) && !ran.err.contains(QChar(0)), "a control character, raw");
        QVERIFY2(ran.err.size() < 2000, qPrintable(ran.err.left(300)));
        QVERIFY(!QFile::exists(dir.filePath(u"z.png"_s)));
    }

    // An output that is there and is no ordinary file is written into, never
    // replaced; a link is followed and stays; two outputs that are one file
    // are refused before anything is written.
    void outputsNeverReplaceWhatIsThere_data()
    {
        QTest::addColumn<QString>("there"); // what is at {out} first: fifo, null, full, link, file
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("said");
        QTest::newRow("a quiz into a pipe with a reader")
            << "fifo" << QStringList{u"quiz"_s, u"--count"_s, u"1"_s, u"--seed"_s, u"1"_s, u"-o"_s, u"{out}"_s} << 0
            << QString();
        QTest::newRow("a drawing into /dev/full's like")
            << "full" << QStringList{u"draw"_s, u"0066"_s, u"-o"_s, u"{out}"_s} << 2 << "No space left on device";
        QTest::newRow("an exercise's picture into /dev/null's like")
            << "null" << QStringList{u"exercise"_s, u"C10-12"_s, u"-o"_s, u"{out}"_s} << 0 << QString();
        QTest::newRow("a key into /dev/null's like")
            << "null"
            << QStringList{u"worksheet"_s, u"--count"_s, u"1"_s, u"-o"_s, u"{dir}/s.pdf"_s, u"--answers"_s, u"{out}"_s}
            << 0 << QString();
        QTest::newRow("a drawing through a link")
            << "link" << QStringList{u"draw"_s, u"0066"_s, u"-o"_s, u"{out}"_s} << 0 << QString();
        QTest::newRow("a drawing up from a link to a folder")
            << "updir" << QStringList{u"draw"_s, u"0066"_s, u"-o"_s, u"{dir}/lnk/../out"_s} << 0 << QString();
        QTest::newRow("a drawing into a loop of links")
            << "loop" << QStringList{u"draw"_s, u"0066"_s, u"-o"_s, u"{out}"_s} << 2
            << "Too many levels of symbolic links";
        QTest::newRow("the page over the sheet")
            << "file" << QStringList{u"worksheet"_s, u"--count"_s, u"1"_s, u"-o"_s, u"{out}"_s, u"--html"_s, u"{out}"_s}
            << 2 << "is given for two outputs";
        QTest::newRow("the page over the key")
            << "file" << QStringList{u"worksheet"_s, u"--count"_s,     u"1"_s,
                                     u"-o"_s,        u"{dir}/s.pdf"_s, u"--answers"_s,
                                     u"{out}"_s,     u"--html"_s,      u"{dir}/./x/../b.pdf"_s}
            << 2 << "are the same file";
        QTest::newRow("the key through a link to the sheet")
            << "link"
            << QStringList{u"worksheet"_s, u"--count"_s, u"1"_s, u"-o"_s, u"{dir}/real"_s, u"--answers"_s, u"{out}"_s}
            << 2 << "are the same file";
    }
    void outputsNeverReplaceWhatIsThere()
    {
        QFETCH(QString, there);
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, said);
        QTemporaryDir dir;
        QDir(dir.path()).mkdir(u"x"_s);
        const QString out = dir.filePath(there == u"file" ? u"b.pdf"_s : u"out"_s), real = dir.filePath(u"real"_s);
        const QByteArray before("what was there");
        mode_t kind = S_IFREG;
        if (there == u"fifo") {
            QCOMPARE(mkfifo(QFile::encodeName(out).constData(), 0600), 0);
            kind = S_IFIFO;
        } else if (there == u"full" || there == u"null") {
            if (!Device(out, 1, there == u"full" ? 7 : 3))
                QSKIP("making a device needs root");
            kind = S_IFCHR;
        } else if (there == u"link") {
            WriteFile(QDir(dir.path()), u"real"_s, before);
            QVERIFY(QFile::link(real, out));
            kind = S_IFLNK;
        } else if (there == u"updir") {
            // {dir}/lnk/.. is {dir}/deep, where the link points, then up: not {dir}.
            QVERIFY(QDir(dir.path()).mkpath(u"deep/inner"_s));
            QVERIFY(QFile::link(u"deep/inner"_s, dir.filePath(u"lnk"_s)));
            WriteFile(QDir(dir.path()), u"out"_s, before);
        } else if (there == u"loop") {
            QVERIFY(QFile::link(u"out"_s, dir.filePath(u"back"_s)));
            QVERIFY(QFile::link(u"back"_s, out));
            kind = S_IFLNK;
        } else {
            WriteFile(QDir(dir.path()), u"b.pdf"_s, before);
        }
        for (QString& a : arguments)
            a.replace(u"{out}"_s, out).replace(u"{dir}"_s, dir.path());
        // A reader on the pipe, as a shell's would be; it never blocks, so a
        // program that replaced the pipe leaves no one waiting.
        QByteArray read;
        std::atomic<bool> ended = false;
        std::thread reader;
        if (there == u"fifo") {
            const int fd = open(QFile::encodeName(out).constData(), O_RDONLY | O_NONBLOCK);
            QVERIFY(fd >= 0);
            reader = std::thread([&read, &ended, fd] {
                char chunk[4096];
                for (;;) {
                    const bool last = ended;
                    ssize_t n;
                    while ((n = ::read(fd, chunk, sizeof chunk)) > 0)
                        read.append(chunk, qsizetype(n));
                    if (last)
                        break;
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
                close(fd);
            });
        }
        const Ran ran = Program(arguments);
        ended = true;
        if (reader.joinable())
            reader.join();
        QVERIFY2(ran.status == status, qPrintable(QStringLiteral("status %1: %2").arg(ran.status).arg(ran.err)));
        QVERIFY2(ran.err.contains(said), qPrintable(ran.err));
        QCOMPARE(Kind(out), kind);
        if (there == u"fifo")
            QVERIFY2(read.startsWith("<?xml"), read.left(100).constData());
        if (there == u"link") {
            QFile file(real);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll().startsWith("\x89PNG"), status == 0);
        }
        if (there == u"updir") {
            QFile drawn(dir.filePath(u"deep/out"_s));
            QVERIFY2(drawn.open(QIODevice::ReadOnly), "nothing where the path leads");
            QVERIFY(drawn.readAll().startsWith("\x89PNG"));
        }
        if (there == u"file" || there == u"updir") {
            QFile file(out);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), before);
        }
        if (status != 0)
            QVERIFY(!QFile::exists(dir.filePath(u"s.pdf"_s)));
    }

    // Standard output is an output like another, written through the
    // descriptor the shell gave: a pipe gets the drawing, a file appended
    // to keeps what it held, and a full one is no success.
    void aDrawingThroughStandardOutput_data()
    {
        QTest::addColumn<QString>("into"); // pipe, appended, full
        QTest::newRow("a pipe") << u"pipe"_s;
        QTest::newRow("a file appended to") << u"appended"_s;
        QTest::newRow("a full device") << u"full"_s;
    }
    void aDrawingThroughStandardOutput()
    {
        QFETCH(QString, into);
        QTemporaryDir dir;
        const QString file = dir.filePath(u"log"_s);
        const QByteArray before("what was there\n");
        QProcess process;
        if (into == u"appended") {
            WriteFile(QDir(dir.path()), u"log"_s, before);
            process.setStandardOutputFile(file, QIODevice::Append);
        } else if (into == u"full") {
            if (!Device(file, 1, 7))
                QSKIP("making a device needs root");
            process.setStandardOutputFile(file);
        }
        struct stat was {};
        lstat(QFile::encodeName(file).constData(), &was);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"LANGUAGE"_s, u"en"_s);
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(LUNAQIR_PROGRAM), {u"draw"_s, u"0066"_s, u"-o"_s, u"/dev/stdout"_s});
        QVERIFY(process.waitForFinished(10'000));
        const QString err = QString::fromUtf8(process.readAllStandardError());
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        if (into == u"full") {
            QCOMPARE(process.exitCode(), 2);
            QVERIFY2(err.contains(u"No space left on device"_s), qPrintable(err));
            QCOMPARE(Kind(file), mode_t(S_IFCHR));
            return;
        }
        QVERIFY2(process.exitCode() == 0, qPrintable(err));
        QByteArray drawn = process.readAllStandardOutput();
        if (into == u"appended") {
            QFile log(file);
            QVERIFY(log.open(QIODevice::ReadOnly));
            drawn = log.readAll();
            QVERIFY2(drawn.startsWith(before), "what the file held is gone");
            drawn.remove(0, before.size());
            struct stat is {};
            lstat(QFile::encodeName(file).constData(), &is);
            QCOMPARE(is.st_ino, was.st_ino); // the same file, not one put in its place
        }
        QCOMPARE(QImage::fromData(drawn).size(), QSize(5, 5));
        QCOMPARE(Kind(u"/dev/stdout"_s), mode_t(S_IFLNK));
    }

    // Each refused with its reason in words, in bounds.
    void refusedWithTheReason_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("text chunks that unpack to gigabytes") << PngWithText(60, 7'000'000) << "bomb.png"
                                                              << "(needs more than 256 MB of memory|longer than 1 s)";
        QTest::newRow("an SVG that shows another file") << SvgWithImage(QStringLiteral("/etc/passwd")) << "other.svg"
                                                        << "refers to \"/etc/passwd\"";
        QTest::newRow("an SVG that waits on standard input")
            << SvgWithImage(QStringLiteral("file:///dev/stdin")) << "stdin.svg"
            << "refers to \"file:///dev/stdin\"";
        QTest::newRow("an SVGZ of 200 MB of spaces") << Gzip(QByteArray(200 << 20, ' ')) << "spaces.svgz"
                                                     << "larger than 128 MB once unpacked";
        QTest::newRow("a header that boasts") << PngClaiming(5000, 5000) << "boast.png"
                                              << "5000 × 5000 pixels";
        QTest::newRow("an XBM cut short")
            << QByteArray("#define a_width 16\n#define a_height 4\nstatic char a_bits[] = {\n0xff, 0x00, 0x0f,\n")
            << "cut.xbm"
            << "cut short";
        // Raw pixels under a header that says RLE8: runs that never end the bitmap.
        QTest::newRow("a BMP that claims RLE8") << Rle8(16, 8, QByteArray(qsizetype(16) * 8, '\1')) << "rle.bmp"
                                                << "damaged";
    }
    void refusedWithTheReason()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QFETCH(QString, reason);
        const QString path = File(name, bytes);
        const Picture picture = ReadPictureFile(QFile::encodeName(path), Small());
        QVERIFY(!picture.ok());
        QVERIFY2(picture.why().contains(QRegularExpression(reason)), qPrintable(picture.why()));
        QVERIFY2(picture.why().startsWith(QStringLiteral("Cannot open \"%1\": ").arg(path)), qPrintable(picture.why()));
    }

    void theMemoryIsBounded()
    {
        // 64 megapixels of colour in a few kilobytes: a quarter of a gigabyte decoded.
        ReadBounds tight = Small();
        tight.memoryBytes = std::int64_t(64) << 20;
        tight.timeoutMs = 20'000;
        const QString path =
            File(QStringLiteral("wide.png"), Encoded(Filled(QImage(8000, 8000, QImage::Format_RGB32)), "png"));
        const Picture picture = ReadPictureFile(QFile::encodeName(path), tight);
        QVERIFY(!picture.ok());
        QVERIFY2(picture.why().contains(QStringLiteral("reading it needs more than 64 MB of memory")),
                 qPrintable(picture.why()));
    }

    void theTimeIsBounded()
    {
        ReadBounds quick = Small();
        quick.timeoutMs = 1;
        const Picture picture = ReadPictureFile(
            QFile::encodeName(File(QStringLiteral("big.png"), Encoded(Block(3000, 3000), "png"))), quick);
        QVERIFY(!picture.ok());
        QVERIFY2(picture.why().contains(QStringLiteral("takes longer than 0.001 s")), qPrintable(picture.why()));
    }

    // The refusal comes when the bound is up, not long after, whatever the
    // reader does meanwhile: timed by the wall clock, with room for a
    // loaded machine and the sanitizers, far below ten times the bound.
    void theTimeBoundIsTheBound_data()
    {
        QTest::addColumn<bool>("painting");
        QTest::newRow("waiting") << false;
        QTest::newRow("keeping a window painted") << true;
    }
    void theTimeBoundIsTheBound()
    {
        QFETCH(bool, painting);
        ReadBounds bounds = Small();
        bounds.timeoutMs = 300;
        if (painting)
            bounds.whileWaiting = [] {};
        QElapsedTimer clock;
        clock.start();
        const Picture picture = InBoundedChild(QStringLiteral("the picture"), bounds, [] {
            std::this_thread::sleep_for(std::chrono::seconds(30)); // a reader that hangs
            return Picture(Block(1, 1));
        });
        const qint64 took = clock.elapsed();
        QVERIFY(!picture.ok());
        QCOMPARE(picture.why(), QStringLiteral("Cannot open the picture: reading it takes longer than 0.3 s, Lunaqir's "
                                               "limit for one picture."));
        QVERIFY2(took >= 300 && took < 300 + 700, qPrintable(QStringLiteral("%1 ms").arg(took)));
    }

    void onlyTheFileGivenIsRead()
    {
        // Pictures carried inside an SVG are its own.
        const QByteArray dot = Encoded(Block(2, 2, 0), "png").toBase64();
        const Picture inside = ReadPictureFile(
            QFile::encodeName(File(QStringLiteral("inside.svg"),
                                   SvgWithImage(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(dot)))),
            Small());
        QVERIFY2(inside.ok(), qPrintable(inside.why()));
        QCOMPARE(inside.value().pixel(25, 10), 0xFF000000u);
        // A pipe in a picture's place is refused at once, without waiting on it.
        const QString fifo = dir_.filePath(QStringLiteral("pipe.png"));
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const Picture piped = ReadPictureFile(QFile::encodeName(fifo), Small());
        QVERIFY2(piped.why().contains(QStringLiteral("not an ordinary file")), qPrintable(piped.why()));
    }

    void theContentNamesTheFormat()
    {
        // A TGA looks like an icon to the content check; its name decides then.
        const Picture tga =
            ReadPictureFile(QFile::encodeName(File(QStringLiteral("block.tga"), Tga(Block(5, 3)))), Small());
        QVERIFY2(tga.ok(), qPrintable(tga.why()));
        QCOMPARE(tga.value(), Block(5, 3));
        // A PNG named as a JPEG is a PNG.
        const Picture png =
            ReadPictureFile(QFile::encodeName(File(QStringLiteral("really-png.jpg"), Encoded(Ring(), "png"))), Small());
        QVERIFY2(png.ok(), qPrintable(png.why()));
        QCOMPARE(png.value(), Ring().convertToFormat(QImage::Format_RGB32));
    }

    // A TGA 2.0 file says what it is in its footer, whatever its name; the
    // icon reader, which takes its header for an icon's, has no say then.
    // Too large, a TGA is refused for its size, not as a damaged icon.
    void aTgaKnownByItsFooter_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("refused");
        QTest::newRow("no suffix") << "block" << Tga(Block(5, 3)) << QString();
        QTest::newRow("another suffix") << "block.img" << Tga(Block(5, 3)) << QString();
        const QString tooLarge =
            QStringLiteral("\": it is 65535 × 65535 pixels; Lunaqir opens pictures of up to 100 megapixels.");
        QTest::newRow("claiming 65535 x 65535") << "huge.tga" << TgaClaiming(65535, 65535) << tooLarge;
        QTest::newRow("claiming 65535 x 65535, no suffix") << "huge" << TgaClaiming(65535, 65535) << tooLarge;
        // TGA 1.0 has no footer; the name says TGA where the content seems an icon.
        QTest::newRow("claiming 65535 x 65535, no footer")
            << "old.tga" << TgaClaiming(65535, 65535).chopped(26) + QByteArray(3000, '\0') << tooLarge;
    }
    void aTgaKnownByItsFooter()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, refused);
        const Picture picture = ReadPictureFile(QFile::encodeName(File(name, bytes)), Small());
        if (refused.isEmpty()) {
            QVERIFY2(picture.ok(), qPrintable(picture.why()));
            QCOMPARE(picture.value(), Binarize(Block(5, 3)));
        } else {
            QVERIFY(!picture.ok());
            QVERIFY2(picture.why().endsWith(name + refused), qPrintable(picture.why()));
        }
    }

    // Like a pipe, a socket is no file to read a picture from, though
    // opening it fails where opening a pipe does not.
    void aSocketIsNoOrdinaryFile()
    {
        const QByteArray path = QFile::encodeName(dir_.filePath(QStringLiteral("socket.png")));
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        QVERIFY(std::size_t(path.size()) < sizeof address.sun_path);
        std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
        const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(listening >= 0);
        const bool bound = bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        const Picture picture = bound ? ReadPictureFile(path, Small()) : Picture::Refused({});
        close(listening);
        unlink(path.constData());
        QVERIFY(bound);
        QVERIFY(!picture.ok());
        QVERIFY2(picture.why().endsWith(QStringLiteral("socket.png\": it is not an ordinary file.")),
                 qPrintable(picture.why()));
    }

    void namesInAnyBytesOpen()
    {
        const QByteArray name = QFile::encodeName(dir_.path()) + "/caf\xe9-\xff.png"; // Latin-1, not UTF-8
        const QByteArray png = Encoded(Ring(), "png");
        const int fd = open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(write(fd, png.constData(), std::size_t(png.size())), ssize_t(png.size()));
        close(fd);
        const Picture picture = ReadPictureFile(name, Small());
        QVERIFY2(picture.ok(), qPrintable(picture.why()));
        QCOMPARE(picture.value(), Ring().convertToFormat(QImage::Format_RGB32));
        // Dropped, as an address with the bytes percent-encoded.
        QMimeData mime;
        mime.setData(QStringLiteral("text/uri-list"), "file://" + name.toPercentEncoding("/") + "\r\n");
        const Picture dropped = PictureFromMime(&mime, PictureSource::Drop);
        QVERIFY2(dropped.ok(), qPrintable(dropped.why()));
    }

    // What a reader leaves unwritten is never shown: a run-length BMP that
    // ends at once writes no pixel, and comes out as the colour of index 0,
    // every time, never as whatever memory held.
    void noLeftoverMemory()
    {
        const QByteArray rle = Rle8(64, 32, QByteArray::fromHex("0001")); // end of bitmap, first thing
        for (int run = 0; run < 3; ++run) {
            const Picture a = DecodeHere(rle, QStringLiteral("a"), "bmp", kMaxPicturePixels);
            QVERIFY2(a.ok(), qPrintable(a.why()));
            QImage white(64, 32, QImage::Format_RGB32);
            white.fill(Qt::white);
            QCOMPARE(a.value(), white);
        }
    }

    void pastesWithinTheBound()
    {
        QMimeData offeredOnly;
        offeredOnly.setData(QStringLiteral("image/png"), QByteArray());
        const Picture none = PictureFromMime(&offeredOnly, PictureSource::Clipboard);
        QVERIFY2(none.why().contains(QStringLiteral("offered as image/png but no bytes came")), qPrintable(none.why()));
        QVERIFY(none.why().contains(QStringLiteral("1024 MB")));
        ReadBounds tiny = Small();
        tiny.maxBytes = 100;
        const Picture big = DecodeInChild(Encoded(Ring(), "png") + QByteArray(200, '\0'),
                                          QStringLiteral("the picture on the clipboard"), "png", tiny);
        QVERIFY2(big.why().contains(QStringLiteral("it is larger than 100 bytes")), qPrintable(big.why()));
    }

    // The bound on pixels holds at the bound exactly, and refuses one more.
    void theBoundIsInclusive()
    {
        const Picture at = DecodeHere(Encoded(Block(1000, 1, 0), "png"), QStringLiteral("a"), "png", 1000);
        QVERIFY2(at.ok(), qPrintable(at.why()));
        const Picture over = DecodeHere(Encoded(Block(1001, 1, 0), "png"), QStringLiteral("a"), "png", 1000);
        QVERIFY(!over.ok());
    }
};

QTEST_MAIN(HostileInputTest)
#include "test_hostile_input.moc"
