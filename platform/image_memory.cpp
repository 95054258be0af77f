#include "platform/image_memory.h"

#include "platform/font.h"
#include "platform/sanitizer.h"

#include <algorithm>
#include <cstdint>
#include <new>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// Not under the sanitizer, which keeps its own view of every image.
#if defined(__linux__) && !defined(LUNAQIR_SANITIZED)
#define LUNAQIR_HUGE_PAGES 1
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace lunaqir {

namespace {

// Below one huge page there is nothing to gain.
constexpr std::size_t kWorthMapping = std::size_t(2) << 20;

} // namespace

std::shared_ptr<unsigned char[]> NewMemory(std::size_t bytes)
{
#ifdef LUNAQIR_HUGE_PAGES
    if (bytes >= kWorthMapping) {
        // Mapped a huge page further and trimmed to start on a huge page's
        // edge: left where mmap puts it, an image would begin and end in
        // small pages, and how much of it gets huge ones would differ from
        // one run to the next, and the speed of reading it with it.
        const auto page = std::size_t(sysconf(_SC_PAGESIZE));
        const std::size_t kept = (bytes + page - 1) / page * page; // munmap takes whole pages
        const std::size_t span = kept + kWorthMapping;
        void* mapped = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            return nullptr;
        auto* const first = static_cast<unsigned char*>(mapped);
        const std::size_t lead =
            (kWorthMapping - reinterpret_cast<std::uintptr_t>(first) % kWorthMapping) % kWorthMapping;
        if (lead > 0)
            munmap(first, lead);
        if (span - lead > kept)
            munmap(first + lead + kept, span - lead - kept);
        unsigned char* memory = first + lead;
        madvise(memory, kept, MADV_HUGEPAGE);
        return std::shared_ptr<unsigned char[]>(memory, [kept](unsigned char* m) { munmap(m, kept); });
    }
#endif
    return std::shared_ptr<unsigned char[]>(new (std::nothrow) unsigned char[std::max<std::size_t>(bytes, 1)]);
}

QImage NewImage(QSize size, QImage::Format format)
{
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    // Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, rounded up to 96, so 12 bytes.
    const qsizetype bytesPerLine = ((qsizetype(size.width()) * depth + 31) / 32) * 4;
    const std::size_t bytes = std::size_t(bytesPerLine) * std::size_t(std::max(size.height(), 0));
    if (depth <= 0 || size.isEmpty() || bytes < kWorthMapping)
        return QImage(size, format);
    auto memory = NewMemory(bytes);
    if (!memory)
        return QImage();
    unsigned char* bits = memory.get();
    // Keeps the buffer alive until the last image sharing it runs the clean-up below.
    auto* holder = new std::shared_ptr<unsigned char[]>(std::move(memory));
    QImage image(
        bits, size.width(), size.height(), bytesPerLine, format,
        [](void* h) { delete static_cast<std::shared_ptr<unsigned char[]>*>(h); }, holder);
    if (image.isNull()) // refused the size, and with it the clean-up
        delete holder;
    return image;
}

QImage NewZeroedImage(QSize size, QImage::Format format)
{
    QImage image = NewImage(size, format);
#ifdef LUNAQIR_HUGE_PAGES
    // The same threshold as in NewMemory, so these pixels came from mmap; if the two differed,
    // uncleared heap memory could pass as zeroed.
    if (!image.isNull() && std::size_t(image.sizeInBytes()) >= kWorthMapping)
        return image; // mapped afresh: the kernel gives zero pages
#endif
    if (!image.isNull())
        image.fill(0);
    return image;
}

void GiveBackUnusedMemory()
{
    ReleaseFontPages();
#if defined(__GLIBC__)
    // The heap keeps what was freed for the next allocation; a box or a
    // walk frees hundreds of kilobytes that nothing soon asks for again.
    malloc_trim(0);
#endif
}

} // namespace lunaqir
