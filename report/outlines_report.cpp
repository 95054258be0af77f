#include "report/outlines_report.h"

#include <QJsonArray>

#include <cmath>

using namespace Qt::StringLiterals;

namespace lunaqir {

namespace {

double Perimeter(const ChainCode& chain)
{
    if (chain.connectivity == Connectivity::Four)
        return double(chain.codes.size());
    std::int64_t odd = 0;
    for (const std::uint8_t c : chain.codes)
        odd += c % 2;
    return double(std::int64_t(chain.codes.size()) - odd) + std::sqrt(2.0) * double(odd);
}

// Quoted when it must be (RFC 4180); a name a spreadsheet would run as a
// formula is turned to text.
QString CsvField(QString s)
{
    if (!s.isEmpty() && QStringView(u"=+-@\t\r").contains(s.front()))
        s.prepend(u'\'');
    if (s.contains(u',') || s.contains(u'"') || s.contains(u'\n') || s.contains(u'\r'))
        return u'"' + s.replace(u'"', u"\"\""_s) + u'"';
    return s;
}

QString Number(double v)
{
    return QString::number(v, 'g', 10);
}

} // namespace

std::vector<double> CodeHistogram(const ChainCode& chain)
{
    std::vector<double> shares(std::size_t(chain.Directions()), 0.0);
    if (chain.codes.empty())
        return shares;
    for (const std::uint8_t c : chain.codes)
        shares[c] += 1.0;
    for (double& s : shares)
        s /= double(chain.codes.size());
    return shares;
}

QJsonObject OutlinesObject(const QString& picture, int width, int height, const std::vector<NestedOutline>& outlines)
{
    QJsonArray list;
    for (const NestedOutline& o : outlines) {
        const QRect b = o.chain.Bounds();
        QJsonArray histogram;
        for (const double s : CodeHistogram(o.chain))
            histogram.append(s);
        list.append(QJsonObject{
            {u"start"_s, QJsonArray{o.chain.start.x(), o.chain.start.y()}},
            {u"codes"_s, Digits(o.chain)},
            {u"length"_s, double(o.chain.codes.size())},
            {u"parent"_s, o.parent < 0 ? QJsonValue() : QJsonValue(o.parent)},
            {u"depth"_s, o.depth},
            {u"hole"_s, o.hole},
            {u"perimeter"_s, Perimeter(o.chain)},
            {u"area"_s, o.chain.SignedArea()},
            {u"bounds"_s,
             QJsonObject{
                 {u"left"_s, b.left()}, {u"top"_s, b.top()}, {u"right"_s, b.right()}, {u"bottom"_s, b.bottom()}}},
            {u"histogram"_s, histogram},
            {u"shape_number"_s, Digits(o.chain.ShapeNumber())},
        });
    }
    return {{u"picture"_s, picture}, {u"width"_s, width}, {u"height"_s, height}, {u"outlines"_s, list}};
}

QJsonObject OutlinesError(const QString& picture, const QString& why)
{
    return {{u"picture"_s, picture}, {u"error"_s, why}};
}

QByteArray OutlinesCsvHeader(Connectivity connectivity)
{
    QString header = u"picture,index,parent,depth,hole,start_x,start_y,length,perimeter,area,left,top,right,bottom"_s;
    for (int c = 0; c < (connectivity == Connectivity::Four ? 4 : 8); ++c)
        header += u",h"_s + QString::number(c);
    return (header + u",shape_number,codes\r\n"_s).toUtf8();
}

QByteArray OutlinesCsvRows(const QString& picture, const std::vector<NestedOutline>& outlines)
{
    QString rows;
    const QString name = CsvField(picture);
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        const NestedOutline& o = outlines[i];
        const QRect b = o.chain.Bounds();
        QStringList cells{name,
                          QString::number(i),
                          o.parent < 0 ? QString() : QString::number(o.parent),
                          QString::number(o.depth),
                          o.hole ? u"true"_s : u"false"_s,
                          QString::number(o.chain.start.x()),
                          QString::number(o.chain.start.y()),
                          QString::number(o.chain.codes.size()),
                          Number(Perimeter(o.chain)),
                          Number(o.chain.SignedArea()),
                          QString::number(b.left()),
                          QString::number(b.top()),
                          QString::number(b.right()),
                          QString::number(b.bottom())};
        for (const double s : CodeHistogram(o.chain))
            cells += Number(s);
        cells += Digits(o.chain.ShapeNumber());
        cells += Digits(o.chain);
        rows += cells.join(u',') + u"\r\n"_s;
    }
    return rows.toUtf8();
}

} // namespace lunaqir
