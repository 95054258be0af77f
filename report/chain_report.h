#pragma once
// What one trace found, for people and for programs: the start pixel, the
// codes, how the trace ended, and the measures a textbook takes of a chain
// code. Sources:
// - the chain code itself, one direction code 0-7 a step, counter-clockwise
//   from east: H. Freeman, "On the encoding of arbitrary geometric
//   configurations", IRE Trans. Electronic Computers EC-10 (1961) 260-268;
// - the perimeter as even codes plus sqrt(2) times odd codes, through the
//   pixel centres: H. Freeman, "Boundary encoding and processing", in
//   Picture Processing and Psychopictorics (1970);
// - the first difference (each code minus the one before, mod 8, circular)
//   and the shape number (its smallest rotation, the same for any start
//   pixel): as in R. C. Gonzalez and R. E. Woods, Digital Image Processing,
//   the chapter on representation and description (chain codes);
// - the area enclosed by the pixel centres: the shoelace formula.
// Four-neighbour codes (0-3) have the same measures but two: the perimeter
// is one pixel a code, and the first difference is taken mod 4 (Gonzalez and
// Woods define the shape number on these).
#include "trace/chain_code.h"
#include "trace/trace_state.h"
#include "trace/trace_steps.h"
#include "platform/canvas.h"

#include <QByteArray>
#include <QJsonObject>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace lunaqir {

// The chain code and its measures.
struct ChainReport : ChainCode {
    std::int64_t limit = kChainCapacity; // 0: none
    TraceRule rule = TraceRule::FirstReturn;

    std::int64_t even = 0, odd = 0;
    double perimeter = 0; // through the pixel centres: even + sqrt(2) * odd; four neighbours: the codes
    QRect bounds; // of the visited pixels

    // Only for a closed trace, which came back to its start pixel.
    bool Closed() const { return ended == TraceEnd::Start; }
    QString firstDifference; // circular
    QString shapeNumber; // the first difference's smallest rotation
    double area = 0; // shoelace through the pixel centres, y up: < 0 round a hole

    // An eight-neighbour code's four-neighbour path, when asked for (ChainCode::FourConnectedPath).
    std::optional<QString> fourPath;
};

ChainReport MakeReport(const ChainCode& chain, std::int64_t limit = kChainCapacity,
                       TraceRule rule = TraceRule::FirstReturn);
inline ChainReport MakeReport(const TraceState& state)
{
    return MakeReport(ChainOf(state));
}

// `surface` names what a step can leave: "window" or "picture". With a
// picture in the window, `pictureAt` is where its top-left pixel lies, and
// the start pixel is also given, and the bounds are given, in the picture's own
// coordinates.
QString ReportText(const ChainReport& report, const QString& surface = QStringLiteral("window"),
                   std::optional<QPoint> pictureAt = std::nullopt);
// One JSON object, one line; the rule is named only when it is not the window's own.
QByteArray ReportJson(const ChainReport& report);
QJsonObject ReportObject(const ChainReport& report);

// Digits in groups of ten, five groups a line, each line led by the index
// of its first digit.
QString GroupedDigits(const QString& digits);
// The report's code list alone: its heading and the grouped digits, where
// CodeOffset finds them.
QString CodeListText(const QString& digits);
// Where the digit of code `index` stands in a report's text, or -1.
qsizetype CodeOffset(const QString& reportText, std::int64_t index);

} // namespace lunaqir
