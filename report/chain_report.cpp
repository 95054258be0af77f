/*
 * Turns a traced chain code into its measures and writes them as text for people or JSON for
 * programs. MakeReport fills the ChainReport once, and ReportText and ReportObject only format
 * what it holds. CodeOffset finds a code's digit in the finished text by calculating its place, so
 * it depends on the layout GroupedDigits writes. The two share kGroup, kPerLine and the heading,
 * but the spaces are counted by hand: change one and the other must follow.
 */
#include "report/chain_report.h"

#include "trace/direction.h"
#include "platform/words.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <cmath>

namespace lunaqir {

namespace {

QString EndedText(const ChainReport& r, const QString& surface)
{
    switch (r.ended) {
    case TraceEnd::Start:
        return Words::tr("back at the start pixel");
    case TraceEnd::Limit:
        return r.limit > 0 ? Words::tr("stopped at the %1-code limit").arg(r.limit)
                           : Words::tr("stopped: the path went round a loop that misses the start pixel");
    case TraceEnd::Left:
        return surface == QLatin1String("picture") ? Words::tr("stepped out of the picture")
                                                   : Words::tr("stepped out of the window");
    case TraceEnd::Lost:
        return Words::tr("lost the boundary");
    }
    return {};
}

// Not translated, unlike EndedText: these are values programs compare.
const char* EndedKey(TraceEnd ended)
{
    switch (ended) {
    case TraceEnd::Start:
        return "start";
    case TraceEnd::Limit:
        return "limit";
    case TraceEnd::Left:
        return "left";
    case TraceEnd::Lost:
        return "lost";
    }
    return "";
}

// Halves go away from zero. 4.8284 to two decimals: 482.84, then 483, then 4.83.
double Rounded(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

} // namespace

ChainReport MakeReport(const ChainCode& chain, std::int64_t limit, TraceRule rule)
{
    ChainReport r;
    // Assigns the ChainCode part alone; the measures keep their defaults until set below. Closed()
    // reads `ended` from this part, so the copy has to come first.
    static_cast<ChainCode&>(r) = chain;
    r.rule = rule;
    r.limit = limit;
    for (const std::uint8_t c : chain.codes)
        (c % 2 ? r.odd : r.even) += 1;
    const bool four = chain.connectivity == Connectivity::Four;
    // With four neighbours an odd code is a step up or down, one pixel long like the others. With
    // eight it is a diagonal: two even and two odd codes give 2 + 2 * 1.414 = 4.83.
    r.perimeter = four ? double(chain.codes.size()) : double(r.even) + std::sqrt(2.0) * double(r.odd);
    r.bounds = chain.Bounds();
    // A closed trace without codes keeps empty strings and area 0, and the reports still write
    // those.
    if (r.Closed() && !chain.codes.empty()) {
        r.firstDifference = Digits(chain.FirstDifference());
        r.shapeNumber = Digits(chain.ShapeNumber());
        r.area = chain.SignedArea();
    }
    return r;
}

namespace {

constexpr qsizetype kGroup = 10, kPerLine = 5;
// The code list's heading: where CodeOffset finds the codes, in any language.
QString ChainCodeHeading()
{
    return Words::tr("Chain code:") + u'\n';
}

} // namespace

// Skips whole lines to the one that holds the code, then calculates the column. The heading is
// looked up in the language now in use, so the text must have been made in the same one.
qsizetype CodeOffset(const QString& text, std::int64_t index)
{
    const qsizetype heading = text.indexOf(ChainCodeHeading());
    if (heading < 0 || index < 0)
        return -1;
    qsizetype at = heading + ChainCodeHeading().size();
    // Fifty codes a line: index 67 is on the second, so one line end is passed.
    for (std::int64_t line = index / (kGroup * kPerLine); line > 0; --line) {
        at = text.indexOf(u'\n', at);
        if (at < 0)
            return -1;
        ++at;
    }
    // Each line: the index right-aligned and a space, then a space and ten digits a group.
    const qsizetype lead = text.indexOf(u' ', text.indexOf(QRegularExpression(QStringLiteral("\\d")), at));
    if (lead < 0)
        return -1;
    const std::int64_t inLine = index % (kGroup * kPerLine);
    // Code 67 is number 17 of its line: one full group of 11 characters (space and ten digits),
    // the next group's space, then 7 digits, which makes lead + 1 + 11 + 1 + 7 = lead + 20.
    const qsizetype offset = lead + 1 + (inLine / kGroup) * (kGroup + 1) + 1 + inLine % kGroup;
    // In a list of five codes, index 5 lands on the line end, which is no digit, and gives -1.
    return offset < text.size() && text[offset].isDigit() ? offset : -1;
}

QString CodeListText(const QString& digits)
{
    return ChainCodeHeading() + GroupedDigits(digits);
}

QString GroupedDigits(const QString& digits)
{
    // As wide as the last digit's index, so the groups line up: 120 digits give a width of 3 and
    // the leads "  0", " 50" and "100". No digits give an empty text; the max keeps the index from
    // being -1.
    const int width = int(QString::number(std::max<qsizetype>(digits.size() - 1, 0)).size());
    QString text;
    for (qsizetype i = 0; i < digits.size(); i += kGroup * kPerLine) {
        text += QStringLiteral("%1 ").arg(i, width);
        for (qsizetype g = i; g < std::min(digits.size(), i + kGroup * kPerLine); g += kGroup)
            text += u' ' + digits.mid(g, kGroup);
        text += u'\n';
    }
    return text;
}

QString ReportText(const ChainReport& r, const QString& surface, std::optional<QPoint> pictureAt)
{
    QString t;
    const bool four = r.connectivity == Connectivity::Four;
    if (four)
        t += Words::tr("Neighbours: four (inner boundary tracing; codes 0 right, 1 up, 2 left, 3 down)\n");
    else if (r.rule == TraceRule::Moore)
        t += Words::tr("Rule: textbook (Moore-neighbour tracing, Jacob's stopping criterion)\n");
    t += Words::tr("Start pixel: (%1, %2)\n").arg(r.start.x()).arg(r.start.y());
    // The trace's coordinates less the picture's corner: start (110, 57) with the picture at (100,
    // 50) is (10, 7).
    if (pictureAt)
        t += Words::tr("Start pixel in the picture: (%1, %2)\n")
                 .arg(r.start.x() - pictureAt->x())
                 .arg(r.start.y() - pictureAt->y());
    t += Words::tr("Codes: %1, %2\n").arg(r.codes.size()).arg(EndedText(r, surface));
    if (four)
        t += Words::tr("Perimeter: %1, one pixel a code\n").arg(r.codes.size());
    else
        t += Words::tr("Even codes: %1, odd codes: %2, perimeter: %3\n")
                 .arg(r.even)
                 .arg(r.odd)
                 .arg(r.perimeter, 0, 'f', 2);
    if (pictureAt)
        t += Words::tr("Bounds in the picture: left %1, top %2, right %3, bottom %4\n")
                 .arg(r.bounds.left() - pictureAt->x())
                 .arg(r.bounds.top() - pictureAt->y())
                 .arg(r.bounds.right() - pictureAt->x())
                 .arg(r.bounds.bottom() - pictureAt->y());
    else
        t += Words::tr("Bounds: left %1, top %2, right %3, bottom %4\n")
                 .arg(r.bounds.left())
                 .arg(r.bounds.top())
                 .arg(r.bounds.right())
                 .arg(r.bounds.bottom());
    if (r.Closed())
        t += Words::tr("Area: %1\n").arg(r.area, 0, 'f', 1);
    // CodeOffset takes the first heading it meets, so nothing written above this may contain that
    // heading.
    t += u'\n' + CodeListText(Digits(r.codes));
    if (r.Closed()) {
        t += Words::tr("\nFirst difference:\n") + GroupedDigits(r.firstDifference);
        t += Words::tr("\nShape number:\n") + GroupedDigits(r.shapeNumber);
    }
    // MakeReport leaves this unset; the section appears only when the caller has filled it in.
    if (r.fourPath) {
        t += Words::tr("\nFour-connected path (each diagonal move as two axis moves through a black pixel):\n")
             + GroupedDigits(*r.fourPath);
        if (r.fourPath->contains(u'x'))
            t += Words::tr("x: a diagonal move between pixels that touch only at a corner, with no black pixel "
                           "beside it to go through.\n");
    }
    return t;
}

QByteArray ReportJson(const ChainReport& r)
{
    return QJsonDocument(ReportObject(r)).toJson(QJsonDocument::Compact);
}

// Insertion order does not matter here: QJsonObject keeps its keys sorted. Unlike ReportText, it
// takes no picture position, so the coordinates stay as traced.
QJsonObject ReportObject(const ChainReport& r)
{
    QJsonObject o;
    if (r.connectivity == Connectivity::Four)
        o[u"connectivity"] = 4;
    else if (r.rule == TraceRule::Moore)
        o[u"rule"] = QStringLiteral("moore");
    o[u"start"] = QJsonArray{r.start.x(), r.start.y()};
    o[u"length"] = qint64(r.codes.size());
    o[u"ended"] = QString::fromLatin1(EndedKey(r.ended));
    o[u"codes"] = Digits(r.codes);
    o[u"even"] = qint64(r.even);
    o[u"odd"] = qint64(r.odd);
    o[u"perimeter"] = Rounded(r.perimeter, 2);
    o[u"bounds"] = QJsonArray{r.bounds.left(), r.bounds.top(), r.bounds.right(), r.bounds.bottom()};
    // For a trace that did not close the keys are left out, not written empty or zero, so a reader
    // must test for them.
    if (r.Closed()) {
        o[u"first_difference"] = r.firstDifference;
        o[u"shape_number"] = r.shapeNumber;
        o[u"area"] = Rounded(r.area, 1);
    }
    if (r.fourPath)
        o[u"four_path"] = *r.fourPath;
    return o;
}

} // namespace lunaqir
