/*
 * Finds the outlines of a picture, lists them as a tree in the report panel and paints them over
 * the drawing with the chosen one marked. Show fills the state and Remove empties it; the
 * outlines, their numbers and their tree rows run in parallel, so one index serves for all three
 * and for the signals. A row made current in the tree and a call from outside both end in Choose,
 * which sets the index that Paint uses.
 */
#include "ui/every_outline_mode.h"

#include "ui/report_panel.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lunaqir {

namespace {

// Holds a row's index into outlines_. The closing row that counts the unlisted outlines has none,
// so the handlers' isValid test passes over it.
constexpr int kIndexRole = Qt::UserRole;

QString Swatch(const QColor& colour)
{
    return QStringLiteral("<span style=\"color:%1\">&#9632;</span>").arg(colour.name());
}

} // namespace

EveryOutlineMode::EveryOutlineMode(QWidget* window, ReportPanel& panel) : QObject(window), panel_(panel) {}

// Made on first use, not at start: most lessons never ask for it.
void EveryOutlineMode::MakeSection()
{
    section_ = new QWidget;
    counts_ = new QLabel(section_);
    legend_ = new QLabel(section_);
    tree_ = new QTreeWidget(section_);
    section_->setObjectName(QStringLiteral("EveryOutline"));
    auto* column = new QVBoxLayout(section_);
    column->setContentsMargins(0, 0, 0, 0);
    counts_->setObjectName(QStringLiteral("EveryOutlineCounts"));
    counts_->setWordWrap(true);
    legend_->setObjectName(QStringLiteral("EveryOutlineLegend"));
    legend_->setWordWrap(true);
    legend_->setTextFormat(Qt::RichText);
    tree_->setObjectName(QStringLiteral("EveryOutlineTree"));
    tree_->setHeaderHidden(true);
    tree_->setUniformRowHeights(true);
    tree_->setMinimumHeight(120);
    column->addWidget(counts_);
    column->addWidget(legend_);
    column->addWidget(tree_, 1);
    // Comes for a row made current by code as well as by the user, and with null when no row is
    // current, hence the test.
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item && item->data(0, kIndexRole).isValid())
            Choose(item->data(0, kIndexRole).toInt());
    });
    connect(tree_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        if (item && item->data(0, kIndexRole).isValid())
            emit boxChosen(item->data(0, kIndexRole).toInt());
    });
    panel_.AddSection(section_);
}

void EveryOutlineMode::Show(const Bitmap& picture, Connectivity connectivity, QPoint origin)
{
    Remove();
    if (!section_)
        MakeSection();
    picture_ = picture;
    connectivity_ = connectivity;
    origin_ = origin;
    outlines_ = EveryOutline(picture_, connectivity);
    drawing_ = OutlinesDrawing(outlines_);
    // Numbered as a reader counts them: each object from 1, each child within its parent.
    numbers_.assign(outlines_.size(), QString());
    std::vector<int> children(outlines_.size(), 0);
    int roots = 0;
    // A parent comes before its children, so its number is ready here. Parents -1, 0, 0, -1, 2
    // give the numbers 1, 1.1, 1.2, 2 and 1.2.1.
    for (std::size_t i = 0; i < outlines_.size(); ++i) {
        const int parent = outlines_[i].parent;
        numbers_[i] = parent < 0
                          ? QString::number(++roots)
                          : numbers_[std::size_t(parent)] + u'.' + QString::number(++children[std::size_t(parent)]);
    }
    // Places past the listing limit stay null, which Choose allows for; those outlines are still
    // in the drawing and in the counts.
    items_.assign(outlines_.size(), nullptr);
    QList<QTreeWidgetItem*> top;
    const int listed = std::min<int>(int(outlines_.size()), kListedOutlines);
    for (int i = 0; i < listed; ++i) {
        auto* item = new QTreeWidgetItem(QStringList(Entry(i)));
        item->setData(0, kIndexRole, i);
        item->setForeground(0, OutlineColour(outlines_[std::size_t(i)].depth));
        items_[std::size_t(i)] = item;
        const int parent = outlines_[std::size_t(i)].parent;
        if (parent < 0)
            top += item;
        else
            items_[std::size_t(parent)]->addChild(item); // a parent comes first, so is listed
    }
    if (listed < int(outlines_.size()))
        top += new QTreeWidgetItem(QStringList(tr("… and %1 more: lunaqir outlines on the command line lists every one")
                                                   .arg(int(outlines_.size()) - listed)));
    tree_->addTopLevelItems(top);
    // Top rows have depth 0, so three levels show: objects, their holes and the objects in those.
    tree_->expandToDepth(1);
    counts_->setText(Counts());
    legend_->setText(Legend());
    active_ = true;
    section_->show();
    panel_.show();
    emit changed();
}

