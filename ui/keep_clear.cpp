/*
 * Cuts the area round the covered rectangle into four overlapping bands and keeps the best of
 * them.
 */
#include "ui/keep_clear.h"

#include <array>

namespace lunaqir {

namespace {

// Narrower or lower than this, a band holds only a few words a line.
constexpr int kUsefulWidth = 240;
constexpr int kUsefulHeight = 200;

} // namespace

QRect ClearOf(const QRect& area, const QRect& covered, int gap)
{
    // Clipping to the area makes a panel that lies wholly outside it, gap included, count as not
    // covering anything.
    const QRect over = covered.adjusted(-gap, -gap, gap, gap) & area;
    if (over.isEmpty())
        return area;
    // QRect's right() and bottom() are the last pixels inside, hence the steps of one. A side with
    // no room left gives an empty band of size 0.
    const std::array<QRect, 4> bands = {
        QRect(QPoint(area.left(), over.bottom() + 1), area.bottomRight()), // below
        QRect(area.topLeft(), QPoint(area.right(), over.top() - 1)), // above
        QRect(QPoint(over.right() + 1, area.top()), area.bottomRight()), // right
        QRect(area.topLeft(), QPoint(over.left() - 1, area.bottom())), // left
    };
    QRect best;
    auto useful = [](const QRect& r) { return r.width() >= kUsefulWidth && r.height() >= kUsefulHeight; };
    auto size = [](const QRect& r) { return r.isEmpty() ? 0LL : qint64(r.width()) * r.height(); };
    // Only a strictly larger band replaces the best, so on a tie the earlier in the list stays.
    for (const QRect& band : bands)
        if (best.isNull() || (useful(band) && !useful(best))
            || (useful(band) == useful(best) && size(band) > size(best)))
            best = band;
    return best.isValid() ? best : QRect(area.topLeft(), QSize(0, 0));
}

} // namespace lunaqir
