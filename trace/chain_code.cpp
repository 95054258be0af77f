#include "trace/chain_code.h"

#include "trace/direction.h"

#include <algorithm>

namespace lunaqir {

std::vector<QPoint> ChainCode::Points() const
{
    std::vector<QPoint> points;
    points.reserve(codes.size() + 1);
    points.push_back(start);
    for (const std::uint8_t code : codes)
        points.push_back(Neighbour(points.back(), code, connectivity));
    return points;
}

QRect ChainCode::Bounds() const
{
    int left = start.x(), right = left, top = start.y(), bottom = top;
    for (const QPoint p : Points()) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

ChainCode ChainOf(const TraceState& s)
{
    const auto length = std::size_t(std::clamp(s.ChainLength, 0, kChainCapacity));
    return {QPoint(s.StartX, s.StartY),
            {s.ChainCodes.begin(), s.ChainCodes.begin() + length},
            s.Ended,
            Connectivity::Eight};
}

QString Digits(std::span<const std::uint8_t> codes)
{
    QString text(qsizetype(codes.size()), Qt::Uninitialized);
    for (std::size_t i = 0; i < codes.size(); ++i)
        text[qsizetype(i)] = QChar(u'0' + codes[i]);
    return text;
}

QString Digits(const TraceState& s)
{
    return Digits(std::span(s.ChainCodes.data(), std::size_t(std::clamp(s.ChainLength, 0, kChainCapacity))));
}

} // namespace lunaqir
