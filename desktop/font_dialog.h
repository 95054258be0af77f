#pragma once
// The font dialog as the program uses it: a font in, a confirmed font out.
#include "platform/font.h"

class QWidget;

namespace lunaqir {

// Name, height and styles of a Qt font; sizes in points count at 96 per inch.
Font FontFromQFont(const QFont& qfont, const Font& base = {});

class FontDialog {
public:
    explicit FontDialog(const lunaqir::Font& font) : Font(font) {}
    // True when the user confirmed; Font then holds the choice.
    bool Execute(QWidget* parent);

    lunaqir::Font Font;
};

} // namespace lunaqir
