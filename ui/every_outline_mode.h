#pragma once
// "Trace every outline": every outline of the drawing at once, as a tree in
// the report panel (objects, their holes, objects inside holes) with a
// legend of the colours and the counts, drawn over the view by depth. An
// entry chosen is highlighted and becomes the lesson's outline: step mode,
// the box, the clipboard and the ant take its start and codes as they were
// found. Esc or the command again takes it all away; nothing of it is ever
// drawn into the surface.
#include "trace/every_outline.h"
#include "view/outlines_overlay.h"

#include <QObject>
#include <QString>

#include <vector>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace lunaqir {

class ReportPanel;

// The tree's entries listed in the panel at most: a page of noise has
// tens of thousands, which lunaqir outlines gives in full.
inline constexpr int kListedOutlines = 5000;

class EveryOutlineMode : public QObject {
    Q_OBJECT
public:
    EveryOutlineMode(QWidget* window, ReportPanel& panel);

    bool Active() const { return active_; }
    // Every outline of `picture`, listed and drawn. `origin` is the pixel
    // that words give as (0, 0).
    void Show(const Bitmap& picture, Connectivity connectivity, QPoint origin);
    void Remove();
    // Whether the outlines shown are still those of `picture`: the same
    // pixels where both lie, and only background where one is larger.
    bool StillOf(const Bitmap& picture) const;

    const std::vector<NestedOutline>& Outlines() const { return outlines_; }
    const Bitmap& Picture() const { return picture_; }
    QPoint Origin() const { return origin_; }
    // The entry chosen, -1 for none.
    int Chosen() const { return chosen_; }
    void Choose(int index);
    // "1.2" for the second hole of the first object, and so on.
    QString Number(int index) const;
    // An entry as the list gives it: "Outline 1: outer, 842 codes", "1.1: hole, 120 codes".
    QString Entry(int index) const;
    // "Eight neighbours: 3 objects, 2 holes, Euler number 1".
    QString Counts() const;
    QString Legend() const;

    void Paint(QPainter& painter, const ViewGeometry& view) const;

signals:
    void changed(); // what the view shows of it
    void entryChosen(int index); // an entry chosen: the lesson's outline now
    void boxChosen(int index); // an entry opened (Enter or a double-click): the box's turn

private:
    void MakeSection();

    QWidget* section_ = nullptr;
    QLabel* counts_ = nullptr;
    QLabel* legend_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    ReportPanel& panel_;
    bool active_ = false;
    Bitmap picture_;
    Connectivity connectivity_ = Connectivity::Eight;
    QPoint origin_;
    std::vector<NestedOutline> outlines_;
    std::vector<QString> numbers_;
    std::vector<QTreeWidgetItem*> items_; // null past the listed ones
    OutlinesDrawing drawing_;
    int chosen_ = -1;
};

} // namespace lunaqir
