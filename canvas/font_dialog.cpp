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
    // The dialog lists installed faces: show the stand-in for a face we name
    // differently, and keep our name while the user keeps that face.
    QFont shown = Font.ToQFont();
    const QString standIn = QFontInfo(shown).family();
    shown.setFamily(standIn);
    shown.setPointSizeF(Font.PixelHeight * 72.0 / 96.0);

    QFontDialog dialog(shown, parent);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    lunaqir::Font chosen = FontFromQFont(dialog.selectedFont(), Font);
    if (chosen.Name == standIn)
        chosen.Name = Font.Name;
    Font = chosen;
    return true;
}

} // namespace lunaqir
