// `lunaqir outlines` as a whole process, on pictures written as PNG files:
// - peak memory on a 4000 x 3000 page of text, binarised (one bit a pixel),
//   above the peak of the same command on a 4 x 3 picture (its idle
//   peak), in bytes a pixel: the least of RUNS runs, each the kernel's
//   account of the process and of the child that decodes the picture
//   (ru_maxrss), as GNU time reports it: the bench itself cannot spawn it,
//   since a process started from this large one is charged with its size;
// - pictures a second over a folder of 200 pictures of 1280 x 960, with
//   --jobs 2 beside --jobs 1: the two in turns, RUNS times, medians set side by side.
// Usage: bench_outlines_command LUNAQIR [RUNS]
#include "bench/page.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

struct Ran {
    double ms = 0;
    long peakKiB = 0;
    int status = -1;
};

// The program with its output thrown away and no display.
Ran Run(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    argv.reserve(args.size() + 5);
    static char time[] = "/usr/bin/time", format[] = "-f", peak[] = "%M", to[] = "-o";
    const std::string peakFile = QDir::temp().filePath(QStringLiteral("bench_outlines_peak")).toStdString();
    for (char* a : {time, format, peak, to, const_cast<char*>(peakFile.c_str())})
        argv.push_back(a);
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // As from a terminal: no display, and no platform set for the bench itself.
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "WAYLAND_DISPLAY=", 16) != 0
            && std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0)
            env.push_back(*e);
    env.push_back(nullptr);
    Ran ran;
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        QFile peakOut(QString::fromStdString(peakFile));
        if (peakOut.open(QIODevice::ReadOnly))
            ran.peakKiB = peakOut.readAll().trimmed().split('\n').last().toLong();
    }
    ran.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    posix_spawn_file_actions_destroy(&actions);
    return ran;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void Line(const char* what, double figure, const char* unit, const char* target, bool met)
{
    std::printf("%-52s %10.3f %-4s target %-10s %s\n", what, figure, unit, target, met ? "met" : "MISSED");
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_outlines_command LUNAQIR [RUNS]\n");
        return 2;
    }
    const std::string lunaqir = argv[1];
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    QTemporaryDir dir;
    if (qEnvironmentVariableIsSet("BENCH_KEEP")) { // to try the command on them by hand
        dir.setAutoRemove(false);
        std::printf("(the pictures are kept in %s)\n", qPrintable(dir.path()));
    }
    const QString page = dir.filePath(QStringLiteral("page.png")), tiny = dir.filePath(QStringLiteral("tiny.png"));
    TextPage(4000, 3000, 40).convertToFormat(QImage::Format_Mono).save(page);
    TextPage(4, 3, 2).convertToFormat(QImage::Format_Mono).save(tiny);

    long pagePeak = 1L << 40, idlePeak = 1L << 40;
    for (int r = 0; r < runs; ++r) {
        const Ran onPage = Run({lunaqir, "outlines", page.toStdString(), "-o", "/dev/null"});
        const Ran idle = Run({lunaqir, "outlines", tiny.toStdString(), "-o", "/dev/null"});
        if (onPage.status != 0 || idle.status != 0) {
            std::fprintf(stderr, "lunaqir outlines failed: %d, %d\n", onPage.status, idle.status);
            return 1;
        }
        pagePeak = std::min(pagePeak, onPage.peakKiB);
        idlePeak = std::min(idlePeak, idle.peakKiB);
    }
    std::printf("== lunaqir outlines, whole process\n");
    std::printf("%-52s %10.1f MiB\n", "peak on a 4000 x 3000 page", double(pagePeak) / 1024.0);
    std::printf("%-52s %10.1f MiB\n", "peak on a 4 x 3 picture", double(idlePeak) / 1024.0);
    const double perPixel = double(pagePeak - idlePeak) * 1024.0 / (4000.0 * 3000.0);
    Line("page: peak above idle, bytes a pixel", perPixel, "B", "<= 3", perPixel <= 3.0);

    const QString folder = dir.filePath(QStringLiteral("many"));
    QDir().mkpath(folder);
    for (int i = 0; i < 200; ++i)
        TextPage(1280, 960, 16 + i % 24)
            .convertToFormat(QImage::Format_Mono)
            .save(QDir(folder).filePath(QStringLiteral("%1.png").arg(i, 3, 10, QLatin1Char('0'))));
    std::vector<double> one, two;
    for (int r = 0; r < runs; ++r) {
        for (const int jobs : {1, 2}) {
            const Ran ran =
                Run({lunaqir, "outlines", folder.toStdString(), "--jobs", std::to_string(jobs), "-o", "/dev/null"});
            if (ran.status != 0) {
                std::fprintf(stderr, "lunaqir outlines --jobs %d failed: %d\n", jobs, ran.status);
                return 1;
            }
            (jobs == 1 ? one : two).push_back(ran.ms);
        }
    }
    std::printf("%-52s %10.1f ms   (%.1f pictures a second)\n", "200 pictures, --jobs 1, median", Median(one),
                200000.0 / Median(one));
    std::printf("%-52s %10.1f ms   (%.1f pictures a second)\n", "200 pictures, --jobs 2, median", Median(two),
                200000.0 / Median(two));
    Line("--jobs 2 / --jobs 1, pictures a second", Median(one) / Median(two), "x", ">= 1.8",
         Median(one) / Median(two) >= 1.8);
    return 0;
}
