#pragma once
// A font as a plain value: what the drawing code asks for, not a handle.
#include "platform/tcolor.h"

#include <QFont>
#include <QString>

#include <thread>

namespace lunaqir {

struct Font {
    QString Name = QStringLiteral("Arial"); // the face asked for, not its stand-in
    int PixelHeight = 16; // character height without internal leading
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    TColor Color = clBlack;
    int Charset = 0; // ANSI_CHARSET; kept, never interpreted
    int Escapement = 0; // tenths of a degree, counter-clockwise on screen

    // Points at 96 pixels per inch whatever the screen says, rounded half
    // away from zero. Setting a size makes a new, unrotated font.
    int Size() const;
    void SetSize(int points);

    QFont ToQFont() const;

    bool operator==(const Font&) const = default;
};

// round(a * b / c), halves away from zero, as MulDiv does.
int MulDiv(int a, int b, int c);

// Faces of the original desktop and the installed faces that draw them, and
// bold drawn at any size for a face that has none. Before any font is resolved.
void InstallFontStandIns();

// Reads the system's font configuration (some fifty files) on a thread of
// its own, ready for the first text laid out; joined when the value goes.
std::jthread ReadFontConfiguration();

// Gives back the pages of every font file mapped in, which stay in the
// system's file cache. A face's file is mapped whole and each glyph read
// maps 64 KiB around it; measuring a face at first use reads hundreds of
// its glyphs, and none of those pages is needed again. Glyphs read later
// map only their own. Returns how many mappings it gave back.
int ReleaseFontPages();

} // namespace lunaqir
