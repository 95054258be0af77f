/*
 * Builds a form from a starting choice, runs it as a modal dialog, and reads the widgets back into
 * a new choice. The combo boxes hold only labels: a row's position stands for its value, so the
 * order of the labels in the constructor must agree with the conversions in Chosen. What the form
 * does not show passes through from start_ unchanged. Cancelling gives nothing.
 */
#include "ui/worksheet_dialog.h"

#include "desktop/application.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>

#include <algorithm>
#include <iterator>

namespace lunaqir {

namespace {

// The reference binds only to an array of exactly eight, so a ninth kind stops the build here. The
// labels in the constructor must follow the same order.
constexpr const ExerciseKind (&kKinds)[8] = kAllKinds;

} // namespace

WorksheetDialog::WorksheetDialog(QWidget* parent, const PrintedSheet& start)
    : QDialog(parent), start_(start), kind_(new QComboBox(this)), count_(new QSpinBox(this)), seed_(new QSpinBox(this)),
      size_(new QSpinBox(this)), rule_(new QComboBox(this)), key_(new QComboBox(this))
{
    setObjectName(QStringLiteral("WorksheetDialog"));
    setWindowTitle(tr("Print worksheet"));
    auto* form = new QFormLayout(this);
    kind_->setObjectName(QStringLiteral("SheetKind"));
    kind_->addItems({tr("the chain code"), tr("the first difference"), tr("the shape number"),
                     tr("the code normalised for its start"), tr("the shape drawn from a code"), tr("the next code"),
                     tr("where the first-return rule stops"), tr("the outline resampled onto nodes")});
    // Only the first kind of the request can be shown. A request with no kind starts on Code; a
    // kind not in the list starts on the first row.
    const auto* kind = std::find(std::begin(kKinds), std::end(kKinds),
                                 start.request.kinds.empty() ? ExerciseKind::Code : start.request.kinds.front());
    kind_->setCurrentIndex(kind == std::end(kKinds) ? 0 : int(kind - std::begin(kKinds)));
    form->addRow(tr("Exercises on:"), kind_);
    count_->setObjectName(QStringLiteral("SheetCount"));
    // Ranges come before values, since setValue cuts to the range in force, which is 0 to 99 at
    // first. A start outside the limits therefore comes back changed.
    count_->setRange(1, kMaxSheetCount);
    count_->setValue(start.request.count);
    form->addRow(tr("How many:"), count_);
    auto* seedRow = new QWidget(this);
    auto* seedLine = new QHBoxLayout(seedRow);
    seedLine->setContentsMargins(0, 0, 0, 0);
    seed_->setObjectName(QStringLiteral("SheetSeed"));
    seed_->setRange(0, kMaxExerciseSeed);
    seed_->setValue(start.request.seed);
    seed_->setToolTip(tr("The same seed prints the same sheet again"));
    auto* another = new QPushButton(tr("Another"), seedRow);
    another->setToolTip(tr("A new seed: other exercises"));
    // bounded leaves out its upper end, so the 1 lets kMaxExerciseSeed itself be drawn.
    connect(another, &QPushButton::clicked, this,
            [this] { seed_->setValue(int(QRandomGenerator::global()->bounded(kMaxExerciseSeed + 1))); });
    seedLine->addWidget(seed_, 1);
    seedLine->addWidget(another);
    form->addRow(tr("Seed:"), seedRow);
    size_->setObjectName(QStringLiteral("SheetSize"));
    size_->setRange(kMinExerciseSize, kMaxExerciseSize);
    size_->setValue(start.request.size);
    size_->setSuffix(tr(" pixels a side"));
    form->addRow(tr("Grid:"), size_);
    rule_->setObjectName(QStringLiteral("SheetRule"));
    rule_->addItems({tr("the first-return rule (the window's)"), tr("the textbook rule")});
    rule_->setCurrentIndex(start.request.rule == TraceRule::Moore ? 1 : 0);
    form->addRow(tr("Rule:"), rule_);
    key_->setObjectName(QStringLiteral("SheetKey"));
    key_->addItems({tr("after the sheet, in the same print"), tr("printed on its own, after the sheet"), tr("none")});
    // Key's enumerators are 0, 1 and 2 in the order of these labels; reordering either one alone
    // changes what gets printed.
    key_->setCurrentIndex(int(start.key));
    form->addRow(tr("Answer key:"), key_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("Preview…"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

PrintedSheet WorksheetDialog::Chosen() const
{
    PrintedSheet chosen = start_;
    // An empty selection reads as -1 and becomes the first kind. Whatever kinds start_ held,
    // exactly one leaves here.
    chosen.request.kinds = {kKinds[std::clamp(kind_->currentIndex(), 0, int(std::size(kKinds)) - 1)]};
    chosen.request.count = count_->value();
    chosen.request.seed = seed_->value();
    chosen.request.size = size_->value();
    chosen.request.rule = rule_->currentIndex() == 1 ? TraceRule::Moore : TraceRule::FirstReturn;
    chosen.key = PrintedSheet::Key(std::clamp(key_->currentIndex(), 0, 2));
    return chosen;
}

std::optional<PrintedSheet> AskWorksheet(QWidget* parent, const PrintedSheet& start)
{
    WorksheetDialog dialog(parent, start);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Closing only hides the dialog, so its widgets can still be read after exec.
    return dialog.Chosen();
}

} // namespace lunaqir