void EveryOutlineMode::Remove()
{
    if (!active_)
        return;
    // Cleared first, so that a row change sent while the tree empties is dropped by Choose.
    active_ = false;
    chosen_ = -1;
    tree_->clear();
    items_.clear();
    numbers_.clear();
    outlines_.clear();
    drawing_ = OutlinesDrawing();
    picture_ = Bitmap();
    section_->hide();
    emit changed();
}

bool EveryOutlineMode::StillOf(const Bitmap& picture) const
{
    // Runs over the larger width and the larger height, so a black pixel beyond the smaller
    // picture counts as a difference: 3 by 2 against 2 by 5 compares 3 by 5. This relies on Black
    // answering for points outside its bitmap.
    for (int y = 0; y < std::max(picture.height, picture_.height); ++y)
        for (int x = 0; x < std::max(picture.width, picture_.width); ++x)
            if (picture.Black(QPoint(x, y)) != picture_.Black(QPoint(x, y)))
                return false;
    return true;
}

void EveryOutlineMode::Choose(int index)
{
    if (!active_ || index < 0 || index >= int(outlines_.size()) || index == chosen_)
        return;
    // Set before setCurrentItem, whose signal calls Choose again; that second call finds the index
    // already chosen and returns, so entryChosen goes out once.
    chosen_ = index;
    if (QTreeWidgetItem* item = items_[std::size_t(index)]; item && tree_->currentItem() != item)
        tree_->setCurrentItem(item);
    emit entryChosen(index);
    emit changed();
}

QString EveryOutlineMode::Number(int index) const
{
    return numbers_[std::size_t(index)];
}

QString EveryOutlineMode::Entry(int index) const
{
    const NestedOutline& o = outlines_[std::size_t(index)];
    const int codes = int(o.chain.codes.size());
    const QString kind = o.hole ? tr("hole") : tr("outer");
    if (o.parent < 0)
        return tr("Outline %1: %2, %3 codes").arg(Number(index), kind).arg(codes);
    return tr("%1: %2, %3 codes").arg(Number(index), kind).arg(codes);
}

QString EveryOutlineMode::Counts() const
{
    int holes = 0;
    for (const NestedOutline& o : outlines_)
        holes += o.hole ? 1 : 0;
    // A single letter B gives 1 object and 2 holes, so an Euler number of -1.
    const int objects = int(outlines_.size()) - holes;
    const QString hood = connectivity_ == Connectivity::Four ? tr("Four neighbours") : tr("Eight neighbours");
    return tr("%1: objects %2, holes %3, Euler number %4").arg(hood).arg(objects).arg(holes).arg(objects - holes);
}

QString EveryOutlineMode::Legend() const
{
    int deepest = -1;
    for (const NestedOutline& o : outlines_)
        deepest = std::max(deepest, o.depth);
    const QString names[kOutlineColours] = {tr("outer outline"), tr("hole"), tr("object in a hole"),
                                            tr("hole in that")};
    QStringList parts;
    // With no outlines deepest is -1 and no depth is shown; with a deepest of 2 there are three
    // swatches.
    for (int d = 0; d <= std::min(deepest, kOutlineColours - 1); ++d)
        parts += Swatch(OutlineColour(d)) + u' ' + names[d].toHtmlEscaped();
    // Has to come before the chosen swatch is added, since last() must still be the entry of the
    // deepest colour.
    if (deepest >= kOutlineColours)
        parts.last() += tr(" (and deeper, by turns)").toHtmlEscaped();
    parts += Swatch(ChosenOutlineColour()) + u' ' + tr("chosen").toHtmlEscaped();
    return parts.join(QStringLiteral(" &nbsp; "));
}

void EveryOutlineMode::Paint(QPainter& painter, const ViewGeometry& view) const
{
    if (active_)
        drawing_.Paint(painter, view, chosen_);
}

} // namespace lunaqir
