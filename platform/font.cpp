#include "platform/font.h"

#include <QtGlobal>

#include <fontconfig/fontconfig.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace lunaqir {

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1; // as the original: no result
    const std::int64_t p = std::int64_t(a) * b;
    const std::int64_t q = (std::llabs(p) + std::llabs(c) / 2) / std::llabs(c);
    return int(((p < 0) != (c < 0)) ? -q : q);
}

int Font::Size() const
{
    return MulDiv(PixelHeight, 72, 96);
}

void Font::SetSize(int points)
{
    PixelHeight = MulDiv(points, 96, 72);
    Escapement = 0;
}

void InstallFontStandIns()
{
    static const bool installed = [] {
        // Its character cell at height -96 is 96 pixels, as 標楷體's is, so a
        // character fits the square that the ant walk copies. (UKai draws the
        // same glyphs nine pixels lower in a cell of 105.)
        QFont::insertSubstitution(QStringLiteral("標楷體"), QStringLiteral("AR PL KaitiM Big5"));
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        // Neither Kai face has a bold style, and Qt synthesises bold only
        // below 64 pixels unless told otherwise; our text is 96.
        qputenv("QT_NO_SYNTHESIZED_BOLD_LIMIT", "1");
        return true;
    }();
    (void)installed;
}

std::jthread ReadFontConfiguration()
{
    return std::jthread([] { FcInit(); });
}

int ReleaseFontPages()
{
    int released = 0;
#ifdef __linux__
    std::FILE* maps = std::fopen("/proc/self/maps", "re");
    if (!maps)
        return 0;
    char* line = nullptr;
    std::size_t capacity = 0;
    while (getline(&line, &capacity, maps) > 0) {
        void* start = nullptr;
        void* end = nullptr;
        char perms[5] = {};
        int pathAt = 0;
        if (std::sscanf(line, "%p-%p %4s %*s %*s %*s %n", &start, &end, perms, &pathAt) < 3 || pathAt == 0)
            continue;
        // Read-only: nothing of the process's own lives in these pages.
        if (perms[0] != 'r' || perms[1] != '-')
            continue;
        const char* path = line + pathAt;
        const std::size_t pathLength = std::strcspn(path, "\n");
        if (pathLength < 4)
            continue;
        const char* suffix = path + pathLength - 4;
        const bool face = strncasecmp(suffix, ".ttf", 4) == 0 || strncasecmp(suffix, ".otf", 4) == 0
                          || strncasecmp(suffix, ".ttc", 4) == 0 || strncasecmp(suffix, ".otc", 4) == 0
                          || strncasecmp(suffix, ".pfb", 4) == 0;
        const auto bytes = std::size_t(static_cast<char*>(end) - static_cast<char*>(start));
        if (face && madvise(start, bytes, MADV_DONTNEED) == 0)
            ++released;
    }
    std::free(line);
    std::fclose(maps);
#endif
    return released;
}

QFont Font::ToQFont() const
{
    InstallFontStandIns();
    QFont f(Name);
    // Qt refuses pixel sizes below 1; a zero-height font draws nothing useful anyway.
    f.setPixelSize(PixelHeight > 0 ? PixelHeight : 1);
    f.setBold(Bold);
    f.setItalic(Italic);
    f.setUnderline(Underline);
    f.setStrikeOut(StrikeOut);
    // Glyph pixels must be exactly the font colour: the tracer looks for pure black.
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    return f;
}

} // namespace lunaqir
