#include "trace/chain_code.h"

#include <algorithm>

namespace lunaqir {

ChainCode ChainOf(const TraceState& s)
{
    const auto length = std::size_t(std::clamp(s.ChainLength, 0, kChainCapacity));
    return {QPoint(s.StartX, s.StartY), {s.ChainCodes.begin(), s.ChainCodes.begin() + length}, s.Ended};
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
