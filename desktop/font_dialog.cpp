#include "desktop/font_dialog.h"

#include "platform/words.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>

#include <algorithm>
#include <cmath>
#include <memory>

namespace lunaqir {

Font FontFromQFont(const QFont& qfont, const Font& base)
{
    Font font = base;
    font.Name = qfont.family();
    font.PixelHeight = qfont.pixelSize() > 0 ? qfont.pixelSize() : int(std::lround(qfont.pointSizeF() * 96.0 / 72.0));
    font.Bold = qfont.weight() > QFont::Normal;
    font.Italic = qfont.italic();
    font.Underline = qfont.underline();
    font.StrikeOut = qfont.strikeOut();
    font.Escapement = 0;
    return font;
}

namespace {

// The styles a Font can hold, in the order Windows' font dialog lists them.
const char* const kStyleNames[] = {QT_TRANSLATE_NOOP("Lunaqir", "Regular"), QT_TRANSLATE_NOOP("Lunaqir", "Italic"),
                                   QT_TRANSLATE_NOOP("Lunaqir", "Bold"), QT_TRANSLATE_NOOP("Lunaqir", "Bold Italic")};

int StyleRow(bool bold, bool italic)
{
    return (bold ? 2 : 0) + (italic ? 1 : 0);
}

// QFontDialog lists a face's own styles only: a one-style face offers no
// choice of bold, and its sample (which is what the dialog returns) keeps
// that one style whatever we asked for. So our list of the four styles a
// Font holds replaces its list, and the sample takes face, size and effects
// from the dialog and weight and slant from us; Qt draws what a face lacks.
// False when this Qt's dialog is laid out otherwise and keeps its own list.
bool OfferEveryStyle(QFontDialog& dialog, bool bold, bool italic)
{
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    auto* sample = dialog.findChild<QLineEdit*>(QStringLiteral("qt_fontDialog_sampleEdit"));
    if (!grid || !sample)
        return false;
    auto widgetAt = [grid](int row, int column) -> QWidget* {
        QLayoutItem* item = grid->itemAtPosition(row, column);
        return item ? item->widget() : nullptr;
    };
    auto* theirEdit = qobject_cast<QLineEdit*>(widgetAt(1, 2));
    auto* theirList = qobject_cast<QListView*>(widgetAt(2, 2));
    auto* families = qobject_cast<QListView*>(widgetAt(2, 0));
    if (!theirEdit || !theirList || !families)
        return false;

    auto* edit = new QLineEdit(&dialog);
    edit->setReadOnly(true);
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("fontStyles"));
    for (const char* name : kStyleNames)
        list->addItem(Words::tr(name));
    edit->setFocusProxy(list);
    theirEdit->hide();
    theirList->hide();
    grid->addWidget(edit, 1, 2);
    grid->addWidget(list, 2, 2);
    if (auto* label = qobject_cast<QLabel*>(widgetAt(0, 2)))
        label->setBuddy(list);
    QWidget::setTabOrder(families, list);
    if (QWidget* size = widgetAt(1, 4))
        QWidget::setTabOrder(list, size);

    auto apply = [list, sample] {
        const int row = std::max(list->currentRow(), 0);
        const QFont theirs = sample->font();
        QFont ours(theirs.family());
        ours.setPointSize(theirs.pointSize());
        ours.setBold(row >= 2);
        ours.setItalic(row % 2 == 1);
        ours.setUnderline(theirs.underline());
        ours.setStrikeOut(theirs.strikeOut());
        ours.setStyleStrategy(theirs.styleStrategy());
        sample->setFont(ours);
    };

    // The family list is filled anew only when the writing system changes or
    // a font is set from code; a font set from code brings its own style,
    // as far as the face has it.
    auto* writingSystem = dialog.findChild<QComboBox*>();
    auto takeTheirStyle = std::make_shared<bool>(false);
    auto lastWritingSystem = std::make_shared<int>(writingSystem ? writingSystem->currentIndex() : -1);
    QObject::connect(families->model(), &QAbstractItemModel::modelReset, list,
                     [writingSystem, takeTheirStyle, lastWritingSystem] {
                         const int now = writingSystem ? writingSystem->currentIndex() : -1;
                         *takeTheirStyle = now == *lastWritingSystem;
                         *lastWritingSystem = now;
                     });
    QObject::connect(&dialog, &QFontDialog::currentFontChanged, list, [list, sample, apply, takeTheirStyle] {
        if (*takeTheirStyle) {
            *takeTheirStyle = false;
            const QFont theirs = sample->font();
            list->setCurrentRow(StyleRow(theirs.weight() > QFont::Normal, theirs.style() != QFont::StyleNormal));
        }
        apply();
    });
    QObject::connect(list, &QListWidget::currentRowChanged, list, [edit, list, apply] {
        edit->setText(list->currentItem() ? list->currentItem()->text() : QString());
        apply();
    });
    list->setCurrentRow(StyleRow(bold, italic));
    return true;
}

} // namespace

bool FontDialog::Execute(QWidget* parent)
{
    // The dialog lists installed faces: it shows the stand-in for a face we
    // name differently, and what the user leaves as shown stays ours.
    QFont shown = Font.ToQFont();
    shown.setFamily(QFontInfo(shown).family());
    shown.setPointSizeF(Font.PixelHeight * 72.0 / 96.0);

    QFontDialog dialog(shown, parent);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    const bool everyStyle = OfferEveryStyle(dialog, Font.Bold, Font.Italic);
    const QFont untouched = dialog.currentFont();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QFont picked = dialog.selectedFont();
    lunaqir::Font chosen = FontFromQFont(picked, Font);
    // The dialog counts whole points: a height it cannot show stays as it was.
    if (picked.pointSizeF() == untouched.pointSizeF())
        chosen.PixelHeight = Font.PixelHeight;
    if (picked.family() == untouched.family()) {
        chosen.Name = Font.Name;
        // With only the face's own styles on offer, a style left as shown stays ours.
        if (!everyStyle && picked.weight() == untouched.weight())
            chosen.Bold = Font.Bold;
        if (!everyStyle && picked.italic() == untouched.italic())
            chosen.Italic = Font.Italic;
    }
    Font = chosen;
    return true;
}

} // namespace lunaqir
