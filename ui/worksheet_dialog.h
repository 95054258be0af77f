#pragma once
// What a teacher chooses before a worksheet is printed from the window: the
// kind, how many, the seed (shown, so the same sheet can be printed again),
// the size, the rule, and where the key goes. One small dialog, before the
// print preview.
#include "sheet/worksheet.h"

#include <QDialog>

#include <cstdint>
#include <optional>

class QComboBox;
class QSpinBox;

namespace lunaqir {

struct PrintedSheet {
    SheetRequest request;
    // The key on the sheet's last pages, as a print job of its own, or none.
    enum class Key : std::uint8_t { AfterTheSheet, SeparateJob, None };
    Key key = Key::AfterTheSheet;
};

class WorksheetDialog : public QDialog {
    Q_OBJECT
public:
    WorksheetDialog(QWidget* parent, const PrintedSheet& start);
    PrintedSheet Chosen() const;

private:
    PrintedSheet start_;
    QComboBox* kind_;
    QSpinBox* count_;
    QSpinBox* seed_;
    QSpinBox* size_;
    QComboBox* rule_;
    QComboBox* key_;
};

// Asks, starting from `start`; nothing when cancelled.
std::optional<PrintedSheet> AskWorksheet(QWidget* parent, const PrintedSheet& start);

} // namespace lunaqir
