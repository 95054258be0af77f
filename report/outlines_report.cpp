/*
 * Writes the outlines of one picture as a line of JSON or as CSV rows, working out each outline's
 * measures on the way. The JSON is put together by hand, its keys in alphabetical order, as Qt's
 * own writer would sort them; a new key belongs in its sorted place. For CSV, the header and the
 * rows are made apart, so their columns must be kept in the same order, and the header needs the
 * connectivity the outlines were traced with.
 */
#include "report/outlines_report.h"

#include "platform/csv_field.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

#include <cmath>
#include <span>

using namespace Qt::StringLiterals;

namespace lunaqir {

namespace {

// The same rule as in MakeReport; the two have to agree. The codes 0 to 7 once each make 4 + 4 *
// 1.414 = 9.66 with eight neighbours.
double Perimeter(const ChainCode& chain)
{
    if (chain.connectivity == Connectivity::Four)
        return double(chain.codes.size());
    std::int64_t odd = 0;
    for (const std::uint8_t c : chain.codes)
        odd += c % 2;
    return double(std::int64_t(chain.codes.size()) - odd) + std::sqrt(2.0) * double(odd);
}

// Ten significant digits for a CSV cell: 9.65685424949 becomes 9.656854249. The JSON instead gets
// the shortest form that reads back as the same double.
QByteArray Number(double v)
{
    return QByteArray::number(v, 'g', 10);
}

} // namespace

// The share of each direction, by code: 0, 0, 2, 4 with eight directions gives 0.5, 0, 0.25, 0,
// 0.25, 0, 0, 0. A code is used as an index unchecked, so it must be below Directions().
std::vector<double> CodeHistogram(const ChainCode& chain)
{
    std::vector<double> shares(std::size_t(chain.Directions()), 0.0);
    // Without codes the shares stay zero; the division below would make them NaN.
    if (chain.codes.empty())
        return shares;
    for (const std::uint8_t c : chain.codes)
        shares[c] += 1.0;
    for (double& s : shares)
        s /= double(chain.codes.size());
    return shares;
}

QByteArray OutlinesJsonLine(const QString& picture, int width, int height, const std::vector<NestedOutline>& outlines)
{
    QByteArray json;
    // Room for it all at once: appending grew the line by little more than
    // each piece, moving it all each time.
    std::size_t codes = 0;
    for (const NestedOutline& o : outlines)
        codes += o.chain.codes.size();
    const std::size_t room = 2 * codes + 320 * outlines.size() + std::size_t(picture.size()) * 6 + 128;
    json.reserve(qsizetype(room));
    auto number = [&](double v) { json += QByteArray::number(v, 'g', QLocale::FloatingPointShortest); };
    auto digits = [&](std::span<const std::uint8_t> codes) {
        json += '"';
        // Appended, not resized: resize() takes no more room than asked, so
        // an outline at a time it moved the whole line every time.
        const qsizetype at = json.size();
        json.append(qsizetype(codes.size()), '0');
        // Taken after the append, which may move the buffer; an earlier pointer would dangle.
        char* out = json.data() + at;
        for (std::size_t i = 0; i < codes.size(); ++i)
            out[i] = char('0' + codes[i]);
        json += '"';
    };
    json += "{\"height\":" + QByteArray::number(height) + ",\"outlines\":[";
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        const NestedOutline& o = outlines[i];
        const QRect b = o.chain.Bounds();
        if (i > 0)
            json += ',';
        json += "{\"area\":";
        number(o.chain.SignedArea());
        json += ",\"bounds\":{\"bottom\":" + QByteArray::number(b.bottom())
                + ",\"left\":" + QByteArray::number(b.left()) + ",\"right\":" + QByteArray::number(b.right())
                + ",\"top\":" + QByteArray::number(b.top()) + "},\"codes\":";
        digits(o.chain.codes);
        json += ",\"depth\":" + QByteArray::number(o.depth) + ",\"histogram\":[";
        const std::vector<double> shares = CodeHistogram(o.chain);
        for (std::size_t c = 0; c < shares.size(); ++c) {
            if (c > 0)
                json += ',';
            number(shares[c]);
        }
        json += "],\"hole\":";
        json += o.hole ? "true" : "false";
        json += ",\"length\":";
        number(double(o.chain.codes.size()));
        json += ",\"parent\":";
        // A negative parent means none: null here, an empty cell in the CSV.
        json += o.parent < 0 ? QByteArray("null") : QByteArray::number(o.parent);
        json += ",\"perimeter\":";
        number(Perimeter(o.chain));
        json += ",\"shape_number\":";
        digits(o.chain.ShapeNumber());
        json +=
            ",\"start\":[" + QByteArray::number(o.chain.start.x()) + ',' + QByteArray::number(o.chain.start.y()) + "]}";
    }
    // The name as Qt's own writer escapes a string.
    const QByteArray name = QJsonDocument(QJsonArray{picture}).toJson(QJsonDocument::Compact);
    // The writer gave an array of one, ["a.png"]; dropping the first and last byte leaves the
    // quoted name.
    json += "],\"picture\":" + name.mid(1, name.size() - 2) + ",\"width\":" + QByteArray::number(width) + '}';
    return json;
}

