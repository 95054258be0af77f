#include "platform/font.h"

#include <QtGlobal>

#include <fontconfig/fontconfig.h>

#include <cstdint>
#include <cstdlib>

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
