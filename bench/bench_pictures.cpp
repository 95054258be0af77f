// Opening a large picture beside Qt's own decoding of it: in the window
// (read, check, binarize, draw onto a window-sized surface) and as a whole
// `lunaqir trace` process beside decoding plus the start of a minimal Qt
// command-line program. Each figure is the best of several runs, with
// their median beside it.
// Usage: bench_pictures LUNAQIR MINIMAL_CLI [RUNS]
#include "platform/canvas.h"
#include "picture/picture.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using namespace lunaqir;

namespace {

double Ms(const std::function<void()>& what)
{
    const auto t0 = std::chrono::steady_clock::now();
    what();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The ratios take the best run of each: the least disturbed by the rest of
// the machine, which on two shared cores swings single runs by a third.
double Best(const std::vector<double>& v)
{
    return *std::min_element(v.begin(), v.end());
}

// The program with its output thrown away and no display; its exit status.
int Run(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "WAYLAND_DISPLAY=", 16) != 0
            && std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0)
            env.push_back(*e);
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data()) == 0)
        waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A slide as a user brings it: shapes and a line of text in black on white,
// and the same photographed, on grey paper with grain.
QImage Slide(bool photographed)
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 14));
        for (int i = 0; i < 36; ++i)
            p.drawEllipse(QPoint(250 + (i % 9) * 420, 300 + (i / 9) * 520), 120 + 4 * i, 90 + 3 * i);
        p.fillRect(300, 2300, 900, 400, Qt::black);
        QFont font;
        font.setPixelSize(220);
        p.setFont(font);
        p.drawText(1400, 2650, QStringLiteral("Freeman chain codes"));
    }
    if (photographed) {
        QRandomGenerator random(7);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int paper = 200 + (x + y) / 200 - 20;
                const int grey = std::clamp(qGray(line[x]) * paper / 255 + int(random.bounded(48u)) - 24, 0, 255);
                line[x] = qRgb(grey, std::min(grey + 6, 255), std::max(grey - 6, 0));
            }
        }
    }
    return image;
}

void Line(const char* what, double figure, const char* unit, const char* target, bool met)
{
    std::printf("%-52s %10.3f %-4s target %-10s %s\n", what, figure, unit, target, met ? "met" : "MISSED");
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {}); // Qt's notes
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_pictures LUNAQIR MINIMAL_CLI [RUNS]\n");
        return 2;
    }
    const std::string lunaqir = argv[1], minimal = argv[2];
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 7;
    QTemporaryDir dir;

    for (const bool photographed : {false, true}) {
        const QString path =
            QDir(dir.path()).filePath(photographed ? QStringLiteral("photographed.png") : QStringLiteral("drawn.png"));
        Slide(photographed).save(path);
        const char* which = photographed ? "photographed slide" : "drawn slide";
        std::printf("\n== a 4000 x 3000 PNG, %s (%lld kB)\n", which, QFileInfo(path).size() / 1024);

        std::vector<double> decode, decodeInPlace, open, trace, start;
        for (int r = 0; r < runs; ++r) {
            decode.push_back(Ms([&] {
                QImageReader reader(path);
                const QImage image = reader.read();
                if (image.isNull())
                    std::abort();
            }));
            // The same decoding into memory already faulted in: what it costs
            // where fresh pages are cheap.
            QImage ready(4000, 3000, QImageReader(path).imageFormat());
            ready.fill(0);
            decodeInPlace.push_back(Ms([&] {
                QImageReader reader(path);
                if (!reader.read(&ready))
                    std::abort();
            }));
            Canvas canvas(1280, 800); // the window's surface before its first picture
            open.push_back(Ms([&] {
                const Picture picture = ReadPicture(path);
                if (!picture.ok())
                    std::abort();
                DrawPicture(canvas, picture.value());
            }));
            trace.push_back(Ms([&] {
                if (Run({lunaqir, "trace", path.toStdString(), "250", "0"}) != 0)
                    std::abort();
            }));
            start.push_back(Ms([&] { Run({minimal}); }));
        }
        const double d = Best(decode), o = Best(open), t = Best(trace), s = Best(start), warm = Best(decodeInPlace);
        auto figure = [](const char* what, const std::vector<double>& runs) {
            std::printf("%-52s %10.1f ms  (median %.1f)\n", what, Best(runs), Median(runs));
        };
        figure("QImageReader::read alone", decode);
        figure("  the same into memory already faulted in", decodeInPlace);
        figure("open, check, binarize and draw on the surface", open);
        figure("lunaqir trace, whole process", trace);
        figure("minimal Qt command-line program, whole process", start);
        Line("open (in a child) and draw / decode", o / d, "x", "<= 1.3", o / d <= 1.3);
        Line("lunaqir trace / (decode + minimal program)", t / (d + s), "x", "<= 1.3", t / (d + s) <= 1.3);
        std::printf("%-52s %10.3f x    (no target: where fresh pages cost nothing)\n",
                    "open and draw / decode into faulted-in memory", o / warm);
    }

    // A small picture: what reading in a child adds to the whole command,
    // against an earlier build given as LUNAQIR_BASELINE (a lunaqir from
    // before pictures were read in a child), in turns.
    const QString small = QDir(dir.path()).filePath(QStringLiteral("small.png"));
    QImage square(40, 30, QImage::Format_RGB32);
    square.fill(Qt::white);
    QPainter(&square).fillRect(10, 8, 20, 14, Qt::black);
    square.save(small);
    const std::string baseline = qEnvironmentVariable("LUNAQIR_BASELINE").toStdString();
    std::vector<double> traceSmall, before, version;
    for (int r = 0; r < 3 * runs; ++r) {
        traceSmall.push_back(Ms([&] {
            if (Run({lunaqir, "trace", small.toStdString(), "15", "0"}) != 0)
                std::abort();
        }));
        if (!baseline.empty())
            before.push_back(Ms([&] { Run({baseline, "trace", small.toStdString(), "15", "0"}); }));
        version.push_back(Ms([&] { Run({lunaqir, "--version"}); }));
    }
    std::printf("\n== lunaqir trace on a 40 x 30 PNG\n");
    std::printf("%-52s %10.1f ms  (median %.1f)\n", "lunaqir trace, whole process", Best(traceSmall),
                Median(traceSmall));
    std::printf("%-52s %10.1f ms  (median %.1f)\n", "lunaqir --version, whole process", Best(version), Median(version));
    if (!before.empty()) {
        std::printf("%-52s %10.1f ms  (median %.1f)\n", "the baseline's lunaqir trace", Best(before), Median(before));
        Line("trace / the baseline's, medians", Median(traceSmall) / Median(before), "x", "<= 1.3",
             Median(traceSmall) / Median(before) <= 1.3);
    } else {
        std::printf("(set LUNAQIR_BASELINE to an earlier lunaqir to set it beside: target 1.3 times its median)\n");
    }
    return 0;
}