// Has no "outlines" key; "error" is what marks the line as a failure.
QJsonObject OutlinesError(const QString& picture, const QString& why)
{
    return {{u"picture"_s, picture}, {u"error"_s, why}};
}

QByteArray OutlinesCsvHeader(Connectivity connectivity)
{
    QString header = u"picture,index,parent,depth,hole,start_x,start_y,length,perimeter,area,left,top,right,bottom"_s;
    // One column a direction, h0 to h3 or h0 to h7. It must equal the number of shares
    // CodeHistogram returns, or the last two columns shift.
    for (int c = 0; c < (connectivity == Connectivity::Four ? 4 : 8); ++c)
        header += u",h"_s + QString::number(c);
    return (header + u",shape_number,codes\r\n"_s).toUtf8();
}

QByteArray OutlinesCsvRows(const QString& picture, const std::vector<NestedOutline>& outlines)
{
    QByteArray rows;
    // Quoted and encoded once, then repeated at the head of every row.
    const QByteArray name = CsvField(picture).toUtf8();
    std::size_t codes = 0; // room for it all at once, as in OutlinesJsonLine
    for (const NestedOutline& o : outlines)
        codes += o.chain.codes.size();
    const std::size_t room = 2 * codes + (200 + std::size_t(name.size())) * outlines.size();
    rows.reserve(qsizetype(room));
    auto digits = [&](std::span<const std::uint8_t> codes) {
        const qsizetype at = rows.size();
        rows.append(qsizetype(codes.size()), '0'); // as in OutlinesJsonLine
        char* out = rows.data() + at;
        for (std::size_t i = 0; i < codes.size(); ++i)
            out[i] = char('0' + codes[i]);
    };
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        const NestedOutline& o = outlines[i];
        const QRect b = o.chain.Bounds();
        // In the header's order. Each cell brings its own comma, as the histogram always follows.
        for (const QByteArray& cell :
             {name, QByteArray::number(qulonglong(i)), o.parent < 0 ? QByteArray() : QByteArray::number(o.parent),
              QByteArray::number(o.depth), o.hole ? QByteArray("true") : QByteArray("false"),
              QByteArray::number(o.chain.start.x()), QByteArray::number(o.chain.start.y()),
              QByteArray::number(qulonglong(o.chain.codes.size())), Number(Perimeter(o.chain)),
              Number(o.chain.SignedArea()), QByteArray::number(b.left()), QByteArray::number(b.top()),
              QByteArray::number(b.right()), QByteArray::number(b.bottom())})
            rows += cell + ',';
        for (const double s : CodeHistogram(o.chain))
            rows += Number(s) + ',';
        digits(o.chain.ShapeNumber());
        rows += ',';
        digits(o.chain.codes);
        // The codes are the last column, so the row ends here without a comma.
        rows += "\r\n";
    }
    return rows;
}

} // namespace lunaqir
