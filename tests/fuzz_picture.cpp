// Fuzz target for pictures in: any bytes through the decoding the reading
// child runs (here, in-process, where the fuzzer sees it), the checks and
// binarization, then a search as `lunaqir trace` runs it. Whatever the
// bytes, there is either a message and no picture, or a picture within the
// bound that is pure black and white; the same when the bytes come pasted,
// through the child; and every search on it ends within its limit,
// stepping only onto black.
#include "trace/boundary_tracer.h"
#include "platform/canvas.h"
#include "picture/decode.h"
#include "trace/direction.h"
#include "picture/picture.h"

#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace lunaqir;

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

// Small enough that each input takes milliseconds, large enough for real pictures.
constexpr std::int64_t kBound = 1 << 18;
constexpr std::int64_t kLimit = 5000;

void CheckSearch(const Canvas& canvas, QPoint from)
{
    const Outline o = FollowOutline(canvas, from, kLimit);
    Check(std::int64_t(o.codes.size()) <= kLimit);
    if (o.found != Outline::Found::Traced) {
        Check(o.codes.empty());
        return;
    }
    Check(o.start.x() == from.x() && o.start.y() >= from.y() && canvas.Pixel(o.start.x(), o.start.y()) == clBlack);
    int x = o.start.x(), y = o.start.y();
    for (const std::uint8_t c : o.codes) {
        Check(c < 8);
        x += DirDX[c];
        y += DirDY[c];
        Check(canvas.Pixel(x, y) == clBlack);
    }
    Check(o.ended != TraceEnd::Start || QPoint(x, y) == o.start);
    // A search with more room than the surface has (pixel, heading) pairs stops at their number.
    const std::int64_t states = 8 * std::int64_t(canvas.ClientWidth() + 1) * (canvas.ClientHeight() + 1);
    Check(o.ended != TraceEnd::Limit || std::int64_t(o.codes.size()) == std::min(kLimit, states));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The offscreen platform, as `lunaqir trace` has it: SVG text needs fonts.
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        static int argc = 1;
        static char name[] = "fuzz_picture";
        static char* argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    Q_UNUSED(app);

    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    Picture picture = Picture::Refused({});
    try {
        picture = DecodeHere(bytes, QStringLiteral("the input"), {}, kBound);
    } catch (const std::bad_alloc&) {
        return 0; // in the reading child, the memory bound's message
    }
    Check(picture.ok() != !picture.why().isEmpty());

    // The same bytes pasted as a PNG go the same way.
    QMimeData mime;
    mime.setData(QStringLiteral("image/png"), bytes);
    const Picture pasted = PictureFromMime(&mime, PictureSource::Clipboard, kBound);
    Check(pasted.ok() == picture.ok());
    if (!picture.ok()) {
        Check(picture.why().startsWith(QStringLiteral("Cannot open the input: ")) && picture.why().endsWith(u'.'));
        return 0;
    }
    Check(pasted.value() == picture.value());

    const QImage& image = picture.value();
    Check(image.format() == QImage::Format_RGB32);
    Check(std::int64_t(image.width()) * image.height() <= kBound);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            Check(line[x] == 0xFF000000u || line[x] == 0xFFFFFFFFu);
    }

    Canvas canvas(image.width(), image.height());
    canvas.DrawImage(QPoint(0, 0), image);
    const int w = image.width(), h = image.height();
    for (const QPoint from :
         {QPoint(0, 0), QPoint(w / 2, -1), QPoint(w - 1, h / 3), QPoint(int(size % unsigned(w)), 0)})
        CheckSearch(canvas, from);
    return 0;
}
