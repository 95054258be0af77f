#include "font_dialog.h"

#include <QFontDialog>
#include <QFontInfo>

#include <cmath>

namespace lunaqir {

Font FontFromQFont(const QFont& qfont, const Font& base)
{
    Font font = base;
    font.Name = qfont.family();
    font.PixelHeight = qfont.pixelSize() > 0 ? qfont.pixelSize()
                                             : int(std::lround(qfont.pointSizeF() * 96.0 / 72.0));
    font.Bold = qfont.weight() > QFont::Normal;
    font.Italic = qfont.italic();
    font.Underline = qfont.underline();
    font.StrikeOut = qfont.strikeOut();
    font.Escapement = 0;
    return font;
}

bool FontDialog::Execute(QWidget* parent)
{
    // The dialog lists installed faces and their real styles: it shows the
    // stand-in for a face we name differently, and offers no bold where the
    // face has none. What the user leaves as the dialog showed it stays ours.
    QFont shown = Font.ToQFont();
    shown.setFamily(QFontInfo(shown).family());
    shown.setPointSizeF(Font.PixelHeight * 72.0 / 96.0);

    QFontDialog dialog(shown, parent);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    const QFont untouched = dialog.currentFont();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QFont picked = dialog.selectedFont();
    lunaqir::Font chosen = FontFromQFont(picked, Font);
    if (picked.pointSizeF() == untouched.pointSizeF())
        chosen.PixelHeight = Font.PixelHeight;
    if (picked.family() == untouched.family()) {
        chosen.Name = Font.Name;
        if (picked.weight() == untouched.weight())
            chosen.Bold = Font.Bold;
        if (picked.italic() == untouched.italic())
            chosen.Italic = Font.Italic;
    }
    Font = chosen;
    return true;
}

} // namespace lunaqir
